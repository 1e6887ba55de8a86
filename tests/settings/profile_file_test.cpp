/*
 * Tests TProfileFile against the real disk. It reads its file once and keeps the text.
 * Constructing it touches nothing. A write reads what is on disk now, applies the changes, and
 * replaces the whole file in one step through a "<name>.saving" sibling. A replacement keeps the
 * file's permissions and any symbolic link. A write that fails leaves file and cache as they were
 * and returns a reason. On POSIX, the tests also cover a save killed midway, a save locked by
 * another process, a folder that refuses new files, and a named pipe.
 */
#include "settings/profile_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>

#include "support/file_access.h"
#include "support/native_file_system.h"
#include "support/temp_folder.h"

namespace saver {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

#ifndef _WIN32
// The 07777 mask keeps the permission, setuid, setgid and sticky bits. If stat fails, the zeroed
// struct gives 0.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}
#endif

// Counts the top-level entries of the temporary folder, to show that no ".saving" file or other
// leftover remains.
size_t EntriesIn(const TempFolder& temp) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(temp.Folder())) ++count;
  return count;
}

class ProfileFileOnDisk : public ::testing::Test {
 protected:
  TempFolder temp;
  testing::NativeFileSystem files;
};

// The second read still gives "1" after the file changes, because the text was read once and kept.
TEST_F(ProfileFileOnDisk, ReadsTheFileOnce) {
  std::string path = temp.Write("a.002", "[Set]\nk=1\n");
  TProfileFile ini(files, path);
  EXPECT_EQ(ini.ReadString("Set", "k", "d"), "1");
  temp.Write("a.002", "[Set]\nk=2\n");
  EXPECT_EQ(ini.ReadString("Set", "k", "d"), "1");
  EXPECT_EQ(ini.ReadString("Set", "absent", "d"), "d");
}

// A missing file reads as the defaults and as a section with no keys, and no file is created.
TEST_F(ProfileFileOnDisk, CreatingTouchesNothing) {
  TProfileFile ini(files, temp.Path("missing.002"));
  EXPECT_EQ(ini.ReadString("Set", "k", "d"), "d");
  EXPECT_TRUE(ini.ReadSectionKeys("Set").empty());
  EXPECT_EQ(EntriesIn(temp), 0u);
}

// WriteStrings applies all three changes in one replacement. The new section goes at the end, and
// the file keeps mode 0640.
TEST_F(ProfileFileOnDisk, WritesAllInOneReplacementKeepingPermissions) {
  std::string path = temp.Write("a.002", "[Set]\nk=1\n");
#ifndef _WIN32
  chmod(path.c_str(), 0640);
#endif
  TProfileFile ini(files, path);
  EXPECT_EQ(ini.ReadString("Set", "k", ""), "1");
  EXPECT_EQ(ini.WriteStrings({{"Set", "k", "2"}, {"New", "a", "x"}, {"Set", "b", "3"}}),
            std::nullopt);
  EXPECT_EQ(TempFolder::Read(path), "[Set]\nk=2\nb=3\n[New]\na=x\n");
  EXPECT_EQ(ini.ReadString("New", "a", ""), "x");
#ifndef _WIN32
  EXPECT_EQ(ModeOf(path), 0640u);
#endif
  EXPECT_EQ(EntriesIn(temp), 1u);  // no temporary file left
}

// The write starts from the current disk text, so a key added by someone else after the first read
// survives.
TEST_F(ProfileFileOnDisk, WritesOverWhatIsOnDiskNow) {
  std::string path = temp.Write("a.002", "[Set]\nk=1\n");
  TProfileFile ini(files, path);
  ini.ReadString("Set", "k", "");
  temp.Write("a.002", "[Set]\nk=1\nadded=by someone else\n");
  EXPECT_EQ(ini.WriteString("Set", "k", "2"), std::nullopt);
  EXPECT_EQ(TempFolder::Read(path), "[Set]\nk=2\nadded=by someone else\n");
}

