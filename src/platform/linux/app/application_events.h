#pragma once

#include <gdk/gdk.h>

#include <functional>

namespace saver::linux_platform {

// The application's message filter: every event GDK takes from the display passes the
// filter before GTK dispatches it, whichever window it is for (the web view's own windows
// included) and whichever loop took it (modal loops too). An event the filter drops never
// reaches a widget.
class ApplicationEvents {
 public:
  // Returns true to drop the event.
  using Filter = std::function<bool(GdkEvent& event)>;

  ApplicationEvents();  // installs the filter; GTK must be initialised
  ~ApplicationEvents();
  ApplicationEvents(const ApplicationEvents&) = delete;
  ApplicationEvents& operator=(const ApplicationEvents&) = delete;

  void SetFilter(Filter filter);

 private:
  static void Dispatch(GdkEvent* event, gpointer self);

  Filter filter_;
};

}  // namespace saver::linux_platform
