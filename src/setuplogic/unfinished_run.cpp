/*
 * Reads, writes and deletes the registry key below the product's version key that tracks an
 * unfinished run, and undoes such runs through their journals. Reads swallow registry errors, so a
 * missing or unreadable value reads as empty. NamedJournal keeps a path only when the journal's
 * product matches this setup's name, and Recover passes both the given path and that named one to
 * TRunJournal::Recover.
 */
#include "setuplogic/unfinished_run.h"

#include "common/errors.h"
#include "common/text.h"
#include "package/run_journal.h"
#include "setuplogic/setup_installer.h"

namespace unfinished_run {

namespace {

std::string ReadValue(TSetupInstaller& setup, const char* name) {
  try {
    if (auto key = setup.MachineServices().Reg.OpenKey(RegistryRoot::LocalMachine, KeyPath(setup), KeyAccess::Read,
                                                       false))
      return key->ReadString(name);
  } catch (const ERegistryException&) {
    // An unreadable name is none.
  }
  return std::string();
}

// Splits at '|' and drops empty pieces: "a||b|" gives "a" and "b", and an empty text gives none.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start < text.size()) {
    const size_t bar = text.find('|', start);
    const size_t end = bar == std::string::npos ? text.size() : bar;
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

std::string KeyPath(TSetupInstaller& setup) { return setup.ProductRegistryKey(setup.VersionKey) + "\\" + kKey; }

std::string NamedJournal(TSetupInstaller& setup) {
  const std::string path = ReadValue(setup, kJournalValue);
  if (path.empty()) return path;
  const std::optional<std::string> product = TRunJournal::ProductOf(setup.MachineServices().Files, path);
  return product && SameText(*product, setup.ProductName) ? path : std::string();
}

bool Recover(TSetupInstaller& setup, const std::string& journalPath) {
  Platform& machine = setup.MachineServices();
  bool complete = true;
  // An empty path is skipped, and a journal for which Recover gives no outcome leaves the result
  // as it is; complete stays true only while every outcome is Complete.
  for (const std::string& path : {journalPath, NamedJournal(setup)}) {
    if (path.empty()) continue;
    const WindowsView view = setup.IsX64() ? WindowsView::Native64 : WindowsView::Own;
    if (std::optional<TUndoOutcome> outcome = TRunJournal::Recover(machine, path, setup.ProductName, view))
      complete = complete && outcome->Complete;
  }
  return complete;
}

std::vector<std::string> LegacyFolders(TSetupInstaller& setup) { return Split(ReadValue(setup, kFoldersValue)); }

// Written through PlatformServices rather than MachineServices, with the key made when missing; a
// registry error is dropped.
void NameJournal(TSetupInstaller& setup, const std::string& journalPath) {
  try {
    if (auto key =
            setup.PlatformServices().Reg.OpenKey(RegistryRoot::LocalMachine, KeyPath(setup), KeyAccess::Full, true))
      key->WriteString(kJournalValue, journalPath);
  } catch (const ERegistryException&) {
    // The journal beside the uninstaller is found all the same.
  }
}

// Deleting the whole key removes the Journal and CreatedFolders values together.
void Forget(TSetupInstaller& setup) {
  setup.MachineServices().Reg.DeleteKey(RegistryRoot::LocalMachine, KeyPath(setup));
}

}  // namespace unfinished_run
