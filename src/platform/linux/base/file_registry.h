#pragma once

#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/registry.h"
#include "settings/profile_file.h"

namespace saver::linux_platform {

// The registry's stand-in on Linux: one profile file of ours. Each key is a section named by
// its path under HKEY_CURRENT_USER (the leading backslash may be left out; letters compare
// without case); "@" names the default value; a value "dword:" followed by 1 to 8 hexadecimal
// digits is a DWORD, any other text a string. A key exists when its section holds a value.
//
//   [Software\Dunmarrow\Ocean]
//   @=/home/me/tavoly
//   [Control Panel\desktop]
//   ScreenSaveUsePassword=dword:00000000
class FileRegistry : public IRegistry {
 public:
  FileRegistry(IFileSystem& files, std::string fileName);

  std::optional<RegValue> QueryValue(const std::string& keyPath,
                                     const std::string& valueName) override;

 private:
  TProfileFile file_;
};

// $XDG_CONFIG_HOME/dunmarrow/registry.ini, with ~/.config in place of an unset or relative
// $XDG_CONFIG_HOME; "" when neither that nor $HOME is known.
std::string DefaultRegistryFileName();

}  // namespace saver::linux_platform
