#include "platform/linux/dialog/form_text.h"

#include <gtest/gtest.h>

#include <string>

namespace saver::linux_platform {
namespace {

TEST(ToMnemonic, AcceleratorMarksBecomeGtkMnemonics) {
  const struct {
    std::string caption;
    std::string mnemonic;
  } cases[] = {
      {"&OK", "_OK"},
      {"&Cancel", "_Cancel"},
      {"Show mouse cursor && Ignore mouse events", "Show mouse cursor & Ignore mouse events"},
      {"Exit only when press ESC key ", "Exit only when press ESC key "},
      {"snake_case", "snake__case"},  // a plain underscore must not turn into a mnemonic
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ToMnemonic(c.caption), c.mnemonic) << c.caption;
}

TEST(ColorToRgba, WindowsColorNumbersAndSystemColors) {
  const GdkRGBA blue = ColorToRgba(0x00FF0000);  // 0x00BBGGRR
  EXPECT_DOUBLE_EQ(blue.red, 0.0);
  EXPECT_DOUBLE_EQ(blue.blue, 1.0);
  const GdkRGBA grey = ColorToRgba(0x00808080);
  EXPECT_NEAR(grey.green, 128 / 255.0, 1e-9);
  // System colors carry the high bit: button face is light grey, window text black.
  const GdkRGBA face = ColorToRgba(static_cast<int32_t>(0x8000000F));
  EXPECT_NEAR(face.red, 240 / 255.0, 1e-9);
  const GdkRGBA text = ColorToRgba(static_cast<int32_t>(0x80000008));
  EXPECT_DOUBLE_EQ(text.red + text.green + text.blue, 0.0);
}

}  // namespace
}  // namespace saver::linux_platform
