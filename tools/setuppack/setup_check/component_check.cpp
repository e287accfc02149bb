/*
 * Checks the [Components] section of a Setup.ini against the staging folder's top-level folders
 * and reports findings. CheckComponents gathers the [Folders] names and feeds each keyed component
 * entry to a TComponentChecker. The checker warns or errs about empty names and targets, system
 * targets, folder symbols and names with no matching folder, and collects the folder names that
 * entries install. Afterwards come the unused-folder warnings and CheckOptions' check of the
 * component options list.
 */
#include "setup_check/component_check.h"

#include <set>

#include "common/text.h"
#include "package/protected_places.h"
#include "packing/ansi_names.h"
#include "setup_check/nearest_name.h"
#include "setup_check/setup_symbols.h"
#include "setuplogic/setup_ini_schema.h"

using namespace setup_ini;

namespace {

// Names are compared with SameText, so a component "bin" matches a folder "Bin".
bool IsFolder(const std::vector<std::string>& folders, std::string_view name) {
  for (const std::string& folder : folders)
    if (SameText(folder, name)) return true;
  return false;
}

// Returns a hint to append to a finding, or an empty text when NearestName offers no suggestion.
std::string Nearest(const std::vector<std::string>& folders, std::string_view name) {
  const std::string suggestion = NearestName(name, folders);
  return suggestion.empty() ? "" : "; did you mean " + Quoted(suggestion) + "?";
}

class TComponentChecker {
 public:
  TComponentChecker(const std::string& file, const std::vector<std::string>& folders,
                    const std::vector<std::string>& customFolders,
                    const std::optional<std::vector<TCheckedBundleItem>>& bundleItems, TFindingList& findings)
      : file_(file), folders_(folders), customFolders_(customFolders), bundleItems_(bundleItems), findings_(findings) {}

  void CheckEntry(const TIniEntry& entry) {
    // An entry with no key installs nothing, so no further check applies to it.
    if (entry.Key.empty()) {
      findings_.Warning(file_, entry.Line, "the entry has no component name before \"=\"; the setup installs nothing for it");
      return;
    }
    if (entry.Value.empty())
      findings_.Warning(file_, entry.Line,
                        "the component " + Quoted(entry.Key) + " has no target folder; the setup skips it");
    else if (IsSystemTargetByName(std::string(entry.Value)))
      findings_.Error(file_, entry.Line,
                      "the component " + Quoted(entry.Key) + " goes to " + Quoted(entry.Value) +
                          ", a drive or a folder of Windows: it would replace the system's files and its uninstaller "
                          "remove them; the setup stops with \"Invalid configuration in Setup.ini\"");
    // The findings about the target above do not stop the checks on the key that follow.
    const std::vector<std::string> symbols = FolderSymbolsIn(entry.Key, customFolders_);
    if (!symbols.empty()) {
      findings_.Warning(file_, entry.Line,
                        "the component name " + Quoted(entry.Key) + " uses " + AnsiToUtf8(symbols[0]) +
                            ": a component name is a top-level folder of the package, and this one would depend on "
                            "the user's machine");
      // With this name unknown here, any folder might be the one it installs, so
      // CheckUnusedFolders must not warn.
      complete_ = false;
      return;
    }
    if (UsesItemSymbols(entry.Key)) {
      CheckItemName(entry);
      return;
    }
    // The folded name is recorded even when no such folder exists; only names of existing folders
    // keep CheckUnusedFolders quiet.
    used_.insert(UpperCaseAscii(std::string(entry.Key)));
    if (!IsFolder(folders_, entry.Key))
      findings_.Warning(file_, entry.Line,
                        "the component " + Quoted(entry.Key) +
                            " is no top-level folder of the staging folder, so the setup installs nothing for it" +
                            Nearest(folders_, entry.Key));
  }

