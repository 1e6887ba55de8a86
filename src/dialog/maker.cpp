#include "dialog/maker.h"

#include "dialog/link_target.h"
#include "settings/file_helpers.h"

#ifndef SAVER_MAKER_NAME
#define SAVER_MAKER_NAME "Dunmarrow"
#endif
#ifndef SAVER_MAKER_DOMAIN
#define SAVER_MAKER_DOMAIN "dunmarrow.example"
#endif
#ifndef SAVER_MAKER_ADDRESS
#define SAVER_MAKER_ADDRESS "http://dunmarrow.example/"
#endif

namespace saver {
namespace {

std::size_t SchemeLength(const std::string& address) {
  if (PosText("http://", address) == 1) return 7;
  if (PosText("https://", address) == 1) return 8;
  return 0;
}

}  // namespace

TMakerInfo BuiltInMaker() {
  return {SAVER_MAKER_NAME, SAVER_MAKER_DOMAIN, SAVER_MAKER_ADDRESS};
}

std::string AddressWithoutScheme(const std::string& address) {
  std::string text = address.substr(SchemeLength(address));
  if (!text.empty() && text.back() == '/') text.pop_back();
  return text;
}

std::string AddressWithScheme(const std::string& address) {
  if (HasUrlScheme(address)) return address;
  return "http://" + address;
}

}  // namespace saver
