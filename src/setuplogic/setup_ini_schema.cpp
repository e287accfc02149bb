/*
 * Builds the one description of "Setup.ini" that settings are read and checked through, and the
 * lookups over it. SetupIniSections builds the table once, on its first call, from small helpers
 * that fill one TKeySchema per kind. Each key points at the TSetupSettings member it fills, and
 * each list section at the TSettingList that receives its entries. Section and key lookups ignore
 * letter case and return nullptr on no match, except KeySchema, which throws. ReadSettingText and
 * ReadSettingFlag read one described key, falling back to the table's default.
 */
#include "setuplogic/setup_ini_schema.h"

#include <stdexcept>

#include "common/text.h"
#include "setuplogic/ini_file.h"
#include "setuplogic/setup_symbols.h"

namespace {

using namespace setup_ini;
using S = TSetupSettings;

// The default of [Complete] Message; its $ProductName stays in the text for symbol expansion to
// replace.
constexpr char kDefaultCompleteMessage[] =
    "$ProductName has been installed successfully. You can start $ProductName from the Start menu or the "
    "desktop. Please read the Readme.txt file for additional information.";

// With a null text pointer, ReadKey reads nothing into the settings, which is how ProductVersion
// is described. The fields after text keep their declared defaults.
TKeySchema TextKey(const char* name, std::string S::*text, const char* defaultText = "") {
  return TKeySchema{name, TKeyKind::Text, defaultText, false, text};
}

// ReadKey stores into the flag member; defaultOn is what an absent key reads as.
TKeySchema BooleanKey(const char* name, bool S::*flag, bool defaultOn) {
  TKeySchema key{name, TKeyKind::Boolean};
  key.DefaultOn = defaultOn, key.Flag = flag;
  return key;
}

// No member pointer: ReadKey ORs bit into Pages when the key reads as on. DefaultOn stays false,
// so an absent page key leaves its page off.
TKeySchema PageKey(const char* name, unsigned bit) {
  TKeySchema key{name, TKeyKind::PageBit};
  key.PageBit = bit;
  return key;
}

TKeySchema ChoiceKey(const char* name, std::string S::*text, std::vector<const char*> choices) {
  TKeySchema key{name, TKeyKind::Choice, choices.front(), false, text};
  key.Choices = std::move(choices);
  return key;
}

// A list section has no keys; ReadSetupSettings copies all its NAME=VALUE lines into the list
// member.
TSectionSchema ListSection(const char* name, TSettingList S::*list) { return TSectionSchema{name, true, {}, list}; }

}  // namespace

