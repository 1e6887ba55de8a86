#include "dialog/link_target.h"

#include <algorithm>

#include "settings/ascii_case.h"
#include "settings/file_helpers.h"

namespace saver {
namespace {

// A blank, a control character or a quotation mark would let a target carry arguments of
// its own to the program that opens it.
bool HasUnsafeCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F || c == '"';
  });
}

std::optional<std::string> WebTarget(std::string_view address, std::size_t schemeLength) {
  if (address.size() <= schemeLength || HasUnsafeCharacter(address)) return std::nullopt;
  return std::string(address);
}

std::optional<std::string> MailTarget(std::string_view hint) {
  const auto address = hint.substr(7);
  if (address.empty() || HasUnsafeCharacter(address)) return std::nullopt;
  if (address.find_first_of("?&") != std::string_view::npos) return std::nullopt;
  return "mailto:" + std::string(address);
}

}  // namespace

// A host with a port ("example.com:8080") is no scheme: its name holds a dot.
bool HasUrlScheme(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  const auto name = text.substr(0, colon);
  if (name.find_first_of("/\\?#") != std::string_view::npos) return false;
  return name.find('.') == std::string_view::npos;
}

std::optional<std::string> SafeLinkTarget(std::string_view hint) {
  if (StartsWithTextAscii(hint, "mailto:")) return MailTarget(hint);
  if (StartsWithTextAscii(hint, "http://")) return WebTarget(hint, 7);
  if (StartsWithTextAscii(hint, "https://")) return WebTarget(hint, 8);
  if (hint.empty() || HasUrlScheme(hint) || hint[0] == '\\' || hint[0] == '/') return std::nullopt;
  return WebTarget("http://" + std::string(hint), 7);
}

}  // namespace saver
