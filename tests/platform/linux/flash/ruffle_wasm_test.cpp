// Finding Ruffle's two WebAssembly builds in its loader, so the page can compile one early.
#include "platform/linux/flash/ruffle_wasm.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace saver::linux_platform {
namespace {

// The loader's layout, cut down: the choice names the extensions build's module first.
constexpr char kLoader[] =
    R"(x,124(e,n,a){e.exports=a.p+"vanilla-1.wasm"},797(e,n,a){e.exports=a.p+"ext_2.wasm"}};)"
    R"(const s=n?new URL(a(797),a.b):new URL(a(124),a.b),l=await fetch(s))";

TEST(RuffleWasmFiles, TakesTheExtensionsBuildFromTheLoadersChoice) {
  std::optional<RuffleWasmFiles> files = FindRuffleWasmFiles(kLoader);
  ASSERT_TRUE(files.has_value());
  EXPECT_EQ(files->extensions, "ext_2.wasm");
  EXPECT_EQ(files->vanilla, "vanilla-1.wasm");
}

TEST(RuffleWasmFiles, NothingFromTextLaidOutOtherwise) {
  for (const char* text : {
           "",
           "new URL(a(797),a.b)",
           // a module whose number only ends like the chosen one
           R"(1797(e,n,a){e.exports=a.p+"x.wasm"},124(e,n,a){e.exports=a.p+"y.wasm"};)"
           R"(n?new URL(a(797),a.b):new URL(a(124),a.b))",
           // a name that would need escaping in the page
           R"(797(e,n,a){e.exports=a.p+"x\".wasm"},124(e,n,a){e.exports=a.p+"y.wasm"};)"
           R"(n?new URL(a(797),a.b):new URL(a(124),a.b))",
       }) {
    EXPECT_FALSE(FindRuffleWasmFiles(text).has_value()) << text;
  }
}

#ifdef SAVER_RUFFLE_DIR
// The Ruffle release the set-up installs: both names are files beside the loader.
TEST(RuffleWasmFiles, FindsBothBuildsOfTheInstalledRuffle) {
  std::optional<RuffleWasmFiles> files = FindRuffleWasmFilesIn(SAVER_RUFFLE_DIR);
  ASSERT_TRUE(files.has_value());
  EXPECT_NE(files->extensions, files->vanilla);
  for (const std::string& name : {files->extensions, files->vanilla}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(SAVER_RUFFLE_DIR) / name))
        << name;
  }
}
#endif

TEST(RuffleWasmFiles, NothingFromAFolderWithoutRuffle) {
  EXPECT_FALSE(FindRuffleWasmFilesIn("/nonexistent-folder").has_value());
}

}  // namespace
}  // namespace saver::linux_platform
