#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dialog/link_target.h"
#include "dialog/maker.h"

namespace saver::testing {
namespace {

struct TargetCase {
  const char* hint;
  std::optional<std::string> target;
};

TEST(SafeLinkTarget, OpensOnlyWebPagesAndPlainMailAddresses) {
  const TargetCase cases[] = {
      {"http://example.com/a?b=c&d=e", "http://example.com/a?b=c&d=e"},
      {"HTTPS://Example.com", "HTTPS://Example.com"},
      {"www.example.com", "http://www.example.com"},
      {"example.com:8080/x", "http://example.com:8080/x"},
      {"mailto:me@example.com", "mailto:me@example.com"},
      {"MAILTO:me@example.com", "mailto:me@example.com"},
      {"", std::nullopt},
      {"http://", std::nullopt},
      {"http://example.com/a b", std::nullopt},
      {"http://example.com/\"x", std::nullopt},
      {"C:\\Windows\\notepad.exe", std::nullopt},
      {"c:/windows/notepad.exe", std::nullopt},
      {"\\\\server\\share", std::nullopt},
      {"/bin/sh", std::nullopt},
      {"file:///C:/x.exe", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"ftp://example.com", std::nullopt},
      {"mailto:", std::nullopt},
      {"mailto:a@b.c?subject=x", std::nullopt},
      {"mailto:a@b.c&x", std::nullopt},
      {"mailto:a b@c.d", std::nullopt},
      {"mailto:a@b.c\tx", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SafeLinkTarget(c.hint), c.target) << c.hint;
  }
}

TEST(MakerAddress, LabelTextDropsTheSchemeAndHintKeepsOne) {
  EXPECT_EQ(AddressWithoutScheme("http://www.maker.example/"), "www.maker.example");
  EXPECT_EQ(AddressWithoutScheme("https://maker.example/shop"), "maker.example/shop");
  EXPECT_EQ(AddressWithScheme("maker.example"), "http://maker.example");
  EXPECT_EQ(AddressWithScheme("https://maker.example"), "https://maker.example");
  EXPECT_EQ(SafeLinkTarget(AddressWithScheme(BuiltInMaker().Address)),
            AddressWithScheme(BuiltInMaker().Address));
}

}  // namespace
}  // namespace saver::testing
