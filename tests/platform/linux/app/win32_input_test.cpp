#include "platform/linux/app/win32_input.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

namespace saver::linux_platform {
namespace {

struct KeyCase {
  guint keyval;
  uint32_t vk;
};

TEST(VirtualKeyFromKeyval, MapsKeysToWindowsCodes) {
  const KeyCase cases[] = {
      {GDK_KEY_Escape, 27},    {GDK_KEY_a, 'A'},
      {GDK_KEY_Z, 'Z'},        {GDK_KEY_0, '0'},
      {GDK_KEY_9, '9'},        {GDK_KEY_F1, 0x70},
      {GDK_KEY_F12, 0x7B},     {GDK_KEY_KP_5, 0x65},
      {GDK_KEY_Return, 13},    {GDK_KEY_space, 0x20},
      {GDK_KEY_Shift_R, 0x10}, {GDK_KEY_Alt_L, 0x12},
      {GDK_KEY_Left, 0x25},    {GDK_KEY_Delete, 0x2E},
      {GDK_KEY_comma, 0xBC},   {GDK_KEY_bracketright, 0xDD},
      {GDK_KEY_VoidSymbol, 0},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(VirtualKeyFromKeyval(c.keyval), c.vk) << "keyval " << c.keyval;
  }
}

GdkEvent* KeyEvent(GdkEventType type, guint keyval, guint state) {
  GdkEvent* event = gdk_event_new(type);
  event->key.keyval = keyval;
  event->key.state = state;
  event->key.hardware_keycode = 9;  // Escape's evdev code
  return event;
}

TEST(TranslateGdkEvent, KeysBecomeKeyDownOrSysKeyDown) {
  struct Case {
    GdkEventType type;
    guint keyval;
    guint state;
    uint32_t message;
    uintptr_t vk;
  } cases[] = {
      {GDK_KEY_PRESS, GDK_KEY_Escape, 0, 0x0100, 27},
      {GDK_KEY_RELEASE, GDK_KEY_Escape, 0, 0x0101, 27},
      {GDK_KEY_PRESS, GDK_KEY_x, GDK_MOD1_MASK, 0x0104, 'X'},
      {GDK_KEY_PRESS, GDK_KEY_x, GDK_MOD1_MASK | GDK_CONTROL_MASK, 0x0100, 'X'},
      {GDK_KEY_PRESS, GDK_KEY_Alt_L, 0, 0x0104, 0x12},
      {GDK_KEY_PRESS, GDK_KEY_F10, 0, 0x0104, 0x79},
      {GDK_KEY_RELEASE, GDK_KEY_F10, 0, 0x0105, 0x79},
  };
  for (const Case& c : cases) {
    GdkEvent* event = KeyEvent(c.type, c.keyval, c.state);
    auto input = TranslateGdkEvent(*event, 0, 0);
    ASSERT_TRUE(input.has_value());
    EXPECT_EQ(input->Message, c.message) << "keyval " << c.keyval;
    EXPECT_EQ(input->WParam, c.vk) << "keyval " << c.keyval;
    gdk_event_free(event);
  }
}

TEST(TranslateGdkEvent, KeyDownCarriesRepeatCountAndScanCode) {
  GdkEvent* event = KeyEvent(GDK_KEY_PRESS, GDK_KEY_Escape, 0);
  auto input = TranslateGdkEvent(*event, 0, 0);
  EXPECT_EQ(input->LParam, 0x00010001);
  gdk_event_free(event);
}

GdkEvent* ButtonEvent(GdkEventType type, guint button, double x, double y, guint state = 0) {
  GdkEvent* event = gdk_event_new(type);
  event->button.button = button;
  event->button.x_root = x;
  event->button.y_root = y;
  event->button.state = state;
  return event;
}

TEST(TranslateGdkEvent, MouseButtonsBecomeTheirMessages) {
  struct Case {
    GdkEventType type;
    guint button;
    uint32_t message;
  } cases[] = {
      {GDK_BUTTON_PRESS, 1, 0x0201},   {GDK_BUTTON_RELEASE, 1, 0x0202},
      {GDK_2BUTTON_PRESS, 1, 0x0203},  {GDK_BUTTON_PRESS, 3, 0x0204},
      {GDK_BUTTON_RELEASE, 3, 0x0205}, {GDK_BUTTON_PRESS, 2, 0x0207},
      {GDK_BUTTON_RELEASE, 2, 0x0208}, {GDK_BUTTON_PRESS, 8, 0x020B},
  };
  for (const Case& c : cases) {
    GdkEvent* event = ButtonEvent(c.type, c.button, 10, 20);
    auto input = TranslateGdkEvent(*event, 0, 0);
    ASSERT_TRUE(input.has_value()) << "button " << c.button;
    EXPECT_EQ(input->Message, c.message) << "button " << c.button << " type " << c.type;
    gdk_event_free(event);
  }
}

TEST(TranslateGdkEvent, MousePositionIsRelativeToTheClientArea) {
  GdkEvent* event = ButtonEvent(GDK_BUTTON_PRESS, 1, 110.7, 220.2, GDK_SHIFT_MASK);
  auto input = TranslateGdkEvent(*event, 100, 200);
  EXPECT_EQ(input->LParam, (20 << 16) | 10);
  EXPECT_EQ(input->WParam, 0x01u | 0x04u);  // MK_LBUTTON | MK_SHIFT
  gdk_event_free(event);

  GdkEvent* motion = gdk_event_new(GDK_MOTION_NOTIFY);
  motion->motion.x_root = 5;
  motion->motion.y_root = 7;
  input = TranslateGdkEvent(*motion, 0, 0);
  EXPECT_EQ(input->Message, 0x0200u);
  EXPECT_EQ(input->LParam, (7 << 16) | 5);
  gdk_event_free(motion);
}

TEST(TranslateGdkEvent, WheelAndNonInputEvents) {
  GdkEvent* scroll = gdk_event_new(GDK_SCROLL);
  scroll->scroll.direction = GDK_SCROLL_DOWN;
  auto input = TranslateGdkEvent(*scroll, 0, 0);
  EXPECT_EQ(input->Message, 0x020Au);
  EXPECT_EQ(input->WParam >> 16, 0xFF88u);  // -120
  gdk_event_free(scroll);

  for (GdkEventType type : {GDK_EXPOSE, GDK_ENTER_NOTIFY, GDK_FOCUS_CHANGE, GDK_3BUTTON_PRESS}) {
    GdkEvent* event = gdk_event_new(type);
    EXPECT_FALSE(TranslateGdkEvent(*event, 0, 0).has_value()) << "type " << type;
    gdk_event_free(event);
  }
}

}  // namespace
}  // namespace saver::linux_platform
