#pragma once

#include <cstdint>
#include <span>
#include <variant>

#include "settings/saver_setting.h"

namespace saver {

// How a key's text becomes its field.
enum class KeyType { Boolean, Integer, Color, String, Position };

// The default of a string key; Back_Image_Path's is built from the library folder at load.
enum class TextDefault { Given, LibraryBackground };

// One key of the settings file and the field it feeds.
struct SettingKey {
  const char* section;
  const char* key;
  KeyType type;
  std::variant<bool TSaverSetting::*, int32_t TSaverSetting::*, uint8_t TSaverSetting::*,
               std::string TSaverSetting::*>
      field;
  int32_t defaultNumber;  // booleans: 1 or 0
  const char* defaultText;
  TextDefault textDefault;
  int savedOrder;  // 1..79: place in the save; 0: read only
};

// Every key except the lists and "Transitions", in the record's order.
std::span<const SettingKey> SettingKeys();

}  // namespace saver
