#include "platform/win32/flash/ruffle_resources.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace saver::win32_platform {
namespace {

std::string Gzip(const std::string& text) {
  z_stream stream{};
  deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, text.size()) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::optional<std::string> Inflate(const std::string& gzip) {
  return InflateGzip(reinterpret_cast<const unsigned char*>(gzip.data()), gzip.size());
}

TEST(RuffleResourcesTest, InflatesWholeMembersAndRefusesDamagedOnes) {
  const std::string text(100000, 'r');
  const std::string gzip = Gzip(text);
  EXPECT_EQ(Inflate(gzip), text);

  std::string cut = gzip.substr(0, gzip.size() / 2) + gzip.substr(gzip.size() - 8);
  EXPECT_EQ(Inflate(cut), std::nullopt) << "cut short";
  std::string lying = gzip;
  lying[lying.size() - 4] = static_cast<char>(lying[lying.size() - 4] + 1);  // size + 1
  EXPECT_EQ(Inflate(lying), std::nullopt) << "a trailer that does not match";
  std::string huge = gzip;
  huge[huge.size() - 1] = '\x7f';  // claims about 2 GB
  EXPECT_EQ(Inflate(huge), std::nullopt);
  EXPECT_EQ(Inflate("short"), std::nullopt);
}

// The test program carries no Ruffle: a program built without it is told apart.
TEST(RuffleResourcesTest, AProgramWithoutRuffleHasNone) {
  EXPECT_FALSE(RuffleResources::Load(GetModuleHandleA(nullptr)));
}

}  // namespace
}  // namespace saver::win32_platform
