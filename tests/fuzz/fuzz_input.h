#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace saver::fuzz {

// Cuts a fuzzer's input into fields: each Line() is the text up to the next line feed (or the
// end), Rest() whatever is left.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

  std::string Line() {
    size_t end = rest_.find('\n');
    std::string line(rest_.substr(0, end));
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return line;
  }

  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

// Stops the run with a message, so that a broken property counts as a finding.
[[noreturn]] void Fail(const char* what);

inline void Check(bool holds, const char* what) {
  if (!holds) Fail(what);
}

}  // namespace saver::fuzz
