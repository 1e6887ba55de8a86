#include "startup/services/saver_services.h"

namespace saver {

namespace {

constexpr const char* kMprLibrary = "MPR.DLL";
constexpr const char* kPasswordLibrary = "PASSWORD.CPL";
constexpr const char* kDesktopKey = "Control Panel\\desktop";
constexpr const char* kUsePasswordValue = "ScreenSaveUsePassword";

// Unloads the library however the call that used it ends.
class LoadedLibrary {
 public:
  LoadedLibrary(IPasswordLibraries& libraries, const std::string& path)
      : libraries_(libraries), handle_(libraries.LoadLibrary(path)) {}
  ~LoadedLibrary() {
    if (handle_) libraries_.FreeLibrary(handle_);
  }
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;
  LibraryHandle Handle() const { return handle_; }

 private:
  IPasswordLibraries& libraries_;
  LibraryHandle handle_;
};

bool PasswordInUse(IRegistry& registry) {
  const std::optional<RegValue> value = registry.QueryValue(kDesktopKey, kUsePasswordValue);
  return value && value->type == RegType::Dword && value->dword != 0;
}

// The system's prompt; true when it cannot be shown.
bool AskPassword(ISystemApi& system, WindowHandle window) {
  try {
    IPasswordLibraries* libraries = system.PasswordLibraries();
    if (!libraries) return true;
    LoadedLibrary library(*libraries, PasswordLibraryPath(system, kPasswordLibrary));
    if (!library.Handle()) return true;
    return libraries->CallVerifyScreenSavePwd(library.Handle(), window).value_or(true);
  } catch (...) {
    return true;
  }
}

}  // namespace

std::string PasswordLibraryPath(ISystemApi& system, const std::string& fileName) {
  IPasswordLibraries* libraries = system.PasswordLibraries();
  std::string path = libraries ? libraries->GetSystemDirectory() : "";
  // A slash ends a folder too, for the directories of the Linux platform.
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  return path + fileName;
}

int32_t ChangeSaverPassword(ISystemApi& system, const TStartupState& startup) {
  int32_t result = -1;
  try {
    IPasswordLibraries* libraries = system.PasswordLibraries();
    if (!libraries) return result;
    LoadedLibrary library(*libraries, PasswordLibraryPath(system, kMprLibrary));
    if (!library.Handle()) return result;
    result = libraries->CallPwdChangePassword(library.Handle(), "SCRSAVE", startup.ParentWindow)
                 .value_or(result);
  } catch (...) {
    // The dialog could not be shown: the answer stays as it was.
  }
  return result;
}

bool VerifySaverPassword(ISystemApi& system, IRegistry& registry, WindowHandle window,
                         bool manageCursor) {
  try {
    if (!PasswordInUse(registry)) return true;
  } catch (...) {
    return true;
  }
  try {
    if (manageCursor) system.ShowCursor(true);
    const bool answer = AskPassword(system, window);
    if (manageCursor) system.ShowCursor(false);
    return answer;
  } catch (...) {
    return true;
  }
}

void SetSaverRunning(ISystemApi& system, bool stopping, bool manageCursor) {
  try {
    system.SetScreenSaverRunning(!stopping);
    if (manageCursor) system.ShowCursor(stopping);
  } catch (...) {
    // The flag and the cursor belong to the system; the player goes on either way.
  }
}

void MuteWaveOut(ISystemApi& system, TServicesState& state, bool mute) {
  try {
    if (mute) {
      // A failed read leaves the remembered volume as it was, so a restore writes it back.
      if (const std::optional<uint32_t> volume = system.WaveOutGetVolume()) {
        state.SavedWaveVolume = *volume;
      }
      system.WaveOutSetVolume(0);
    } else {
      system.WaveOutSetVolume(state.SavedWaveVolume);
    }
  } catch (...) {
    // No wave-out device: silence or restore simply does not happen.
  }
}

}  // namespace saver