// A new file gets "\r\n" breaks and the mode 0666 minus the umask.
TEST_F(ProfileFileOnDisk, CreatesAMissingFile) {
  std::string path = temp.Path("new.002");
  TProfileFile ini(files, path);
  EXPECT_EQ(ini.WriteString("Set", "k", "1"), std::nullopt);
  EXPECT_EQ(TempFolder::Read(path), "[Set]\r\nk=1\r\n");
#ifndef _WIN32
  // umask can only be read by setting it, so the old mask is put back at once.
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(ModeOf(path), 0666u & ~mask);
#endif
}

#ifndef _WIN32
// The write follows the link to its target. The link stays a link, and the target keeps mode 0600.
TEST_F(ProfileFileOnDisk, WritesThroughALink) {
  std::string target = temp.Write("real/Ocean.002", "[Set]\nk=1\n");
  chmod(target.c_str(), 0600);
  std::string link = temp.Path("Ocean.002");
  fs::create_symlink("real/Ocean.002", link);
  TProfileFile ini(files, link);
  EXPECT_EQ(ini.WriteString("Set", "k", "2"), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(TempFolder::Read(target), "[Set]\nk=2\n");
  EXPECT_EQ(ModeOf(target), 0600u);

  // The same link named relative to the current folder.
  char previous[4096];
  // Relative link names are checked from inside the folder. The old current folder is restored
  // before any assertion can end the test.
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(temp.Folder().c_str()), 0);
  TProfileFile relative(files, "Ocean.002");
  auto failure = relative.WriteString("Set", "k", "3");
  ASSERT_EQ(chdir(previous), 0);
  EXPECT_EQ(failure, std::nullopt);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(TempFolder::Read(target), "[Set]\nk=3\n");
}
#endif

// Three failures are checked: a read-only file, a folder named like a settings file, and a missing
// parent folder. Each write must return a reason containing the given text and leave the cached
// value as it was.
TEST_F(ProfileFileOnDisk, AFailedWriteChangesNothingAndSaysWhy) {
  const std::string original = "[Set]\nk=1\n";
  std::string readOnly = temp.Write("ro.002", original);
  testing::MakeReadOnly(readOnly);
  std::string folder = temp.MakeFolder("folder.002");
  // MakeFolder returns the path with its trailing separator. Dropping that separator names the
  // folder as a file.
  folder.pop_back();
  struct Case {
    std::string path;
    const char* reason;
  };
#ifdef _WIN32
  const char* missing = "cannot write a new file beside";
#else
  const char* missing = "No such file";
#endif
  for (const Case& c : {Case{readOnly, "read-only"}, Case{folder, "folder"},
                        Case{temp.Path("no/such/folder.002"), missing}}) {
    TProfileFile ini(files, c.path);
    std::string before = ini.ReadString("Set", "k", "d");
    auto failure = ini.WriteString("Set", "k", "2");
    ASSERT_TRUE(failure.has_value()) << c.path;
    EXPECT_NE(failure->find(c.reason), std::string::npos) << *failure;
    EXPECT_EQ(ini.ReadString("Set", "k", "d"), before);
  }
  EXPECT_EQ(TempFolder::Read(readOnly), original);
  // Only ro.002 and folder.002 remain: no ".saving" file, and no "no" folder was made.
  EXPECT_EQ(EntriesIn(temp), 2u);
}

#ifndef _WIN32
// The inode shows whether a write replaced the file or wrote into it in place.
ino_t InodeOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_ino;
}

