/*
 * Checks the [Setup] keys that the setup refuses to run without or misreads: the registry root,
 * the default folder, the bundle registry root, the names of the product's entry in Windows' list
 * of programs, and texts left empty. CheckSetupSection runs the checks in turn. RequireKey reports
 * a missing or empty required key as an error, and hands the entry to its value check only when it
 * has a value.
 */
#include "setup_check/setup_section_check.h"

#include "common/text.h"
#include "package/protected_places.h"
#include "packing/ansi_names.h"
#include "setuplogic/folder_template.h"
#include "setuplogic/setup_ini_schema.h"
#include "setuplogic/setup_settings.h"

using namespace setup_ini;

namespace {

const char* const kRefusal = "the setup stops with \"Invalid configuration in Setup.ini\"";

// The line to report a missing key at: the [Setup] header, or the file.
int SectionLine(const TIniFile& ini) {
  const TIniSection* section = ini.FindSection(kSetup);
  return section != nullptr ? section->Line : 0;
}

// A required key: reported when it is missing or empty; answers its entry
// when it has a value.
const TIniEntry* RequireKey(const std::string& file, const TIniFile& ini, const char* key, const std::string& example,
                            const std::string& why, TFindingList& findings) {
  const TIniEntry* entry = ini.FindKey(kSetup, key);
  if (entry == nullptr) {
    findings.Error(file, SectionLine(ini),
                   SectionReference(kSetup) + " has no " + key + why + ": " + kRefusal + "; add " + key + "=" + example);
    return nullptr;
  }
  if (entry->Value.empty()) {
    findings.Error(file, entry->Line, KeyReference(kSetup, key) + " is empty" + why + ": " + kRefusal);
    return nullptr;
  }
  return entry;
}

void CheckRegistryRoot(const std::string& file, const TIniEntry& entry, TFindingList& findings) {
  const std::string value(entry.Value);
  // A refused root ends the check, so the root-prefix warning applies only to roots that pass.
  if (!IsProductKeyRoot(value)) {
    findings.Error(file, entry.Line,
                   std::string(kRegistryRoot) + " " + Quoted(value) +
                       " is a key of Windows or of other programs, or one whose every sub-key is: the product's "
                       "version key below it would be theirs, and the uninstaller would delete it; " +
                       kRefusal + ". Use a key of the maker's own, such as Software\\Maker\\Product");
    return;
  }
  const std::string upper = UpperCaseAscii(value);
  // Matched on the upper-cased value, so "hklm\Software" and "Hkey_Local_Machine\Software" are
  // caught too.
  for (const char* root : {"HKEY_", "HKLM", "HKCU", "HKCR", "\\HKEY_"}) {
    if (StartsWith(upper, root)) {
      findings.Warning(file, entry.Line,
                       std::string(kRegistryRoot) + " " + Quoted(value) +
                           " names a registry root, but it is a key path that the setup uses below both "
                           "HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER; write it without the root, such as "
                           "Software\\Maker\\Product");
      return;
    }
  }
}

void CheckDefaultFolder(const std::string& file, const TIniEntry& entry, TFindingList& findings) {
  const std::string value(entry.Value);
  if (!IsValidFolderTemplate(value)) {
    const std::string directive = ForeignFolderDirective(value);
    findings.Error(file, entry.Line,
                   std::string(kDefaultFolder) + " " + Quoted(value) + " uses " + Quoted(directive) +
                       ", but only %d (the major version) and %% (a percent sign) may follow a \"%\": " +
                       kRefusal);
  }
  // This runs even after the template error, so one value can get both findings; a drive is
  // recognised by a ":" as the second character, as in "C:\Maker".
  if (StartsWith(value, "\\") || (value.size() >= 2 && value[1] == ':'))
    findings.Warning(file, entry.Line,
                     std::string(kDefaultFolder) + " " + Quoted(value) +
                         " is a folder below Program Files and is joined to it; it must not start with a drive or "
                         "\"\\\"");
}

// A key present with an empty value gives the empty text, not its default.
void CheckEmptyText(const std::string& file, const TIniFile& ini, const char* section, const char* key,
                    const char* shownDefault, TFindingList& findings) {
  const TIniEntry* entry = ini.FindKey(section, key);
  // A missing key is fine here; only a key present with nothing after "=" is warned about.
  if (entry != nullptr && entry->Value.empty())
    findings.Warning(file, entry->Line,
                     KeyReference(section, key) + " is empty, which replaces its default (" + shownDefault +
                         ") with nothing; leave the key out to keep the default");
}

}  // namespace

