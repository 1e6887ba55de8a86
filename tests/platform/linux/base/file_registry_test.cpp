#include "platform/linux/base/file_registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/memory_file_system.h"

namespace saver::linux_platform {
namespace {

const char kRegistry[] =
    "; values the saver reads\n"
    "[Software\\Dunmarrow\\Ocean]\n"
    "@=/home/me/tavoly\n"
    "[\\Software\\Dunmarrow\\QuorinPro]\n"
    "@=\"/opt/lib\"\n"
    "[Software\\Dunmarrow\\Empty]\n"
    "@=\n"
    "[Software\\Dunmarrow\\NoDefault]\n"
    "Name=text\n"
    "[Software\\Dunmarrow\\Bare]\n"
    "[Control Panel\\desktop]\n"
    "ScreenSaveUsePassword=dword:00000001\n"
    "Big=DWORD:FFFFFFFF\n"
    "Broken=dword:xyz\n"
    "TooLong=dword:123456789\n"
    "Word=dwordless\n";

struct QueryCase {
  const char* key;
  const char* value;
  std::optional<RegValue> expected;
};

// The answer as text, so that a mismatch shows what came back.
std::string Describe(const std::optional<RegValue>& value) {
  if (!value) return "no key";
  switch (value->type) {
    case RegType::Missing:
      return "missing";
    case RegType::String:
      return "string " + value->text;
    case RegType::Dword:
      return "dword " + std::to_string(value->dword);
    default:
      return "other";
  }
}

RegValue Text(const char* text) {
  return RegValue{RegType::String, text, 0};
}
RegValue Dword(uint32_t value) {
  return RegValue{RegType::Dword, "", value};
}

TEST(FileRegistry, AnswersLikeTheRegistry) {
  testing::MemoryFileSystem files;
  files.AddFile("/home/me/.config/dunmarrow/registry.ini", kRegistry);
  FileRegistry registry(files, "/home/me/.config/dunmarrow/registry.ini");
  const QueryCase cases[] = {
      {"\\Software\\Dunmarrow\\Ocean", "", Text("/home/me/tavoly")},
      {"\\software\\DUNMARROW\\ocean\\", "", Text("/home/me/tavoly")},
      {"\\Software\\Dunmarrow\\QuorinPro", "", Text("/opt/lib")},
      {"Software\\Dunmarrow\\Empty", "", Text("")},
      {"\\Software\\Dunmarrow\\NoDefault", "", RegValue{}},
      {"\\Software\\Dunmarrow\\NoDefault", "name", Text("text")},
      {"\\Software\\Dunmarrow\\Bare", "", std::nullopt},
      {"\\Software\\Dunmarrow\\Sea", "", std::nullopt},
      {"\\Software\\Dunmarrow", "", std::nullopt},
      {"", "", std::nullopt},
      {"Control Panel\\desktop", "ScreenSaveUsePassword", Dword(1)},
      {"Control Panel\\desktop", "Big", Dword(0xFFFFFFFF)},
      {"Control Panel\\desktop", "Broken", RegValue{RegType::Other, "", 0}},
      {"Control Panel\\desktop", "TooLong", RegValue{RegType::Other, "", 0}},
      {"Control Panel\\desktop", "Word", Text("dwordless")},
      {"Control Panel\\desktop", "Absent", RegValue{}},
  };
  for (const QueryCase& c : cases) {
    EXPECT_EQ(Describe(registry.QueryValue(c.key, c.value)), Describe(c.expected))
        << c.key << " " << c.value;
  }
}

TEST(FileRegistry, MissingFileHasNoKeys) {
  testing::MemoryFileSystem files;
  FileRegistry registry(files, "/home/me/.config/dunmarrow/registry.ini");
  EXPECT_FALSE(registry.QueryValue("Control Panel\\desktop", "ScreenSaveUsePassword"));
  FileRegistry unnamed(files, "");
  EXPECT_FALSE(unnamed.QueryValue("\\Software\\Dunmarrow\\Ocean", ""));
}

class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    if (old != nullptr) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(FileRegistry, LivesInTheUsersConfigFolder) {
  ScopedVariable home("HOME", "/home/me");
  {
    ScopedVariable config("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(DefaultRegistryFileName(), "/cfg/dunmarrow/registry.ini");
  }
  {
    ScopedVariable config("XDG_CONFIG_HOME", "relative");
    EXPECT_EQ(DefaultRegistryFileName(), "/home/me/.config/dunmarrow/registry.ini");
  }
  ScopedVariable config("XDG_CONFIG_HOME", nullptr);
  EXPECT_EQ(DefaultRegistryFileName(), "/home/me/.config/dunmarrow/registry.ini");
  ScopedVariable noHome("HOME", nullptr);
  EXPECT_EQ(DefaultRegistryFileName(), "");
}

}  // namespace
}  // namespace saver::linux_platform
