// The folders and registry keys an installation run makes, kept in the
// registry while the run goes on. The uninstall record that lists them is
// written only at the end; a run that is ended midway (a crash, a power cut,
// the task manager) leaves them behind, and the next run finds them there
// already and would take them for the user's. The journal tells that run
// which of them a setup made, so that its uninstaller removes them too.
//
// The journal's items are earlier items like those of the product's earlier
// uninstaller (see earlier_items.h): both reach the new record by the same
// rules, the uninstaller's first, then the unfinished run's.
#pragma once

#include <string>
#include <vector>

class TSetupInstaller;

class TRunJournal {
 public:
  // Hands the items of an earlier, unfinished run to the engine as earlier
  // items, and journals them with every folder and key item this run has
  // recorded and records from now on.
  explicit TRunJournal(TSetupInstaller& setup);
  ~TRunJournal();
  TRunJournal(const TRunJournal&) = delete;
  TRunJournal& operator=(const TRunJournal&) = delete;

  // The run is complete and its record written: the journal goes.
  void Complete();

  // The items an unfinished run of this product version journalled.
  static std::vector<std::string> JournalledItems(TSetupInstaller& setup);

  // Below the version key in HKEY_LOCAL_MACHINE, which the uninstaller
  // removes as a whole.
  static constexpr const char* kKey = "Unfinished Setup";
  static constexpr const char* kValue = "Items";
  // What setups before this one journalled: the folders alone.
  static constexpr const char* kFoldersValue = "CreatedFolders";

 private:
  void Add(const std::string& item);
  void Write();

  TSetupInstaller& setup_;
  std::string keyPath_;
  std::string items_;  // "|"-separated: no path or key holds that character
};
