#include "platform/linux/app/application_events.h"

#include <gtk/gtk.h>

#include <utility>

namespace saver::linux_platform {

ApplicationEvents::ApplicationEvents() {
  gdk_event_handler_set(&ApplicationEvents::Dispatch, this, nullptr);
}

namespace {
void DispatchUnfiltered(GdkEvent* event, gpointer) {
  gtk_main_do_event(event);
}
}  // namespace

ApplicationEvents::~ApplicationEvents() {
  gdk_event_handler_set(&DispatchUnfiltered, nullptr, nullptr);
}

void ApplicationEvents::SetFilter(Filter filter) {
  filter_ = std::move(filter);
}

void ApplicationEvents::Dispatch(GdkEvent* event, gpointer self) {
  auto* events = static_cast<ApplicationEvents*>(self);
  if (events->filter_ && events->filter_(*event)) return;
  gtk_main_do_event(event);
}

}  // namespace saver::linux_platform
