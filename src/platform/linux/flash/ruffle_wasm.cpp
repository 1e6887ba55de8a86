#include "platform/linux/flash/ruffle_wasm.h"

#include <glib.h>

#include <string>

#include "platform/linux/flash/page_script.h"

namespace saver::linux_platform {

namespace {

// The loader, minified, reads "n ? new URL(a(797), a.b) : new URL(a(124), a.b)", the first
// being the extensions build; each number is a module "797(e,n,a){e.exports=a.p+"x.wasm"}".
constexpr char kChoice[] = R"re(new URL\(\w+\((\d+)\),\w+\.b\):new URL\(\w+\((\d+)\),\w+\.b\))re";
constexpr char kModule[] =
    R"re((?<![\w$])%s\(\w+,\w+,\w+\)\{\w+\.exports=\w+\.p\+"([\w-]+\.wasm)"\})re";

std::optional<std::string> FirstGroups(const std::string& pattern, std::string_view text,
                                       std::string* second = nullptr) {
  GRegex* regex = g_regex_new(pattern.c_str(), G_REGEX_OPTIMIZE, GRegexMatchFlags(0), nullptr);
  if (regex == nullptr) return std::nullopt;
  GMatchInfo* match = nullptr;
  std::optional<std::string> first;
  if (g_regex_match_full(regex, text.data(), static_cast<gssize>(text.size()), 0,
                         GRegexMatchFlags(0), &match, nullptr)) {
    gchar* one = g_match_info_fetch(match, 1);
    first = one;
    g_free(one);
    if (second != nullptr) {
      gchar* two = g_match_info_fetch(match, 2);
      *second = two != nullptr ? two : "";
      g_free(two);
    }
  }
  g_match_info_free(match);
  g_regex_unref(regex);
  return first;
}

std::optional<std::string> ModuleFile(std::string_view text, const std::string& id) {
  gchar* pattern = g_strdup_printf(kModule, id.c_str());
  std::optional<std::string> file = FirstGroups(pattern, text);
  g_free(pattern);
  return file;
}

}  // namespace

std::optional<RuffleWasmFiles> FindRuffleWasmFiles(std::string_view ruffleJs) {
  std::string vanillaId;
  std::optional<std::string> extensionsId = FirstGroups(kChoice, ruffleJs, &vanillaId);
  if (!extensionsId || vanillaId.empty()) return std::nullopt;
  std::optional<std::string> extensions = ModuleFile(ruffleJs, *extensionsId);
  std::optional<std::string> vanilla = ModuleFile(ruffleJs, vanillaId);
  if (!extensions || !vanilla) return std::nullopt;
  return RuffleWasmFiles{*extensions, *vanilla};
}

std::optional<RuffleWasmFiles> FindRuffleWasmFilesIn(const std::string& ruffleFolder) {
  std::string path = ruffleFolder + "/ruffle.js";
  gchar* contents = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(path.c_str(), &contents, &length, nullptr)) return std::nullopt;
  std::optional<RuffleWasmFiles> files = FindRuffleWasmFiles(std::string_view(contents, length));
  g_free(contents);
  return files;
}

// The names hold only letters, digits, '_', '-' and '.', so they need no escaping.
std::string RuffleWasmScript(const RuffleWasmFiles& files) {
  return "window.saverRuffleWasm = {extensions: \"" + files.extensions + "\", vanilla: \"" +
         files.vanilla + "\"};";
}

void ShareRuffleWasmFiles(WebKitUserContentManager* content, const std::string& ruffleFolder) {
  std::optional<RuffleWasmFiles> files = FindRuffleWasmFilesIn(ruffleFolder);
  if (!files) return;  // the page lets Ruffle load itself as it always does
  AddPageStartScript(content, RuffleWasmScript(*files).c_str());
}

}  // namespace saver::linux_platform
