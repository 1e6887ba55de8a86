/*
 * Decodes JPEG bytes with libjpeg into packed RGB rows, three bytes per pixel, top row first.
 * Fatal libjpeg errors long-jump back into DecodeInto, which destroys the decompressor and reports
 * failure instead of ending the process. SkinPicture falls back to a 442 by 342 picture with every
 * byte set to kPlainPanel when the built-in skin does not decode.
 */
#include <csetjmp>
#include <cstdio>  // before jpeglib.h, which needs FILE and size_t

#include <jpeglib.h>

#include "skin/skin_picture.h"

namespace saver {
namespace {

constexpr uint8_t kPlainPanel = 214;

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf escape;
};

// err points at base, the first member, so the cast recovers the whole ErrorManager.
[[noreturn]] void EscapeOnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1);
}

// Drops warning and trace messages instead of printing them.
void IgnoreMessage(j_common_ptr) {}

// Only plain data lives in this frame, so leaving it by longjmp skips no destructor.
bool DecodeInto(const uint8_t* data, std::size_t size, TSkinPicture* picture) {
  jpeg_decompress_struct decompress{};
  ErrorManager errors{};
  decompress.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = EscapeOnError;
  errors.base.output_message = IgnoreMessage;
  if (setjmp(errors.escape) != 0) {
    jpeg_destroy_decompress(&decompress);
    return false;
  }
  jpeg_create_decompress(&decompress);
  jpeg_mem_src(&decompress, data, static_cast<unsigned long>(size));
  jpeg_read_header(&decompress, TRUE);
  // Forces three channels, which the Width * 3 row stride below relies on.
  decompress.out_color_space = JCS_RGB;
  jpeg_start_decompress(&decompress);
  picture->Width = static_cast<int32_t>(decompress.output_width);
  picture->Height = static_cast<int32_t>(decompress.output_height);
  // Computed in size_t so that Width * Height * 3 is not done in int.
  picture->Rgb.resize(static_cast<std::size_t>(picture->Width) * picture->Height * 3);
  while (decompress.output_scanline < decompress.output_height) {
    JSAMPROW row =
        &picture->Rgb[static_cast<std::size_t>(decompress.output_scanline) * picture->Width * 3];
    jpeg_read_scanlines(&decompress, &row, 1);
  }
  jpeg_finish_decompress(&decompress);
  jpeg_destroy_decompress(&decompress);
  return true;
}

}  // namespace

std::optional<TSkinPicture> DecodeJpeg(std::span<const uint8_t> jpeg) {
  if (jpeg.empty()) return std::nullopt;
  TSkinPicture picture;
  if (!DecodeInto(jpeg.data(), jpeg.size(), &picture)) return std::nullopt;
  return picture;
}

TSkinPicture SkinPicture() {
  if (auto picture = DecodeJpeg(SkinJpeg())) return std::move(*picture);
  TSkinPicture plain;
  plain.Width = 442;
  plain.Height = 342;
  plain.Rgb.assign(static_cast<std::size_t>(plain.Width) * plain.Height * 3, kPlainPanel);
  return plain;
}

}  // namespace saver