// A save killed before its rename leaves its file under the one name the next save takes over.
TEST_F(ProfileFileOnDisk, AKilledSaveLeavesNothingTheNextSaveDoesNotClean) {
  // A stale "Ocean.002.saving" from an earlier save is taken over and gone after the next
  // successful save.
  const std::string path = temp.Write("Ocean.002", "[Set]\nk=1\n");
  temp.Write("Ocean.002.saving", "[Set]\nk=half written");
  TProfileFile ini(files, path);
  EXPECT_EQ(ini.WriteString("Set", "k", "2"), std::nullopt);
  EXPECT_EQ(TempFolder::Read(path), "[Set]\nk=2\n");
  EXPECT_EQ(EntriesIn(temp), 1u);

  // A real kill, most likely while the large file is being written.
  const std::string large(32 << 20, 'x');
  // The child signals through the pipe once it has built its writer, then keeps writing a 32 MiB
  // value until it is killed. A write that long most likely dies partway.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    TProfileFile writer(files, path);
    (void)!write(ready[1], "s", 1);
    for (;;) writer.WriteString("Set", "k", large);
  }
  close(ready[1]);
  char started = 0;
  ASSERT_EQ(read(ready[0], &started, 1), 1);
  close(ready[0]);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  TProfileFile after(files, path);
  const std::string value = after.ReadString("Set", "k", "lost");
  // After the kill, the file must hold a whole version, either the earlier "2" or the large value.
  // The next save must succeed and leave one file.
  EXPECT_TRUE(value == "2" || value == large) << "the file is whole, old or new";
  EXPECT_EQ(after.WriteString("Set", "k", "4"), std::nullopt);
  EXPECT_EQ(TempFolder::Read(path), "[Set]\nk=4\n");
  EXPECT_EQ(EntriesIn(temp), 1u);
}

// Another process holding an exclusive flock on the ".saving" file makes the write fail with that
// reason, leaving the file as it was. Closing the descriptor frees the lock, and the retry
// succeeds.
TEST_F(ProfileFileOnDisk, ASaveUnderWayElsewhereIsNotTrampled) {
  const std::string path = temp.Write("Ocean.002", "[Set]\nk=1\n");
  int other = open((path + ".saving").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  TProfileFile ini(files, path);
  auto failure = ini.WriteString("Set", "k", "2");
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(failure->find("being saved by another program"), std::string::npos) << *failure;
  EXPECT_EQ(TempFolder::Read(path), "[Set]\nk=1\n");
  close(other);  // that save dies
  EXPECT_EQ(ini.WriteString("Set", "k", "2"), std::nullopt);
  EXPECT_EQ(EntriesIn(temp), 1u);
}

// A writable file in a folder that takes no new file is written where it is.
TEST_F(ProfileFileOnDisk, AFolderThatTakesNoNewFileIsWrittenInPlace) {
  // With the folder at mode 0555 no sibling can be created, so the file is rewritten in place. The
  // inode stays the same, the shorter text cuts off the old tail, and the folder holds only
  // Ocean.002. The mode is set back to 0755 before the checks.
  const std::string folder = temp.MakeFolder("savers");
  const std::string path =
      temp.Write("savers/Ocean.002", "[Set]\nk=1\nlong=" + std::string(100, 'x') + "\n");
  const ino_t inode = InodeOf(path);
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  TProfileFile ini(files, path);
  EXPECT_EQ(ini.WriteStrings({{"Set", "k", "2"}, {"Set", "long", ""}}), std::nullopt);
  chmod(folder.c_str(), 0755);
  EXPECT_EQ(TempFolder::Read(path), "[Set]\nk=2\nlong=\n");  // the old tail cut off
  EXPECT_EQ(InodeOf(path), inode);
  EXPECT_EQ(fs::directory_iterator(folder)->path().filename(), "Ocean.002");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// Opening a FIFO for reading would wait for a writer. Reading it must yield the default instead,
// and writing it must fail.
TEST_F(ProfileFileOnDisk, NamedPipeReadsAsMissing) {
  std::string path = temp.Path("pipe.002");
  ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
  TProfileFile ini(files, path);
  EXPECT_EQ(ini.ReadString("Set", "k", "d"), "d");  // must not hang
  EXPECT_TRUE(ini.WriteString("Set", "k", "1").has_value());
}
#endif

}  // namespace
}  // namespace saver