const std::vector<TSectionSchema>& SetupIniSections() {
  // Built by the lambda on the first call and kept for the program's lifetime, so the pointers and
  // references the lookups below return stay valid.
  static const std::vector<TSectionSchema> sections = [] {
    TKeySchema productVersion = TextKey(kProductVersion, nullptr);
    productVersion.SetuppackOnly = true;
    // ReadSetupSettings reads the sections in this order, and SectionNames lists them in it.
    return std::vector<TSectionSchema>{
        {kSetup,
         false,
         {
             BooleanKey(kIsBundle, &S::IsBundle, false),
             TextKey(kProductName, &S::ProductName),
             TextKey(kProductSuffix, &S::ProductSuffix),
             productVersion,
             TextKey(kRegistryRoot, &S::RegistryRoot),
             TextKey(kInstallDescription, &S::InstallDescription, setup_symbol::kProductName),
             BooleanKey(kIgnoreMinorVersion, &S::IgnoreMinorVersion, true),
             TextKey(kDefaultFolder, &S::DefaultFolder),
             TextKey(kPersonalizeOwner, &S::PersonalizeOwner),
             TextKey(kPersonalizeInfo, &S::PersonalizeInfo),
             TextKey(kBundleSelectHeading, &S::BundleSelectHeading),
             TextKey(kBundleSelectDescription, &S::BundleSelectDescription),
             TextKey(kBundleRegistryRoot, &S::BundleRegistryRoot),
             TextKey(kBundleItemName, &S::BundleItemName),
             TextKey(kPublisher, &S::Publisher),
             ChoiceKey(kArchitecture, &S::Architecture, {kArchitectureX86, kArchitectureX64}),
         }},
        {kPages,
         false,
         {
             PageKey(kVstPluginFolderPage, setup_page::kVstPluginFolder),
             PageKey(kDigiPluginFolderPage, setup_page::kDigiPluginFolder),
             PageKey(kPhotoshopPluginFolderPage, setup_page::kPhotoshopPluginFolder),
             PageKey(kPersonalizationPage, setup_page::kPersonalization),
         }},
        ListSection(kInstalledFiles, &S::InstalledFiles),
        ListSection(kFolders, &S::Folders),
        ListSection(kFoldersRegistry, &S::FoldersRegistry),
        ListSection(kComponents, &S::Components),
        ListSection(kComponentsOptions, &S::ComponentsOptions),
        ListSection(kCallLibraries, &S::CallLibraries),
        ListSection(kRegistrySettings, &S::RegistrySettings),
        ListSection(kGlobalRegistrySettings, &S::GlobalRegistrySettings),
        ListSection(kShortcuts, &S::Shortcuts),
        {kComplete,
         false,
         {
             TextKey(kMessage, &S::CompleteMessage, kDefaultCompleteMessage),
             TextKey(kReadme, &S::CompleteReadme),
             TextKey(kProduct, &S::CompleteProduct),
         }},
    };
  }();
  return sections;
}

// Returns the table's own spelling, so a written "X64" yields kArchitectureX64, and the exact
// comparison in IsX64 holds.
const char* MatchingChoice(const TKeySchema& key, std::string_view value) {
  for (const char* choice : key.Choices)
    if (SameText(choice, value)) return choice;
  return nullptr;
}

// Linear search; the first case-insensitive match wins.
const TSectionSchema* FindSectionSchema(std::string_view name) {
  for (const TSectionSchema& section : SetupIniSections())
    if (SameText(section.Name, name)) return &section;
  return nullptr;
}

const TKeySchema* FindKeySchema(const TSectionSchema& section, std::string_view name) {
  for (const TKeySchema& key : section.Keys)
    if (SameText(key.Name, name)) return &key;
  return nullptr;
}

// An unknown section or key raises std::logic_error naming the key, not the "Invalid
// configuration" error that settings problems raise.
const TKeySchema& KeySchema(const char* section, const char* key) {
  const TSectionSchema* found = FindSectionSchema(section);
  const TKeySchema* schema = found != nullptr ? FindKeySchema(*found, key) : nullptr;
  if (schema == nullptr) throw std::logic_error(std::string("no key ") + key + " in the description");
  return *schema;
}

std::vector<std::string> SectionNames() {
  std::vector<std::string> names;
  for (const TSectionSchema& section : SetupIniSections()) names.push_back(section.Name);
  return names;
}

std::vector<std::string> KeyNames(const TSectionSchema& section) {
  std::vector<std::string> names;
  for (const TKeySchema& key : section.Keys) names.push_back(key.Name);
  return names;
}

// The default comes from the table, so it is written in one place. An absent InstallDescription
// reads as "$ProductName".
std::string ReadSettingText(const TIniFile& ini, const char* section, const char* key) {
  return ini.ReadString(section, key, KeySchema(section, key).DefaultText);
}

bool ReadSettingFlag(const TIniFile& ini, const char* section, const char* key) {
  return ini.ReadBool(section, key, KeySchema(section, key).DefaultOn);
}

// KeyReference("Setup", "IsBundle") gives "[Setup] IsBundle".
std::string KeyReference(const char* section, const char* key) { return SectionReference(section) + " " + key; }

std::string SectionReference(const char* section) { return std::string("[") + section + "]"; }
