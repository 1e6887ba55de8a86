#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace saver {

// A decoded picture: rows top to bottom, three bytes (red, green, blue) a pixel, no padding.
struct TSkinPicture {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint8_t> Rgb;
};

// The settings dialog's skin as the JPEG built into the program (442 x 342).
std::span<const uint8_t> SkinJpeg();

// Decodes a JPEG; nullopt when it is not one libjpeg can read.
std::optional<TSkinPicture> DecodeJpeg(std::span<const uint8_t> jpeg);

// The decoded skin; a plain panel of the same size should the built-in picture not decode.
TSkinPicture SkinPicture();

}  // namespace saver
