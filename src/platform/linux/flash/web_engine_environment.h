#pragma once

namespace saver::linux_platform {

// Sets the web engine's options that must be in the environment before its processes start.
// Call first thing in main, before any thread exists; values already set are kept.
void SetWebEngineEnvironment();

}  // namespace saver::linux_platform
