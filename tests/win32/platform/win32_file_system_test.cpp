#include "platform/win32/base/win32_file_system.h"

#include <gtest/gtest.h>

#include "platform/win32/base/windows_api.h"
#include "support/temp_folder.h"

namespace saver::win32_platform {
namespace {

using testing::TempFolder;

TEST(Win32FileSystemTest, ReplacesFileInOneStepKeepingItsAttributes) {
  TempFolder temp;
  const std::string path = temp.Write("Ocean.002", "[Set]\r\nOld=1\r\n");
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  Win32FileSystem files;

  EXPECT_EQ(files.ReplaceFile(path, "[Set]\r\nNew=1\r\n"), std::nullopt);

  EXPECT_EQ(TempFolder::Read(path), "[Set]\r\nNew=1\r\n");
  EXPECT_TRUE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
  const auto entries = files.ListFolder(temp.Folder());
  ASSERT_TRUE(entries);
  EXPECT_EQ(entries->size(), 1u) << "no new file is left beside it";
}

// A save cut short leaves its file under the one name the next save takes over; a save that
// is running elsewhere is not overwritten.
TEST(Win32FileSystemTest, TheNextSaveTakesOverWhatACutShortOneLeft) {
  TempFolder temp;
  const std::string path = temp.Write("Ocean.002", "[Set]\r\nk=1\r\n");
  temp.Write("Ocean.002.saving", "[Set]\r\nk=half");
  Win32FileSystem files;
  EXPECT_EQ(files.ReplaceFile(path, "[Set]\r\nk=2\r\n"), std::nullopt);
  EXPECT_EQ(TempFolder::Read(path), "[Set]\r\nk=2\r\n");
  EXPECT_EQ(files.ListFolder(temp.Folder())->size(), 1u);

  HANDLE other = CreateFileA((path + ".saving").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  const auto failure = files.ReplaceFile(path, "lost");
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("being saved by another program"), std::string::npos) << *failure;
  EXPECT_EQ(TempFolder::Read(path), "[Set]\r\nk=2\r\n");
  CloseHandle(other);
  EXPECT_EQ(files.ReplaceFile(path, "[Set]\r\nk=3\r\n"), std::nullopt);
  EXPECT_EQ(files.ListFolder(temp.Folder())->size(), 1u);
}

TEST(Win32FileSystemTest, CreatesMissingFile) {
  TempFolder temp;
  Win32FileSystem files;
  EXPECT_EQ(files.ReplaceFile(temp.Path("New.002"), "x"), std::nullopt);
  EXPECT_EQ(files.ReadFile(temp.Path("New.002")), "x");
}

TEST(Win32FileSystemTest, ReadOnlyFileIsReportedAndLeftWhole) {
  TempFolder temp;
  const std::string path = temp.Write("Ocean.002", "kept");
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  Win32FileSystem files;

  const auto failure = files.ReplaceFile(path, "lost");

  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find(path), std::string::npos) << *failure;
  EXPECT_EQ(TempFolder::Read(path), "kept");
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(files.ListFolder(temp.Folder())->size(), 1u);
}

TEST(Win32FileSystemTest, FailedWriteIntoMissingFolderIsReported) {
  TempFolder temp;
  Win32FileSystem files;
  EXPECT_TRUE(files.ReplaceFile(temp.Path("missing\\Ocean.002"), "x"));
}

TEST(Win32FileSystemTest, ProbesAndListsWithBackslashPaths) {
  TempFolder temp;
  temp.Write("pics/a.jpg", "");
  temp.MakeFolder("pics/old.jpg");
  Win32FileSystem files;
  const std::string folder = temp.Path("pics") + "\\";

  EXPECT_EQ(files.Probe(folder + "a.jpg"), PathKind::File);
  EXPECT_EQ(files.Probe(folder + "old.jpg"), PathKind::Folder);
  EXPECT_EQ(files.Probe(folder + "none.jpg"), PathKind::None);
  const auto entries = files.ListFolder(folder);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 2u);
  EXPECT_EQ(files.ListFolder(temp.Path("missing")), std::nullopt);
  EXPECT_EQ(files.ReadFile(folder + "old.jpg"), std::nullopt);
}

}  // namespace
}  // namespace saver::win32_platform