  // Top-level folders that no entry installs are packed for nothing.
  void CheckUnusedFolders(int line) {
    if (!complete_) return;
    for (const std::string& folder : folders_)
      if (used_.count(UpperCaseAscii(folder)) == 0)
        findings_.Warning(file_, line,
                          "the top-level folder " + Quoted(folder) +
                              " is packed, but no " + SectionReference(kComponents) + " entry installs it");
  }

 private:
  // A $BundleItem name stands for one folder per item; a plain setup has
  // no items, and the symbol check reports that.
  void CheckItemName(const TIniEntry& entry) {
    // Without bundle items, nothing is expanded or recorded for this entry.
    if (!bundleItems_) return;
    for (const TCheckedBundleItem& item : *bundleItems_) {
      // Each bundle item gives its own folder name, which is checked and recorded like a plain
      // key.
      const std::string name = ExpandItemSymbols(entry.Key, item);
      used_.insert(UpperCaseAscii(name));
      if (!IsFolder(folders_, name))
        findings_.Warning(file_, entry.Line,
                          "the component " + Quoted(entry.Key) + " is " + Quoted(name) + " for the bundle item " +
                              Quoted(item.Name) +
                              ", which is no top-level folder of the staging folder, so the setup installs nothing "
                              "from it for that item" +
                              Nearest(folders_, name));
    }
  }

  // The checker holds only references, so every argument must outlive it.
  const std::string& file_;
  const std::vector<std::string>& folders_;
  const std::vector<std::string>& customFolders_;  // the names of [Folders]
  const std::optional<std::vector<TCheckedBundleItem>>& bundleItems_;
  TFindingList& findings_;
  // Names are folded with UpperCaseAscii so that lookups ignore ASCII letter case.
  std::set<std::string> used_;  // folded folder names that entries install
  bool complete_ = true;        // false once a name cannot be resolved here
};

// Each keyed option must have exactly kNoOverwriteOption as its value and a key equal, letter case
// included, to some component key. A component key that matches only when case is ignored is named
// as a hint, and the last such key wins.
void CheckOptions(const std::string& file, const TIniFile& ini, TFindingList& findings) {
  const std::span<const TIniEntry> components = ini.ReadList(kComponents);
  for (const TIniEntry& option : ini.ReadList(kComponentsOptions)) {
    if (!option.HasKey) continue;
    if (option.Value != kNoOverwriteOption)
      findings.Warning(file, option.Line,
                       "the option " + Quoted(option.Value) +
                           " has no effect: the only component option is " + kNoOverwriteOption + ", written exactly so");
    std::string caseVariant;
    bool exact = false;
    for (const TIniEntry& component : components) {
      if (!component.HasKey) continue;
      if (component.Key == option.Key) exact = true;
      else if (SameText(component.Key, option.Key)) caseVariant = component.Key;
    }
    if (!exact)
      findings.Warning(file, option.Line,
                       Quoted(option.Key) + " names no " + SectionReference(kComponents) +
                           " entry (options match a component name exactly, letter case included), so the option has "
                           "no effect" +
                           (caseVariant.empty() ? "" : "; " + SectionReference(kComponents) + " has " + Quoted(caseVariant)));
  }
}

}  // namespace

void CheckComponents(const std::string& file, const TIniFile& ini, const std::vector<std::string>& folders,
                     const std::optional<std::vector<TCheckedBundleItem>>& bundleItems, TFindingList& findings) {
  std::vector<std::string> customFolders;
  // Only keyed [Folders] entries name folder symbols that a component name could use.
  for (const TIniEntry& entry : ini.ReadList(kFolders))
    if (entry.HasKey) customFolders.emplace_back(entry.Key);
  TComponentChecker checker(file, folders, customFolders, bundleItems, findings);
  for (const TIniEntry& entry : ini.ReadList(kComponents))
    if (entry.HasKey) checker.CheckEntry(entry);
  const TIniSection* section = ini.FindSection(kComponents);
  checker.CheckUnusedFolders(section != nullptr ? section->Line : 0);
  // Options are checked whatever the component checks found.
  CheckOptions(file, ini, findings);
}
