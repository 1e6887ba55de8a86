#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/password_libraries.h"
#include "platform/system_api.h"
#include "support/call_journal.h"

namespace saver::testing {

// The system as the screen-saver services see it. Libraries load when their full path is in
// libraries; the two exports answer as configured. The cursor display count and the
// screen-saver flag are kept as the system keeps them. Steady calls (cursor, flag) only count,
// unless a journal is given.
class FakeSystemApi : public ISystemApi, public IPasswordLibraries {
 public:
  std::string systemDirectory = "C:\\WINDOWS\\SYSTEM";
  bool hasPasswordLibraries = true;  // false: a system without them, as Linux
  std::set<std::string> libraries;
  bool hasPwdChangePassword = true;
  int32_t pwdChangeResult = 0;
  bool hasVerifyScreenSavePwd = true;
  bool passwordAccepted = true;
  std::optional<uint32_t> volume = 0x80004000u;  // nullopt: no wave-out device
  CallJournal* journal = nullptr;

  std::vector<std::string> loadAttempts;
  int librariesLoaded = 0;
  int librariesFreed = 0;
  std::vector<std::string> changeProviders;
  std::vector<WindowHandle> changeOwners;
  std::vector<WindowHandle> verifyOwners;
  int cursorCount = 0;  // the system's display counter: visible while not negative
  int cursorShows = 0;
  int cursorHides = 0;
  bool saverRunning = false;
  int saverRunningCalls = 0;
  std::vector<uint32_t> volumeWrites;

  IPasswordLibraries* PasswordLibraries() override { return hasPasswordLibraries ? this : nullptr; }
  std::string GetSystemDirectory() override { return systemDirectory; }

  LibraryHandle LoadLibrary(const std::string& path) override {
    loadAttempts.push_back(path);
    if (!libraries.count(path)) return nullptr;
    ++librariesLoaded;
    Record(journal, "System.LoadLibrary");
    return reinterpret_cast<LibraryHandle>(static_cast<uintptr_t>(librariesLoaded));
  }
  void FreeLibrary(LibraryHandle) override {
    ++librariesFreed;
    Record(journal, "System.FreeLibrary");
  }

  std::optional<int32_t> CallPwdChangePassword(LibraryHandle, const std::string& provider,
                                               WindowHandle owner) override {
    if (!hasPwdChangePassword) return std::nullopt;
    changeProviders.push_back(provider);
    changeOwners.push_back(owner);
    return pwdChangeResult;
  }
  std::optional<bool> CallVerifyScreenSavePwd(LibraryHandle, WindowHandle owner) override {
    if (!hasVerifyScreenSavePwd) return std::nullopt;
    Record(journal, "System.VerifyScreenSavePwd");
    verifyOwners.push_back(owner);
    return passwordAccepted;
  }

  void ShowCursor(bool show) override {
    Record(journal, show ? "System.ShowCursor" : "System.HideCursor");
    cursorCount += show ? 1 : -1;
    ++(show ? cursorShows : cursorHides);
  }
  void SetScreenSaverRunning(bool running) override {
    Record(journal, running ? "System.SaverRunning" : "System.SaverStopped");
    saverRunning = running;
    ++saverRunningCalls;
  }

  std::optional<uint32_t> WaveOutGetVolume() override { return volume; }
  void WaveOutSetVolume(uint32_t value) override {
    Record(journal, "System.WaveOutSetVolume");
    volumeWrites.push_back(value);
    if (volume) volume = value;
  }
};

}  // namespace saver::testing
