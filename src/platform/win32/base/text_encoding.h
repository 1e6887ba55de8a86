#pragma once

#include <string>
#include <string_view>

namespace saver::win32_platform {

// 8-bit text of the system's ANSI code page to UTF-16, and back (MultiByteToWideChar and
// WideCharToMultiByte with CP_ACP).
std::wstring AnsiToWide(const std::string& text);
std::string WideToAnsi(const std::wstring& text);

// UTF-8 to UTF-16, and back.
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

// The same UTF-16 text in the seam's type.
std::u16string WideToU16(const std::wstring& text);
std::wstring U16ToWide(const std::u16string& text);

// The system's text for an error code (GetLastError's), without the trailing line break.
std::string SystemErrorText(unsigned long code);

}  // namespace saver::win32_platform
