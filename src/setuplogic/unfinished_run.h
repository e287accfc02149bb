// What a run of this product that did not finish left, and how the next one
// deals with it. A run keeps its journal beside the uninstaller it is about
// to write (Uninst.journal), and names that file in the registry, below the
// version key, so that it is found however the next run is started:
//
//   HKEY_LOCAL_MACHINE  RegistryRoot\VERSIONKEY\Unfinished Setup
//                       "Journal" = the journal's path
//
// The next run undoes such a run before it starts (the product's uninstaller
// does too), so that it installs over the machine as it was.
//
// Setups before this one kept only the folders they made, in the value
// "CreatedFolders" of the same key; the next run takes those as made by it.
#pragma once

#include <string>
#include <vector>

class TSetupInstaller;

namespace unfinished_run {

inline constexpr const char* kKey = "Unfinished Setup";
inline constexpr const char* kJournalValue = "Journal";
inline constexpr const char* kFoldersValue = "CreatedFolders";

// The key below the product's version key.
std::string KeyPath(TSetupInstaller& setup);

// The journal the registry names, when it is this product's and still there;
// empty otherwise.
std::string NamedJournal(TSetupInstaller& setup);

// Undoes the unfinished runs whose journals lie at journalPath or where the
// registry names one; true when nothing of them is left to undo.
bool Recover(TSetupInstaller& setup, const std::string& journalPath);

// The folders an unfinished run of a setup before this one made.
std::vector<std::string> LegacyFolders(TSetupInstaller& setup);

// Names the journal of the run now beginning, through the run's registry (so
// that undoing the run takes the name away too).
void NameJournal(TSetupInstaller& setup, const std::string& journalPath);

// The run is complete: its name for the journal, and what earlier setups
// journalled, go.
void Forget(TSetupInstaller& setup);

}  // namespace unfinished_run
