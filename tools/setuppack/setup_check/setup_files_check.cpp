/*
 * Runs every check of a staging folder's setup files and gathers their findings in one list.
 * Setup.ini is read once into a TIniFile that all the Setup.ini checks share. The bundle items and
 * top-level folder names feed the component check, and the architecture read from [Setup] feeds
 * both machine checks. The licence and side image are checked even without Setup.ini, and the
 * findings are then sorted by file and line.
 */
#include "setup_check/setup_files_check.h"

#include <algorithm>
#include <optional>

#include "common/text.h"
#include "packing/ansi_names.h"
#include "packing/staging_tree.h"
#include "setup_check/bundle_info_check.h"
#include "setup_check/component_check.h"
#include "setup_check/library_machine_check.h"
#include "setup_check/plugin_machine_check.h"
#include "setup_check/setting_lists_check.h"
#include "setup_check/setup_ini_layout_check.h"
#include "setup_check/setup_section_check.h"
#include "setup_check/side_image_check.h"
#include "setup_check/symbol_check.h"
#include "setup_check/text_file_check.h"
#include "setuplogic/setup_ini_schema.h"

using namespace setup_ini;

namespace {

// Only files count, matched without regard to letter case; the first match wins.
const TPackageItem* FindFile(const std::vector<TPackageItem>& topLevel, const char* name) {
  for (const TPackageItem& item : topLevel)
    if (!item.IsFolder && SameText(item.Name, name)) return &item;
  return nullptr;
}

// The file's name as staged, or the name the setup looks for.
std::string ShownName(const TPackageItem* item, const char* name) {
  // Each call in this file passes an item already found, so the fallback name is not used here.
  return item != nullptr ? AnsiToUtf8(item->Name) : name;
}

// Answers an empty optional when the setup is no bundle, an empty list when BundleInfo.ini is
// missing (after reporting the error), and otherwise the items read from the file.
std::optional<std::vector<TCheckedBundleItem>> CheckBundle(const std::vector<TPackageItem>& topLevel, bool isBundle,
                                                           TFindingList& findings) {
  const TPackageItem* info = FindFile(topLevel, "BundleInfo.ini");
  if (!isBundle) {
    if (info != nullptr)
      findings.Warning(ShownName(info, ""), 0,
                       "the setup reads BundleInfo.ini only for a bundle, and " + KeyReference(kSetup, kIsBundle) +
                           " is off, so it ignores the file");
    return std::nullopt;
  }
  if (info == nullptr) {
    findings.Error("BundleInfo.ini", 0,
                   "a bundle setup (" + KeyReference(kSetup, kIsBundle) +
                       " is on) reads its items from BundleInfo.ini, and the staging folder has none: the setup stops "
                       "with an error");
    return std::vector<TCheckedBundleItem>{};
  }
  // The text is checked for NUL bytes before its lines are split and read as bundle items.
  const std::string text = ReadFileText(*info);
  CheckNulBytes(ShownName(info, ""), text, findings);
  return CheckBundleInfo(ShownName(info, ""), SplitLines(text), findings);
}

void CheckLicence(const std::vector<TPackageItem>& topLevel, TFindingList& findings) {
  const TPackageItem* licence = FindFile(topLevel, "Setup.lic");
  if (licence == nullptr) {
    findings.Error("Setup.lic", 0,
                   "the staging folder has no Setup.lic: the setup shows this licence text and stops with an error "
                   "without it (unless a Setup.lic lies beside it)");
    return;
  }
  CheckLicenceText(ShownName(licence, ""), ReadFileText(*licence), findings);
}

void CheckImage(const std::vector<TPackageItem>& topLevel, TFindingList& findings) {
  const TPackageItem* image = FindFile(topLevel, "Setup.jpg");
  if (image == nullptr) {
    findings.Warning("Setup.jpg", 0,
                     "the staging folder has no Setup.jpg: the setup looks for its side image beside itself and, "
                     "without it, shows an empty frame where the picture goes");
    return;
  }
  const std::string bytes = ReadFileText(*image);
  CheckSideImage(ShownName(image, ""), std::vector<uint8_t>(bytes.begin(), bytes.end()), findings);
}

}  // namespace

std::vector<TSetupFinding> CheckSetupFiles(const std::vector<TPackageItem>& topLevel) {
  TFindingList findings;
  const TPackageItem* setupIni = FindFile(topLevel, "Setup.ini");
  if (setupIni == nullptr) {
    findings.Error("Setup.ini", 0, "the staging folder has no Setup.ini at its top level; the setup cannot start without it");
  } else {
    const std::string file = ShownName(setupIni, "");
    const TIniFile ini(ReadFileText(*setupIni));
    CheckIniLayout(file, ini, findings);
    CheckSetupSection(file, ini, findings);
    const bool isBundle = ReadSettingFlag(ini, kSetup, kIsBundle);
    const std::optional<std::vector<TCheckedBundleItem>> items = CheckBundle(topLevel, isBundle, findings);
    std::vector<std::string> folders;
    for (const TPackageItem& item : topLevel)
      if (item.IsFolder) folders.push_back(item.Name);
    CheckComponents(file, ini, folders, items, findings);
    CheckSettingLists(file, ini, findings);
    // The setup's architecture, which decides whether a 64-bit library can
    // be called.
    const char* choice = MatchingChoice(KeySchema(kSetup, kArchitecture), ReadSettingText(ini, kSetup, kArchitecture));
    // An absent or unmatched Architecture value counts as x86.
    const TCheckedArchitecture architecture = choice != nullptr && std::string_view(choice) == kArchitectureX64
                                                  ? TCheckedArchitecture::X64
                                                  : TCheckedArchitecture::X86;
    CheckLibraryMachines(file, ini, topLevel, architecture, findings);
    CheckPluginMachines(file, ini, topLevel, architecture, findings);
    CheckSymbols(file, ini, isBundle, findings);
  }
  // These run whether or not Setup.ini exists, since their files are looked up at the top level on
  // their own.
  CheckLicence(topLevel, findings);
  CheckImage(topLevel, findings);

  std::vector<TSetupFinding> sorted = findings.TakeItems();
  // The sort is stable, so findings of one file and line keep the order in which the checks made
  // them. File names compare byte by byte, so letter case counts.
  std::stable_sort(sorted.begin(), sorted.end(), [](const TSetupFinding& a, const TSetupFinding& b) {
    return a.File != b.File ? a.File < b.File : a.Line < b.Line;
  });
  return sorted;
}
