#pragma once

#include <string>

namespace saver {

// The maker of the saver, shown by the dialog and the preview; chosen at build time.
struct TMakerInfo {
  std::string Name;
  std::string Domain;   // shown after "- Powered by"
  std::string Address;  // web address with its scheme
};

// The build's maker (CMake cache variables SAVER_MAKER_NAME, _DOMAIN, _ADDRESS).
TMakerInfo BuiltInMaker();

// The address as a label shows it: without its scheme and without a trailing "/".
std::string AddressWithoutScheme(const std::string& address);

// The address as a hint and link target: with "http://" in front when it has no scheme.
// Another scheme stays, for the link check to refuse.
std::string AddressWithScheme(const std::string& address);

}  // namespace saver
