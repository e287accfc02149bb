/*
 * Finds each [CallLibraries] library among the packed files and warns when its PE machine type is
 * one the setup cannot load. FindLibrary maps the library path to a path inside a component's
 * top-level folder, using every [Components] entry whose target begins that path. FindBelow walks
 * that inner path, and MachineOf reads the machine type from the file on disk or from its
 * in-memory content.
 */
#include "setup_check/library_machine_check.h"

#include <memory>
#include <optional>

#include "common/text.h"
#include "host/host_file_stream.h"
#include "package/pe_machine.h"
#include "packing/ansi_names.h"
#include "setup_check/setup_symbols.h"
#include "setuplogic/setup_ini_schema.h"
#include "setuplogic/setup_installer.h"

using namespace setup_ini;

namespace {

const TPackageItem* FindEntry(const std::vector<TPackageItem>& level, std::string_view name, bool folder) {
  // The kind must match as well, so a file and a folder of the same name are not confused.
  for (const TPackageItem& item : level)
    if (item.IsFolder == folder && SameText(item.Name, name)) return &item;
  return nullptr;
}

// The file at a "\"-separated path below the folder, or nullptr.
const TPackageItem* FindBelow(const TPackageItem& folder, const std::string& path) {
  const TPackageItem* level = &folder;
  size_t start = 0;
  // Each segment before a backslash must be a folder, and the last segment names the file; for
  // example, "Bin\Init.dll" finds the folder "Bin" and then the file "Init.dll".
  for (size_t slash = path.find('\\'); slash != std::string::npos; slash = path.find('\\', start)) {
    level = FindEntry(level->Children, std::string_view(path).substr(start, slash - start), true);
    if (level == nullptr) return nullptr;
    start = slash + 1;
  }
  return FindEntry(level->Children, std::string_view(path).substr(start), false);
}

// The packed file that the library path as written names; see the header.
const TPackageItem* FindLibrary(const TIniFile& ini, const std::vector<TPackageItem>& topLevel,
                                const std::string& library) {
  const TPackageItem* found = nullptr;
  for (const TIniEntry& component : ini.ReadList(kComponents)) {
    if (!component.HasKey || UsesItemSymbols(component.Key)) continue;
    // Trailing backslashes are dropped next, so that the targets "$ProgramFolder\" and
    // "$ProgramFolder" match alike.
    std::string target(component.Value);
    while (EndsWith(target, "\\")) target.pop_back();
    // For the target "$ProgramFolder" (14 characters) and the library
    // "$ProgramFolder\Bin\Init.dll", library[14] is the backslash and the packed path is
    // "Bin\Init.dll". A library no longer than the target plus its backslash cannot name a file
    // below it.
    if (target.empty() || library.size() <= target.size() + 1 || library[target.size()] != '\\' ||
        !SameText(std::string_view(library).substr(0, target.size()), target))
      continue;
    std::string packed = library.substr(target.size() + 1);
    // ".VST3" is five characters long, so "X.vst3" becomes "X.dll".
    if (TSetupInstaller::IsVst3Destination(std::string(component.Value)) && EndsWith(UpperCaseAscii(packed), ".VST3"))
      packed.replace(packed.size() - 5, std::string::npos, ".dll");
    const TPackageItem* folder = FindEntry(topLevel, component.Key, true);
    // A later match replaces an earlier one, so the last entry that has the file wins.
    if (const TPackageItem* file = folder != nullptr ? FindBelow(*folder, packed) : nullptr) found = file;
  }
  return found;
}

// Only the headers are read, however large the library.
std::optional<uint16_t> MachineOf(const TPackageItem& file) {
  if (file.SourcePath.empty()) {
    TMemoryStream content(file.Content);
    return ReadPeMachine(content);
  }
  THostFileStream stream(file.SourcePath, THostFileStream::Mode::Read);
  return ReadPeMachine(stream);
}

}  // namespace

void CheckLibraryMachines(const std::string& file, const TIniFile& ini, const std::vector<TPackageItem>& topLevel,
                          TCheckedArchitecture architecture, TFindingList& findings) {
  for (const TIniEntry& entry : ini.ReadList(kCallLibraries)) {
    // Entries with empty values or $BundleItem names are skipped, as are libraries not found in
    // the package below.
    if (!entry.HasKey || entry.Value.empty() || UsesItemSymbols(entry.Value)) continue;
    const TPackageItem* library = FindLibrary(ini, topLevel, std::string(entry.Value));
    if (library == nullptr) continue;
    const std::optional<uint16_t> machine = MachineOf(*library);
    const std::string named = "the library " + Quoted(entry.Value);
    // An empty result means ReadPeMachine found no PE header.
    if (!machine) {
      findings.Warning(file, entry.Line,
                       named + " is no Windows library (it has no PE header), so the setup cannot load it and skips " +
                           Quoted(entry.Key) + " without a word");
    } else if (*machine == kPeMachineAmd64 && architecture == TCheckedArchitecture::X86) {
      findings.Warning(file, entry.Line,
                       named + " is a 64-bit " + PeMachineName(*machine) +
                           " library, which the 32-bit setup cannot load: it skips " + Quoted(entry.Key) +
                           " without a word; an x64 setup calls it through its 64-bit helper");
    } else if (*machine != kPeMachineI386 && *machine != kPeMachineAmd64) {
      findings.Warning(file, entry.Line,
                       named + " is built for " + PeMachineName(*machine) +
                           ", which the setup cannot load (it calls x86 libraries in its own process and, in an x64 "
                           "setup, x64 ones through its helper), so it skips " +
                           Quoted(entry.Key) + " without a word");
    }
  }
}
