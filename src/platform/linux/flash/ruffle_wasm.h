#pragma once

#include <webkit2/webkit2.h>

#include <optional>
#include <string>
#include <string_view>

namespace saver::linux_platform {

// Ruffle ships two builds of its WebAssembly: one for engines with the newer extensions
// (SIMD, bulk memory, ...) and a vanilla one. Its loader picks one only after it has loaded
// itself; knowing the names lets the page start compiling the right one at once.
struct RuffleWasmFiles {
  std::string extensions;
  std::string vanilla;
};

// The two file names as Ruffle's loader (the text of ruffle.js) refers to them, or nothing
// when that text is not laid out as expected.
std::optional<RuffleWasmFiles> FindRuffleWasmFiles(std::string_view ruffleJs);

// Reads ruffle.js from the folder; nothing when it cannot be read or understood.
std::optional<RuffleWasmFiles> FindRuffleWasmFilesIn(const std::string& ruffleFolder);

// A page script that hands the names to the player page (window.saverRuffleWasm).
std::string RuffleWasmScript(const RuffleWasmFiles& files);

// Gives every page of the content manager the names of the folder's Ruffle files, when found.
void ShareRuffleWasmFiles(WebKitUserContentManager* content, const std::string& ruffleFolder);

}  // namespace saver::linux_platform
