/*
 * Checks the NAME=VALUE lists of Setup.ini: installed-file versions, custom folders and their
 * registry records, library calls, the two registry-setting lists and shortcuts. Each check walks
 * its section's keyed entries through ForEachKeyed and adds a warning at the entry's line.
 * CheckSettingLists runs the checks one after another.
 */
#include "setup_check/setting_lists_check.h"

#include "common/integer_text.h"
#include "common/text.h"
#include "packing/ansi_names.h"
#include "setuplogic/setup_ini_schema.h"

using namespace setup_ini;

namespace {

// The section's NAME=VALUE entries; the lines without "=" are the layout
// check's.
template <typename Check>
void ForEachKeyed(const TIniFile& ini, const char* section, Check check) {
  // HasKey alone does not promise a non-empty key or value; CheckCallLibraries and CheckFolders
  // test for that.
  for (const TIniEntry& entry : ini.ReadList(section))
    if (entry.HasKey) check(entry);
}

void CheckShortcutLocation(const std::string& file, const TIniEntry& entry, TFindingList& findings) {
  // An exact match passes. A match in another letter case gets its own warning, because the wizard
  // offers it but the setup does not create it. Anything else is ignored by the setup.
  if (entry.Key == kStartMenuLocation || entry.Key == kDesktopLocation) return;
  for (const char* location : {kStartMenuLocation, kDesktopLocation}) {
    if (SameText(entry.Key, location)) {
      findings.Warning(file, entry.Line,
                       Quoted(entry.Key) + " differs from " + location +
                           " only in letter case: the wizard offers the shortcut, but the setup creates it only for "
                           "the exact " + location);
      return;
    }
  }
  findings.Warning(file, entry.Line,
                   "the shortcut location " + Quoted(entry.Key) +
                       " is neither " + kStartMenuLocation + " nor " + kDesktopLocation + ", so the setup ignores the entry");
}

void CheckShortcuts(const std::string& file, const TIniFile& ini, TFindingList& findings) {
  ForEachKeyed(ini, kShortcuts, [&](const TIniEntry& entry) {
    CheckShortcutLocation(file, entry, findings);
    const size_t comma = entry.Value.find(',');
    // Without a comma, substr(0, npos) takes the whole value as the target and there is no title
    // to check; "App.exe, " gives an empty title after trimming and is warned about.
    const std::string target = Trim(entry.Value.substr(0, comma));
    if (target.empty())
      findings.Warning(file, entry.Line, "the shortcut has no target, so the setup creates none");
    if (comma == std::string::npos) return;
    const std::string title = Trim(entry.Value.substr(comma + 1));
    if (title.empty() || EndsWith(title, "\\")) {
      findings.Warning(file, entry.Line,
                       "the shortcut title after \",\" is empty or ends with \"\\\", so the link would be named "
                       "\".lnk\"; leave out the \",\" to name it after its target");
    } else if (title.find_first_of("/:*?\"<>|") != std::string::npos) {
      findings.Warning(file, entry.Line,
                       "the shortcut title " + Quoted(title) +
                           " holds a character that Windows forbids in file names (/ : * ? \" < > |), so the "
                           "link cannot be made");
    }
  });
}

// "#" followed by an integer asks for a number; anything else is a string.
void CheckRegistrySettings(const std::string& file, const TIniFile& ini, const char* section,
                           TFindingList& findings) {
  ForEachKeyed(ini, section, [&](const TIniEntry& entry) {
    int32_t value;
    // Values not starting with "#" are strings and always pass. A lone "#" fails because nothing
    // follows it, while "#16" or "#$10" pass when they parse as a 32-bit integer.
    if (entry.Value.empty() || entry.Value[0] != '#') return;
    if (entry.Value.size() > 1 && TryParseInteger(entry.Value.substr(1), value, HexPrefixes::DollarOnly)) return;
    findings.Warning(file, entry.Line,
                     Quoted(entry.Value) +
                         " is written as a string, not a number: after \"#\" the setup takes a decimal integer "
                         "(#16) or \"$\" and hexadecimal digits (#$10), fitting 32 bits");
  });
}

void CheckCallLibraries(const std::string& file, const TIniFile& ini, TFindingList& findings) {
  ForEachKeyed(ini, kCallLibraries, [&](const TIniEntry& entry) {
    // Both tests run, so an entry with neither a function nor a library gets two warnings.
    if (entry.Key.empty())
      findings.Warning(file, entry.Line, "the entry names no function before \"=\", so the setup calls nothing");
    if (entry.Value.empty())
      findings.Warning(file, entry.Line,
                       "the function " + Quoted(entry.Key) + " has no library after \"=\", so the setup calls nothing");
  });
}

// The major version is compared as text with the installed one's decimal text.
void CheckInstalledFiles(const std::string& file, const TIniFile& ini, TFindingList& findings) {
  ForEachKeyed(ini, kInstalledFiles, [&](const TIniEntry& entry) {
    const std::string_view major = entry.Key;
    // The key must be digits only, with no leading zero unless it is a single digit: "2" and "0"
    // pass, while "02", "2.1" and an empty key fail.
    const bool decimal = !major.empty() && major.find_first_not_of("0123456789") == std::string::npos &&
                         (major.size() == 1 || major[0] != '0');
    if (!decimal)
      findings.Warning(file, entry.Line,
                       Quoted(major) +
                           " is no major version as the setup writes it (such as 2): it is compared as text with the "
                           "installed major version, so this entry never applies");
  });
}

void CheckFolders(const std::string& file, const TIniFile& ini, TFindingList& findings) {
  ForEachKeyed(ini, kFolders, [&](const TIniEntry& entry) {
    if (entry.Key.empty()) findings.Warning(file, entry.Line, "the custom folder has no name before \"=\"");
  });
  ForEachKeyed(ini, kFoldersRegistry, [&](const TIniEntry& entry) {
    bool named = false;
    // Scans the whole custom folder list again for each registry record, matching names without
    // regard to letter case; named stays true once set.
    ForEachKeyed(ini, kFolders, [&](const TIniEntry& folder) { named = named || SameText(folder.Key, entry.Key); });
    if (!named)
      findings.Warning(file, entry.Line,
                       "no " + SectionReference(kFolders) + " entry is named " + Quoted(entry.Key) + ", so the setup never uses this record");
  });
}

}  // namespace

void CheckSettingLists(const std::string& file, const TIniFile& ini, TFindingList& findings) {
  CheckInstalledFiles(file, ini, findings);
  CheckFolders(file, ini, findings);
  CheckCallLibraries(file, ini, findings);
  CheckRegistrySettings(file, ini, kRegistrySettings, findings);
  CheckRegistrySettings(file, ini, kGlobalRegistrySettings, findings);
  CheckShortcuts(file, ini, findings);
}
