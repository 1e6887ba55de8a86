#include "platform/ruffle/movie_request.h"

namespace saver::ruffle {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsUnreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

std::optional<std::string> DecodeSegment(std::string_view segment) {
  std::string bytes;
  for (size_t i = 0; i < segment.size(); ++i) {
    if (segment[i] != '%') {
      bytes += segment[i];
      continue;
    }
    if (i + 2 >= segment.size()) return std::nullopt;
    const int high = HexValue(segment[i + 1]), low = HexValue(segment[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high << 4 | low);
    i += 2;
  }
  return bytes;
}

bool IsSafeSegment(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> LocalFilePath(std::string_view requested) {
  std::string path;
  while (true) {
    const size_t slash = requested.find('/');
    const std::optional<std::string> name = DecodeSegment(requested.substr(0, slash));
    if (!name || !IsSafeSegment(*name)) return std::nullopt;
    path += *name;
    if (slash == std::string_view::npos) return path;
    path += '/';
    requested.remove_prefix(slash + 1);
  }
}

std::optional<std::string> WebFileAddress(const MovieHome& home, std::string_view requested) {
  for (unsigned char c : requested) {
    if (c <= 0x20 || c >= 0x7f || c == '\\') return std::nullopt;
  }
  return home.root + "/" + std::string(requested);
}

std::string EncodePathSegment(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (IsUnreserved(static_cast<char>(c))) {
      out += static_cast<char>(c);
      continue;
    }
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

}  // namespace saver::ruffle
