// Draws the settings dialog's skin picture and writes it as a JPEG:
//   make_skin OUTPUT.jpg
// The picture is committed as src/skin/skin.jpg; run this again after changing the artwork.
#include <cstdint>
#include <cstdio>  // before jpeglib.h, which needs FILE and size_t
#include <vector>

#include <jpeglib.h>

namespace {

constexpr int kWidth = 442;
constexpr int kHeight = 342;

struct Rgb {
  uint8_t r, g, b;
};

constexpr Rgb kPanel{214, 214, 214};
constexpr Rgb kPanelLight{236, 236, 236};
constexpr Rgb kEdge{96, 96, 96};
constexpr Rgb kLeftStrip{150, 150, 150};
constexpr Rgb kTitleStrip{166, 166, 166};
constexpr Rgb kTitleLight{190, 190, 190};
constexpr Rgb kMenuBox{232, 232, 232};
constexpr Rgb kMenuMark{64, 64, 64};

class Canvas {
 public:
  Canvas() : pixels_(kWidth * kHeight * 3) {}

  // Fills x in [left, right) and y in [top, bottom).
  void Fill(int left, int top, int right, int bottom, Rgb color) {
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        uint8_t* p = &pixels_[(y * kWidth + x) * 3];
        p[0] = color.r;
        p[1] = color.g;
        p[2] = color.b;
      }
    }
  }

  void Frame(int left, int top, int right, int bottom, Rgb color) {
    Fill(left, top, right, top + 1, color);
    Fill(left, bottom - 1, right, bottom, color);
    Fill(left, top, left + 1, bottom, color);
    Fill(right - 1, top, right, bottom, color);
  }

  const std::vector<uint8_t>& Pixels() const { return pixels_; }

 private:
  std::vector<uint8_t> pixels_;
};

Canvas DrawSkin() {
  Canvas canvas;
  canvas.Fill(0, 0, kWidth, kHeight, kPanel);
  // A light inner bevel and a dark outline, since the window has no frame of its own.
  canvas.Frame(1, 1, kWidth - 1, kHeight - 1, kPanelLight);
  canvas.Frame(0, 0, kWidth, kHeight, kEdge);
  // The strip down the left edge.
  canvas.Fill(1, 1, 15, kHeight - 1, kLeftStrip);
  // The title strip; the dialog's caption label lies on it from x 44.
  canvas.Fill(20, 6, 436, 22, kTitleStrip);
  canvas.Fill(20, 6, 436, 7, kTitleLight);
  // The window-menu box at its left end, with a bar like the system menu's.
  canvas.Fill(23, 8, 37, 20, kMenuBox);
  canvas.Frame(23, 8, 37, 20, kEdge);
  canvas.Fill(26, 13, 34, 15, kMenuMark);
  return canvas;
}

bool WriteJpeg(const Canvas& canvas, const char* path) {
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  jpeg_compress_struct compress{};
  jpeg_error_mgr errors{};
  compress.err = jpeg_std_error(&errors);  // a libjpeg error ends this tool
  jpeg_create_compress(&compress);
  jpeg_stdio_dest(&compress, file);
  compress.image_width = kWidth;
  compress.image_height = kHeight;
  compress.input_components = 3;
  compress.in_color_space = JCS_RGB;
  jpeg_set_defaults(&compress);
  jpeg_set_quality(&compress, 92, TRUE);
  jpeg_start_compress(&compress, TRUE);
  const auto& pixels = canvas.Pixels();
  while (compress.next_scanline < compress.image_height) {
    JSAMPROW row = const_cast<JSAMPLE*>(&pixels[compress.next_scanline * kWidth * 3]);
    jpeg_write_scanlines(&compress, &row, 1);
  }
  jpeg_finish_compress(&compress);
  jpeg_destroy_compress(&compress);
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_skin OUTPUT.jpg\n");
    return 2;
  }
  if (!WriteJpeg(DrawSkin(), argv[1])) {
    std::fprintf(stderr, "make_skin: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
