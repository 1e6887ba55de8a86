/*
 * Folds case and compares byte strings by the A-to-Z rule described in the header, so every other
 * byte, those above 127 included, passes through unchanged.
 */
#include "settings/ascii_case.h"

namespace saver {

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string LowerAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = LowerAscii(c);
  return result;
}

std::string UpperAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = UpperAscii(c);
  return result;
}

bool SameTextAscii(std::string_view a, std::string_view b) {
  // Strings of different lengths can never match, because folding maps each byte to exactly one
  // byte.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

bool StartsWithTextAscii(std::string_view text, std::string_view prefix) {
  // The length test comes first so that substr never asks for more than text holds; an empty
  // prefix matches any text.
  return text.size() >= prefix.size() && SameTextAscii(text.substr(0, prefix.size()), prefix);
}

}  // namespace saver
