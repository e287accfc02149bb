/*
 * Warns about plug-in binaries and VST 3 bundles that do not fit the setup's architecture. It
 * looks only at the staged folders of [Components] entries whose target holds a plug-in host's
 * folder symbol. CheckPluginMachines matches such entries to top-level folders by name.
 * TPluginWalk then recurses through each folder, sending *.vst3 folders to the bundle check and
 * files with a binary extension to the PE machine check. Every warning is placed at the component
 * entry's line, with the path below the component.
 */
#include "setup_check/plugin_machine_check.h"

#include <optional>

#include "common/text.h"
#include "host/host_file_stream.h"
#include "package/pe_machine.h"
#include "packing/ansi_names.h"
#include "setuplogic/setup_ini_schema.h"
#include "setuplogic/setup_symbols.h"

using namespace setup_ini;

namespace {

// The folder symbols of plug-in hosts, whose folders belong to hosts of the
// setup's architecture.
constexpr const char* kPluginFolderSymbols[] = {
    setup_symbol::kVstPluginFolder,       setup_symbol::kVst3PluginFolder, setup_symbol::kDigiPluginFolder,
    setup_symbol::kPhotoshopPluginFolder, setup_symbol::kClapPluginFolder, setup_symbol::kAaxPluginFolder,
};

constexpr const char* kBinaryExtensions[] = {".DLL", ".VST3", ".CLAP", ".AAXPLUGIN", ".8BF"};

bool IsBoundForAHost(std::string_view target) {
  // This is a case-insensitive substring test, so the symbol may stand anywhere in the target,
  // with other path parts around it.
  for (const char* symbol : kPluginFolderSymbols)
    if (UpperCaseAscii(std::string(target)).find(UpperCaseAscii(symbol)) != std::string::npos) return true;
  return false;
}

bool IsBinaryName(const std::string& name) {
  const std::string upper = UpperCaseAscii(name);
  for (const char* extension : kBinaryExtensions)
    if (EndsWith(upper, extension)) return true;
  return false;
}

// Reads the PE header from the item's in-memory bytes when it has no source path, and otherwise by
// opening the source file for reading; it answers whatever ReadPeMachine gives.
std::optional<uint16_t> MachineOf(const TPackageItem& file) {
  if (file.SourcePath.empty()) {
    TMemoryStream content(file.Content);
    return ReadPeMachine(content);
  }
  THostFileStream stream(file.SourcePath, THostFileStream::Mode::Read);
  return ReadPeMachine(stream);
}

// Only folders count, matched by name without regard to letter case; the first match wins.
const TPackageItem* Child(const TPackageItem& folder, std::string_view name) {
  for (const TPackageItem& child : folder.Children)
    if (child.IsFolder && SameText(child.Name, name)) return &child;
  return nullptr;
}

struct TPluginWalk {
  // The fields are references, so a walk must not outlive the file name, entry and list it was
  // built with; CheckPluginMachines builds each walk as a temporary.
  const std::string& File;
  const TIniEntry& Entry;
  TCheckedArchitecture Architecture;
  TFindingList& Findings;

  void Folder(const TPackageItem& folder, const std::string& path) {
    for (const TPackageItem& item : folder.Children) {
      const std::string itemPath = path.empty() ? item.Name : path + "\\" + item.Name;
      if (item.IsFolder) {
        // A bundle is checked for its Contents folder and is still walked, so the binaries inside
        // it get the machine check too.
        if (EndsWith(UpperCaseAscii(item.Name), ".VST3")) Bundle(item, itemPath);
        Folder(item, itemPath);
      } else if (IsBinaryName(item.Name)) {
        Binary(item, itemPath);
      }
    }
  }

  void Bundle(const TPackageItem& bundle, const std::string& path) {
    const char* binaries = Architecture == TCheckedArchitecture::X64 ? "x86_64-win" : "x86-win";
    const TPackageItem* contents = Child(bundle, "Contents");
    // Passes only when Contents holds the architecture's folder, both names matched without regard
    // to case.
    if (contents != nullptr && Child(*contents, binaries) != nullptr) return;
    Findings.Warning(File, Entry.Line,
                     "the VST 3 bundle " + Quoted(AnsiToUtf8(Entry.Key) + "\\" + AnsiToUtf8(path)) +
                         " has no Contents\\" + binaries + " folder, where " +
                         (Architecture == TCheckedArchitecture::X64 ? "64" : "32") + "-bit hosts look for its binary");
  }

  void Binary(const TPackageItem& item, const std::string& path) {
    const std::optional<uint16_t> machine = MachineOf(item);
    if (!machine) return;  // no Windows binary: a host ignores it, and so does the check
    const uint16_t wanted = Architecture == TCheckedArchitecture::X64 ? kPeMachineAmd64 : kPeMachineI386;
    if (*machine == wanted) return;
    const bool x64 = Architecture == TCheckedArchitecture::X64;
    // The hint to add Architecture=x64 appears only for an AMD64 binary, which reaches this point
    // only in an x86 setup, since in an x64 one it matches.
    Findings.Warning(File, Entry.Line,
                     "the plug-in " + Quoted(AnsiToUtf8(Entry.Key) + "\\" + AnsiToUtf8(path)) + " is built for " +
                         PeMachineName(*machine) + ", but an " + (x64 ? "x64" : "x86") + " setup installs into the " +
                         (x64 ? "64" : "32") + "-bit hosts' folders, and they load " + PeMachineName(wanted) +
                         " plug-ins only" +
                         (*machine == kPeMachineAmd64 ? "; add Architecture=x64 to [Setup] for 64-bit hosts" : ""));
  }
};

}  // namespace

void CheckPluginMachines(const std::string& file, const TIniFile& ini, const std::vector<TPackageItem>& topLevel,
                         TCheckedArchitecture architecture, TFindingList& findings) {
  for (const TIniEntry& entry : ini.ReadList(kComponents)) {
    if (!entry.HasKey || !IsBoundForAHost(entry.Value)) continue;
    for (const TPackageItem& folder : topLevel) {
      // Every top-level folder whose name is the entry's key, in any letter case, is walked.
      if (!folder.IsFolder || !SameText(folder.Name, entry.Key)) continue;
      TPluginWalk{file, entry, architecture, findings}.Folder(folder, "");
    }
  }
}
