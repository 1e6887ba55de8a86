/*
 * Tests ProfileDocument, which reads INI-style text and edits it in place. Find returns a key's
 * value, SectionKeys lists a section's keys, and Write sets one value. Text returns the document's
 * bytes. Reads follow the profile rules: names ignore case, the first section or key of a name
 * wins, blanks are trimmed and a matching pair of quotes is removed. Writes change only the value
 * they set. They add a missing key after its section's last filled line, or append a missing
 * section, using the document's own line breaks. A document without any line break gets "\r\n".
 */
#include "settings/profile_document.h"

#include <gtest/gtest.h>

#include <array>

namespace saver {
namespace {

// A builder-style file with a comment, a key before any section, duplicate keys and sections,
// quotes, a line without "=", and a section name holding a "]".
const char kBuilderFile[] =
    "; written by the builder\r\n"
    "stray=before any section\r\n"
    "[Set]\r\n"
    "ScrName = \"My Saver\" \r\n"
    "FlashRandom=1\r\n"
    "flashrandom=0\r\n"
    "Quoted='half\r\n"
    "Mixed=\"a'\r\n"
    "Inline=1 ; not a comment\r\n"
    ";FlashSize=2\r\n"
    "  FlashSize = 1\r\n"
    "no equals sign here\r\n"
    "Empty=\r\n"
    "\r\n"
    "[ caption ]\r\n"
    "X=5\r\n"
    "[SET]\r\n"
    "FlashMute=1\r\n"
    "[Odd] tail]\r\n"
    "K=v\r\n";

TEST(ProfileDocument, ReadsByTheProfileRules) {
  ProfileDocument doc(kBuilderFile);
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string_view> expected;
  };
  const Case cases[] = {
      {"Set", "ScrName", "My Saver"},          // blanks trimmed, then the quotes
      {"set", "FLASHRANDOM", "1"},             // names without case; first key wins
      {"Set", "Quoted", "'half"},              // one quote is no pair
      {"Set", "Mixed", "\"a'"},                // different quotes are no pair
      {"Set", "Inline", "1 ; not a comment"},  // no inline comments
      {"Set", "FlashSize", "1"},               // the commented line is no key
      {"Set", "Empty", ""},
      {"Set", "FlashMute", std::nullopt},  // a repeated section is not read
      {"Set", "stray", std::nullopt},      // keys before any section belong to none
      {"Set", "no equals sign here", std::nullopt},
      {" caption ", "X", "5"},  // the name is what the brackets hold
      {"caption", "X", std::nullopt},
      {"Odd] tail", "K", "v"},  // up to the last bracket
      {"Missing", "K", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(doc.Find(c.section, c.key), c.expected) << c.section << "/" << c.key;
  }
  // The section name matches without case, and only the first [Set] is listed. Keys appear in file
  // order with their own spelling, including "flashrandom" beside "FlashRandom". Comment lines and
  // lines without "=" are not keys.
  EXPECT_EQ(doc.SectionKeys("SET"),
            (std::vector<std::string>{"ScrName", "FlashRandom", "flashrandom", "Quoted", "Mixed",
                                      "Inline", "FlashSize", "Empty"}));
  EXPECT_TRUE(doc.SectionKeys("Missing").empty());
  // A document that has not been written returns its input byte for byte.
  EXPECT_EQ(doc.Text(), kBuilderFile);
}

TEST(ProfileDocument, SkipsAByteOrderMark) {
  // The byte order mark is ignored when matching the section but kept in the text after a write.
  const char text[] = "\xEF\xBB\xBF[Set]\r\nk=1\r\n";
  ProfileDocument doc(text);
  EXPECT_EQ(doc.Find("Set", "k"), "1");
  doc.Write("Set", "k", "2");
  EXPECT_EQ(doc.Text(), "\xEF\xBB\xBF[Set]\r\nk=2\r\n");
}

TEST(ProfileDocument, KeepsEveryByteItDoesNotWrite) {
  // Mixed "\n" and "\r\n" breaks and lines that are neither sections nor keys must survive
  // unchanged.
  const std::string text = "x\n\n[A]\r\nk=1\n\tjunk\0line\n;c\n[B]\nend";
  ProfileDocument doc(std::string_view(text.data(), text.size()));
  EXPECT_EQ(doc.Text(), text);
}

// Each write is a section, key and value triple, applied in order to the before text.
struct WriteCase {
  const char* name;
  const char* before;
  std::vector<std::array<const char*, 3>> writes;
  const char* after;

  friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
};

class ProfileWrites : public ::testing::TestWithParam<WriteCase> {};

// Besides the whole text, every written key must read back its value.
TEST_P(ProfileWrites, ChangeOnlyWhatTheyWrite) {
  const WriteCase& c = GetParam();
  ProfileDocument doc(c.before);
  for (const auto& w : c.writes) doc.Write(w[0], w[1], w[2]);
  EXPECT_EQ(doc.Text(), c.after);
  for (const auto& w : c.writes) EXPECT_EQ(doc.Find(w[0], w[1]), w[2]) << w[1];
}

// In the cases, a replacement keeps the key's spelling and the blanks before "=", but drops the
// blanks after the old value. A comment line counts as filled, so a new key goes after it and
// before the blank lines. A missing section is appended at the end with the document's break. A
// final line with no break gets one first. Empty or break-free text gets "\r\n".
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWrites,
    ::testing::Values(WriteCase{"ReplacesTheValueKeepingWhatPrecedesIt",
                                "[Set]\r\n  Flash = old  \r\n",
                                {{"set", "FLASH", "1"}},
                                "[Set]\r\n  Flash =1\r\n"},
                      WriteCase{"ReplacesOnlyTheFirstKey",
                                "[S]\nk=1\nK=2\n",
                                {{"S", "k", "3"}},
                                "[S]\nk=3\nK=2\n"},
                      WriteCase{"AddsAfterTheLastFilledLineOfTheSection",
                                "[Set]\r\na=1\r\n;note\r\n\r\n\r\n[Caption]\r\nX=1\r\n",
                                {{"Set", "b", "2"}},
                                "[Set]\r\na=1\r\n;note\r\nb=2\r\n\r\n\r\n[Caption]\r\nX=1\r\n"},
                      WriteCase{"AddsToTheFirstOfRepeatedSections",
                                "[S]\na=1\n[T]\n[S]\nb=1\n",
                                {{"S", "b", "2"}},
                                "[S]\na=1\nb=2\n[T]\n[S]\nb=1\n"},
                      WriteCase{"AddsUnderAnEmptySectionHeader",
                                "[S]\n\n[T]\n",
                                {{"S", "k", "v"}},
                                "[S]\nk=v\n\n[T]\n"},
                      WriteCase{"AppendsAMissingSectionInTheFileStyle",
                                "[S]\nk=1\n",
                                {{"T", "a", "1"}, {"T", "b", "2"}, {"S", "c", "3"}},
                                "[S]\nk=1\nc=3\n[T]\na=1\nb=2\n"},
                      WriteCase{"BreaksTheLastLineBeforeAppending",
                                "[S]\nk=1",
                                {{"T", "a", "1"}},
                                "[S]\nk=1\n[T]\na=1\n"},
                      WriteCase{"BreaksTheLastLineBeforeAddingToItsSection",
                                "[S]\r\nk=1",
                                {{"S", "a", "1"}},
                                "[S]\r\nk=1\r\na=1\r\n"},
                      WriteCase{"CreatesWithWindowsLineBreaks",
                                "",
                                {{"Set", "a", "1"}, {"Set", "b", ""}},
                                "[Set]\r\na=1\r\nb=\r\n"},
                      WriteCase{"WritesAfterKeysBeforeAnySection",
                                "stray=1",
                                {{"S", "a", "1"}},
                                "stray=1\r\n[S]\r\na=1\r\n"}),
    [](const auto& info) { return info.param.name; });

// Write stores the value exactly as given. Find trims the blanks and removes the quote pair, so "
// 'x' " reads back as "x".
TEST(ProfileDocument, ReadsTheQuotedValueItWrote) {
  ProfileDocument doc("[S]\n");
  doc.Write("S", "k", " 'x' ");
  EXPECT_EQ(doc.Find("S", "k"), "x");
  EXPECT_EQ(doc.Text(), "[S]\nk= 'x' \n");
}

}  // namespace
}  // namespace saver