// Answers the first "%" pair other than %d and %%, or "%" alone when the text ends in one, or ""
// when every directive is valid. "%%" is skipped as a pair, so in "%%d" the d is plain text, and
// "Maker %v" gives "%v".
std::string ForeignFolderDirective(const std::string& folderTemplate) {
  for (size_t i = 0; i < folderTemplate.size(); ++i) {
    if (folderTemplate[i] != '%') continue;
    if (i + 1 >= folderTemplate.size()) return "%";
    const char directive = folderTemplate[i + 1];
    if (directive != 'd' && directive != '%') return folderTemplate.substr(i, 2);
    ++i;
  }
  return "";
}

// The product's entry in Windows' list of programs is named after it.
void CheckEntryName(const std::string& file, const TIniFile& ini, bool isBundle, TFindingList& findings) {
  const std::string name = ReadSettingText(ini, kSetup, kProductName);
  const std::string suffix = ReadSettingText(ini, kSetup, kProductSuffix);
  const TIniEntry* nameEntry = ini.FindKey(kSetup, kProductName);
  const int line = nameEntry != nullptr ? nameEntry->Line : SectionLine(ini);
  // Only a bundle is refused for empty names, and that error ends the check, skipping the
  // backslash test.
  if (isBundle && name.empty() && suffix.empty()) {
    findings.Error(file, line,
                   "a bundle setup names its entry in Windows' list of programs after " +
                       KeyReference(kSetup, kProductName) + " (and " + kProductSuffix +
                       "), and both are empty: the entry would be the list itself, which the uninstaller would "
                       "delete with every other program's entry; " + kRefusal + "; add " + kProductName + "=...");
    return;
  }
  // Each of the two keys that holds a backslash gets its own error.
  for (const char* key : {kProductName, kProductSuffix}) {
    const TIniEntry* entry = ini.FindKey(kSetup, key);
    if (entry != nullptr && entry->Value.find('\\') != std::string::npos)
      findings.Error(file, entry->Line,
                     KeyReference(kSetup, key) + " " + Quoted(entry->Value) +
                         " holds a \"\\\": the product's entry in Windows' list of programs would be a key below "
                         "another one; " + kRefusal);
  }
}

void CheckSetupSection(const std::string& file, const TIniFile& ini, TFindingList& findings) {
  if (const TIniEntry* root = RequireKey(file, ini, kRegistryRoot, "Software\\Maker\\Product", "", findings))
    CheckRegistryRoot(file, *root, findings);
  if (const TIniEntry* folder = RequireKey(file, ini, kDefaultFolder, "Maker\\Product %d", "", findings))
    CheckDefaultFolder(file, *folder, findings);
  const bool isBundle = ReadSettingFlag(ini, kSetup, kIsBundle);
  // The bundle root is required only for bundles, and its value is not checked further.
  if (isBundle) RequireKey(file, ini, kBundleRegistryRoot, "Software\\Maker", ", which a bundle setup needs", findings);
  CheckEntryName(file, ini, isBundle, findings);
  // The install description's shown default comes from the schema, while the [Complete] message's
  // default is written out here.
  CheckEmptyText(file, ini, kSetup, kInstallDescription, KeySchema(kSetup, kInstallDescription).DefaultText, findings);
  CheckEmptyText(file, ini, kComplete, kMessage, "the text that the product has been installed", findings);
}
