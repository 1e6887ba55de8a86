#include "platform/linux/app/win32_input.h"

#include <gdk/gdkkeysyms.h>

#include <cmath>

namespace saver::linux_platform {
namespace {

constexpr uint32_t kKeyDown = 0x0100, kKeyUp = 0x0101, kSysKeyDown = 0x0104, kSysKeyUp = 0x0105;
constexpr uint32_t kMouseMove = 0x0200, kLButtonDown = 0x0201, kLButtonUp = 0x0202,
                   kLButtonDblClk = 0x0203, kRButtonDown = 0x0204, kRButtonUp = 0x0205,
                   kRButtonDblClk = 0x0206, kMButtonDown = 0x0207, kMButtonUp = 0x0208,
                   kMButtonDblClk = 0x0209, kMouseWheel = 0x020A, kXButtonDown = 0x020B,
                   kXButtonUp = 0x020C, kXButtonDblClk = 0x020D, kMouseHWheel = 0x020E;
constexpr uintptr_t kMkLButton = 0x01, kMkRButton = 0x02, kMkShift = 0x04, kMkControl = 0x08,
                    kMkMButton = 0x10, kMkXButton1 = 0x20, kMkXButton2 = 0x40;
constexpr uint32_t kVkMenu = 0x12, kVkF10 = 0x79;
constexpr int kWheelDelta = 120;

struct KeyRange {
  guint first, last;
  uint32_t vk;
};

// Key symbols whose codes run in parallel with a block of virtual-key codes.
constexpr KeyRange kRanges[] = {
    {GDK_KEY_a, GDK_KEY_z, 'A'},     {GDK_KEY_A, GDK_KEY_Z, 'A'},
    {GDK_KEY_0, GDK_KEY_9, '0'},     {GDK_KEY_KP_0, GDK_KEY_KP_9, 0x60},
    {GDK_KEY_F1, GDK_KEY_F24, 0x70},
};

struct KeyCode {
  guint keyval;
  uint32_t vk;
};

constexpr KeyCode kCodes[] = {
    {GDK_KEY_BackSpace, 0x08},
    {GDK_KEY_Tab, 0x09},
    {GDK_KEY_ISO_Left_Tab, 0x09},
    {GDK_KEY_Clear, 0x0C},
    {GDK_KEY_Return, 0x0D},
    {GDK_KEY_KP_Enter, 0x0D},
    {GDK_KEY_Shift_L, 0x10},
    {GDK_KEY_Shift_R, 0x10},
    {GDK_KEY_Control_L, 0x11},
    {GDK_KEY_Control_R, 0x11},
    {GDK_KEY_Alt_L, kVkMenu},
    {GDK_KEY_Alt_R, kVkMenu},
    {GDK_KEY_ISO_Level3_Shift, kVkMenu},
    {GDK_KEY_Meta_L, kVkMenu},
    {GDK_KEY_Meta_R, kVkMenu},
    {GDK_KEY_Pause, 0x13},
    {GDK_KEY_Caps_Lock, 0x14},
    {GDK_KEY_Escape, 0x1B},
    {GDK_KEY_space, 0x20},
    {GDK_KEY_KP_Space, 0x20},
    {GDK_KEY_Page_Up, 0x21},
    {GDK_KEY_KP_Page_Up, 0x21},
    {GDK_KEY_Page_Down, 0x22},
    {GDK_KEY_KP_Page_Down, 0x22},
    {GDK_KEY_End, 0x23},
    {GDK_KEY_KP_End, 0x23},
    {GDK_KEY_Home, 0x24},
    {GDK_KEY_KP_Home, 0x24},
    {GDK_KEY_Left, 0x25},
    {GDK_KEY_KP_Left, 0x25},
    {GDK_KEY_Up, 0x26},
    {GDK_KEY_KP_Up, 0x26},
    {GDK_KEY_Right, 0x27},
    {GDK_KEY_KP_Right, 0x27},
    {GDK_KEY_Down, 0x28},
    {GDK_KEY_KP_Down, 0x28},
    {GDK_KEY_Select, 0x29},
    {GDK_KEY_Print, 0x2C},
    {GDK_KEY_Insert, 0x2D},
    {GDK_KEY_KP_Insert, 0x2D},
    {GDK_KEY_Delete, 0x2E},
    {GDK_KEY_KP_Delete, 0x2E},
    {GDK_KEY_Help, 0x2F},
    {GDK_KEY_Super_L, 0x5B},
    {GDK_KEY_Super_R, 0x5C},
    {GDK_KEY_Menu, 0x5D},
    {GDK_KEY_KP_Multiply, 0x6A},
    {GDK_KEY_KP_Add, 0x6B},
    {GDK_KEY_KP_Separator, 0x6C},
    {GDK_KEY_KP_Subtract, 0x6D},
    {GDK_KEY_KP_Decimal, 0x6E},
    {GDK_KEY_KP_Begin, 0x0C},
    {GDK_KEY_KP_Divide, 0x6F},
    {GDK_KEY_Num_Lock, 0x90},
    {GDK_KEY_Scroll_Lock, 0x91},
    {GDK_KEY_semicolon, 0xBA},
    {GDK_KEY_colon, 0xBA},
    {GDK_KEY_equal, 0xBB},
    {GDK_KEY_plus, 0xBB},
    {GDK_KEY_comma, 0xBC},
    {GDK_KEY_less, 0xBC},
    {GDK_KEY_minus, 0xBD},
    {GDK_KEY_underscore, 0xBD},
    {GDK_KEY_period, 0xBE},
    {GDK_KEY_greater, 0xBE},
    {GDK_KEY_slash, 0xBF},
    {GDK_KEY_question, 0xBF},
    {GDK_KEY_grave, 0xC0},
    {GDK_KEY_asciitilde, 0xC0},
    {GDK_KEY_bracketleft, 0xDB},
    {GDK_KEY_braceleft, 0xDB},
    {GDK_KEY_backslash, 0xDC},
    {GDK_KEY_bar, 0xDC},
    {GDK_KEY_bracketright, 0xDD},
    {GDK_KEY_braceright, 0xDD},
    {GDK_KEY_apostrophe, 0xDE},
    {GDK_KEY_quotedbl, 0xDE},
};

bool IsAltKey(uint32_t vk) {
  return vk == kVkMenu;
}

// Windows sends the "system" variant for F10, for Alt itself and for keys pressed while Alt
// is held without Ctrl.
bool IsSystemKey(uint32_t vk, guint state) {
  bool alt = (state & GDK_MOD1_MASK) != 0;
  bool control = (state & GDK_CONTROL_MASK) != 0;
  return vk == kVkF10 || IsAltKey(vk) || (alt && !control);
}

// The key's symbol without modifiers, so that Shift+1 is the key '1' as on Windows.
guint UnshiftedKeyval(const GdkEventKey& key) {
  GdkDisplay* display = gdk_display_get_default();
  guint keyval = 0;
  if (display == nullptr ||
      !gdk_keymap_translate_keyboard_state(gdk_keymap_get_for_display(display),
                                           key.hardware_keycode, GdkModifierType(0), key.group,
                                           &keyval, nullptr, nullptr, nullptr)) {
    return key.keyval;
  }
  return keyval;
}

std::optional<TMessage> TranslateKey(const GdkEventKey& key) {
  uint32_t vk = VirtualKeyFromKeyval(key.keyval);
  if (vk == 0) vk = VirtualKeyFromKeyval(UnshiftedKeyval(key));
  bool system = IsSystemKey(vk, key.state);
  bool down = key.type == GDK_KEY_PRESS;
  TMessage input;
  input.Message = down ? (system ? kSysKeyDown : kKeyDown) : (system ? kSysKeyUp : kKeyUp);
  input.WParam = vk;
  // Repeat count 1 and the scan code (evdev codes are the PC set-1 codes offset by 8).
  uint32_t scan = key.hardware_keycode >= 8 ? (key.hardware_keycode - 8u) & 0xFF : 0;
  uint32_t flags = down ? 1u : 0xC0000001u;
  input.LParam = static_cast<intptr_t>(static_cast<int32_t>(flags | (scan << 16)));
  return input;
}

uintptr_t MouseKeyFlags(guint state) {
  uintptr_t flags = 0;
  if (state & GDK_BUTTON1_MASK) flags |= kMkLButton;
  if (state & GDK_BUTTON3_MASK) flags |= kMkRButton;
  if (state & GDK_BUTTON2_MASK) flags |= kMkMButton;
  if (state & GDK_SHIFT_MASK) flags |= kMkShift;
  if (state & GDK_CONTROL_MASK) flags |= kMkControl;
  return flags;
}

intptr_t PointParam(double xRoot, double yRoot, int originX, int originY) {
  auto x = static_cast<int32_t>(std::floor(xRoot)) - originX;
  auto y = static_cast<int32_t>(std::floor(yRoot)) - originY;
  uint32_t packed = (static_cast<uint32_t>(x) & 0xFFFF) | (static_cast<uint32_t>(y) << 16);
  return static_cast<intptr_t>(static_cast<int32_t>(packed));
}

struct ButtonMessages {
  uint32_t down, up, doubleClick;
  uintptr_t flag;
};

std::optional<ButtonMessages> MessagesOfButton(guint button) {
  switch (button) {
    case 1:
      return ButtonMessages{kLButtonDown, kLButtonUp, kLButtonDblClk, kMkLButton};
    case 2:
      return ButtonMessages{kMButtonDown, kMButtonUp, kMButtonDblClk, kMkMButton};
    case 3:
      return ButtonMessages{kRButtonDown, kRButtonUp, kRButtonDblClk, kMkRButton};
    case 8:
      return ButtonMessages{kXButtonDown, kXButtonUp, kXButtonDblClk, kMkXButton1};
    case 9:
      return ButtonMessages{kXButtonDown, kXButtonUp, kXButtonDblClk, kMkXButton2};
    default:
      return std::nullopt;
  }
}

std::optional<TMessage> TranslateButton(const GdkEventButton& button, int originX, int originY) {
  auto messages = MessagesOfButton(button.button);
  if (!messages) return std::nullopt;
  TMessage input;
  uintptr_t held = MouseKeyFlags(button.state);
  switch (button.type) {
    case GDK_BUTTON_PRESS:
      input.Message = messages->down;
      held |= messages->flag;
      break;
    case GDK_2BUTTON_PRESS:
      input.Message = messages->doubleClick;
      held |= messages->flag;
      break;
    case GDK_BUTTON_RELEASE:
      input.Message = messages->up;
      held &= ~messages->flag;
      break;
    default:
      return std::nullopt;  // a triple click has no message of its own
  }
  if (button.button == 8) held |= uintptr_t{1} << 16;
  if (button.button == 9) held |= uintptr_t{2} << 16;
  input.WParam = held;
  input.LParam = PointParam(button.x_root, button.y_root, originX, originY);
  return input;
}

std::optional<TMessage> TranslateScroll(const GdkEventScroll& scroll, int originX, int originY) {
  int delta = 0;
  bool horizontal = false;
  switch (scroll.direction) {
    case GDK_SCROLL_UP:
      delta = kWheelDelta;
      break;
    case GDK_SCROLL_DOWN:
      delta = -kWheelDelta;
      break;
    case GDK_SCROLL_LEFT:
      delta = -kWheelDelta, horizontal = true;
      break;
    case GDK_SCROLL_RIGHT:
      delta = kWheelDelta, horizontal = true;
      break;
    case GDK_SCROLL_SMOOTH:
      horizontal = scroll.delta_y == 0 && scroll.delta_x != 0;
      delta = static_cast<int>(-(horizontal ? -scroll.delta_x : scroll.delta_y) * kWheelDelta);
      break;
  }
  TMessage input;
  input.Message = horizontal ? kMouseHWheel : kMouseWheel;
  input.WParam =
      (static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16) | MouseKeyFlags(scroll.state);
  // Wheel messages carry screen coordinates.
  input.LParam = PointParam(scroll.x_root, scroll.y_root, 0, 0);
  return input;
}

}  // namespace

uint32_t VirtualKeyFromKeyval(guint keyval) {
  for (const KeyRange& range : kRanges) {
    if (keyval >= range.first && keyval <= range.last) return range.vk + (keyval - range.first);
  }
  for (const KeyCode& code : kCodes) {
    if (code.keyval == keyval) return code.vk;
  }
  return 0;
}

std::optional<TMessage> TranslateGdkEvent(const GdkEvent& event, int originX, int originY) {
  switch (event.type) {
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
      return TranslateKey(event.key);
    case GDK_MOTION_NOTIFY: {
      TMessage input{kMouseMove, MouseKeyFlags(event.motion.state), 0};
      input.LParam = PointParam(event.motion.x_root, event.motion.y_root, originX, originY);
      return input;
    }
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
      return TranslateButton(event.button, originX, originY);
    case GDK_SCROLL:
      return TranslateScroll(event.scroll, originX, originY);
    default:
      return std::nullopt;
  }
}

}  // namespace saver::linux_platform
