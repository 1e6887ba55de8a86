#pragma once

// The real file system of the platform the tests run on.
#ifdef _WIN32
#include "platform/win32/base/win32_file_system.h"
namespace saver::testing {
using NativeFileSystem = win32_platform::Win32FileSystem;
}
#else
#include "platform/linux/base/posix_file_system.h"
namespace saver::testing {
using NativeFileSystem = linux_platform::PosixFileSystem;
}
#endif
