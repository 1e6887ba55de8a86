#include <gtest/gtest.h>

#include <cstdlib>

#include "skin/skin_picture.h"

namespace saver::testing {
namespace {

int Grey(const TSkinPicture& picture, int x, int y) {
  const auto* p = &picture.Rgb[(static_cast<std::size_t>(y) * picture.Width + x) * 3];
  EXPECT_LE(std::abs(p[0] - p[1]) + std::abs(p[1] - p[2]), 6) << "grey at " << x << "," << y;
  return p[1];
}

TEST(SkinPicture, IsALightPanelWithDarkerStripsOfTheDialogsSize) {
  const auto picture = DecodeJpeg(SkinJpeg());
  ASSERT_TRUE(picture.has_value());
  ASSERT_EQ(picture->Width, 442);
  ASSERT_EQ(picture->Height, 342);
  ASSERT_EQ(picture->Rgb.size(), 442u * 342u * 3u);

  const int panel = Grey(*picture, 220, 200);
  EXPECT_GE(panel, 190) << "light grey panel";
  for (int y : {40, 170, 330}) EXPECT_LE(Grey(*picture, 7, y), panel - 40) << "left strip";
  for (int x : {60, 230, 430}) EXPECT_LE(Grey(*picture, x, 14), panel - 25) << "title strip";
  EXPECT_GE(Grey(*picture, 230, 30), panel - 6) << "panel below the title strip";
  EXPECT_GE(Grey(*picture, 25, 10), panel) << "window-menu box";
}

TEST(SkinPicture, BadBytesDoNotDecode) {
  const uint8_t notJpeg[] = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
  EXPECT_FALSE(DecodeJpeg(notJpeg).has_value());
  EXPECT_FALSE(DecodeJpeg({}).has_value());
  const auto skin = SkinJpeg();
  EXPECT_FALSE(DecodeJpeg(skin.first(100)).has_value()) << "header cut short";
}

TEST(SkinPicture, SkinPictureIsTheDecodedSkin) {
  const auto picture = SkinPicture();
  EXPECT_EQ(picture.Width, 442);
  EXPECT_EQ(picture.Height, 342);
  EXPECT_EQ(picture.Rgb, DecodeJpeg(SkinJpeg())->Rgb);
}

}  // namespace
}  // namespace saver::testing
