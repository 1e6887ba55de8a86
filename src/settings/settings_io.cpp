/*
 * Moves the settings record to and from its profile file through the key table. LoadSettings first
 * rebuilds the transition set and the list of "Transitions" key names, then copies each table key
 * into its field through the key's member pointer. SaveSettings turns the keys with a save place
 * into text and hands them to WriteStrings as one batch.
 */
#include "settings/settings_io.h"

#include <algorithm>

#include "platform/path_style.h"
#include "settings/integer_text.h"
#include "settings/profile_document.h"
#include "settings/settings_keys.h"

namespace saver {
namespace {

constexpr char kTransitions[] = "Transitions";

// Wraps a file pointer that may be null; with no file, every read returns its default.
class SettingsReader {
 public:
  explicit SettingsReader(TProfileFile* ini) : ini_(ini) {}

  std::string Text(const char* section, const char* key, std::string_view def) {
    return ini_ ? ini_->ReadString(section, key, def) : std::string(def);
  }
  // A missing key reads as "" and goes through ParseInteger like any other text; text that it
  // rejects gives def.
  int32_t Number(std::string_view section, std::string_view key, int32_t def) {
    if (!ini_) return def;
    return ParseInteger(ini_->ReadString(section, key, "")).value_or(def);
  }
  // Any non-zero number is true, so "2" reads as true; unparsable text keeps def.
  bool Flag(std::string_view section, std::string_view key, bool def) {
    return Number(section, key, def ? 1 : 0) != 0;
  }
  std::vector<std::string> Keys(std::string_view section) {
    return ini_ ? ini_->ReadSectionKeys(section) : std::vector<std::string>();
  }

 private:
  TProfileFile* ini_;
};

// Every number from 1 to 127 but 119..122; a key of "Transitions" whose value is not a true
// number takes out the number its name divided by 3 gives.
void LoadTransitions(SettingsReader& reader, TStringList& sectionKeys, std::bitset<128>& set) {
  set.reset();
  for (int n = 1; n <= 127; ++n) set.set(n);
  for (int n = 119; n <= 122; ++n) set.reset(n);
  sectionKeys = reader.Keys(kTransitions);
  for (const std::string& key : sectionKeys) {
    // A key whose value reads as non-zero keeps its bit; only a zero or unparsable value clears
    // one.
    if (reader.Flag(kTransitions, key, false)) continue;
    std::optional<int32_t> number = ParseInteger(key);
    if (!number) continue;
    // Integer division truncates toward zero: keys "30" and "31" both clear bit 10, and "400"
    // gives 133, which is out of range and ignored.
    int32_t n = *number / 3;
    if (n >= 0 && n <= 127) set.reset(static_cast<size_t>(n));
  }
}

void LoadKey(SettingsReader& reader, const SettingKey& key, const std::string& libraryFolder,
             TSaverSetting& setting) {
  switch (key.type) {
    case KeyType::Boolean:
      setting.*std::get<bool TSaverSetting::*>(key.field) =
          reader.Flag(key.section, key.key, key.defaultNumber != 0);
      break;
    case KeyType::Integer:
    case KeyType::Color:
      setting.*std::get<int32_t TSaverSetting::*>(key.field) =
          reader.Number(key.section, key.key, key.defaultNumber);
      break;
    // A position outside 1..5, such as 7 or a negative number, is stored as 0.
    case KeyType::Position: {
      int32_t position = reader.Number(key.section, key.key, key.defaultNumber);
      setting.*std::get<uint8_t TSaverSetting::*>(key.field) =
          position >= 1 && position <= 5 ? static_cast<uint8_t>(position) : 0;
      break;
    }
    case KeyType::String: {
      // libraryFolder is joined to "background" as it is; no separator is put between them.
      std::string def = key.textDefault == TextDefault::LibraryBackground
                            ? libraryFolder + "background" + kFolderSeparator
                            : key.defaultText;
      setting.*std::get<std::string TSaverSetting::*>(key.field) =
          reader.Text(key.section, key.key, def);
      break;
    }
  }
}

std::string SavedText(const SettingKey& key, const TSaverSetting& setting) {
  switch (key.type) {
    case KeyType::Boolean:
      return setting.*std::get<bool TSaverSetting::*>(key.field) ? "1" : "0";
    case KeyType::Integer:
    case KeyType::Color:
      return std::to_string(setting.*std::get<int32_t TSaverSetting::*>(key.field));
    case KeyType::Position:
      // The uint8_t promotes to int, so the position is written as digits such as "3", not as a
      // character.
      return std::to_string(setting.*std::get<uint8_t TSaverSetting::*>(key.field));
    case KeyType::String:
      // Blanks or quotes around a value would be lost on the next read.
      return StoredValue(setting.*std::get<std::string TSaverSetting::*>(key.field));
  }
  return {};
}

}  // namespace

void LoadSettings(TLocation& location, TSaverSetting& setting) {
  SettingsReader reader(location.SettingsIni.get());
  LoadTransitions(reader, location.SectionKeys, setting.Transitions);
  for (const SettingKey& key : SettingKeys()) {
    LoadKey(reader, key, location.LibraryFolder, setting);
  }
}

std::optional<std::string> SaveSettings(TLocation& location, const TSaverSetting& setting) {
  if (!location.SettingsIni) return "the settings file has not been located";
  std::vector<const SettingKey*> saved;
  for (const SettingKey& key : SettingKeys()) {
    if (key.savedOrder > 0) saved.push_back(&key);
  }
  // Table order is not save order. The sort puts the writes in savedOrder, which also decides the
  // order in which keys not yet in the file are added.
  std::sort(saved.begin(), saved.end(),
            [](const SettingKey* a, const SettingKey* b) { return a->savedOrder < b->savedOrder; });
  std::vector<ProfileWrite> writes;
  writes.reserve(saved.size());
  for (const SettingKey* key : saved) {
    writes.push_back({key->section, key->key, SavedText(*key, setting)});
  }
  return location.SettingsIni->WriteStrings(writes);
}

}  // namespace saver
