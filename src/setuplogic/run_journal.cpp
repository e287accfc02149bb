/*
 * Keeps a registry journal of the folder and key items an installation run records, so that the
 * next run can find them if this one is cut short. The constructor reads any journal an unfinished
 * run left, gives those items to the engine as earlier items and carries them into its own list.
 * It then adds the journalled items already recorded and hooks the engine's OnItemRecorded, so
 * each later item is appended and the whole "|"-joined list is rewritten. Complete unhooks and
 * deletes the key; the destructor unhooks too, since the hook captures this.
 */
#include "setuplogic/run_journal.h"

#include "common/errors.h"
#include "common/text.h"
#include "package/uninstall_items.h"
#include "setuplogic/setup_installer.h"

namespace {

// Empty parts are dropped, so "A||B|" gives A and B, and the trailing bar that Write leaves never
// yields an empty item.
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

// Files are many and the next run finds them by the folders they are in;
// a folder that existed is found existing again.
bool IsJournalled(const std::string& item) { return !item.empty() && item[0] != 'F' && item[0] != 'E'; }

}  // namespace

std::vector<std::string> TRunJournal::JournalledItems(TSetupInstaller& setup) {
  std::vector<std::string> items;
  try {
    if (auto key = setup.PlatformServices().Reg.OpenKey(
            RegistryRoot::LocalMachine, setup.ProductRegistryKey(setup.VersionKey) + "\\" + kKey, KeyAccess::Read,
            false)) {
      for (const std::string& folder : Split(key->ReadString(kFoldersValue)))
        items.push_back(UninstallItem(UninstallKind::Folder, folder));
      for (std::string& item : Split(key->ReadString(kValue))) items.push_back(std::move(item));
    }
  } catch (const ERegistryException&) {
    // An unreadable journal is none.
  }
  return items;
}

TRunJournal::TRunJournal(TSetupInstaller& setup)
    : setup_(setup), keyPath_(setup.ProductRegistryKey(setup.VersionKey) + "\\" + kKey) {
  TInstaller& engine = setup_.Engine();
  for (const std::string& item : JournalledItems(setup_)) {
    engine.EarlierItems.push_back(item);
    items_ += item + "|";
  }
  for (const std::string& item : engine.UninstallItems)
    if (IsJournalled(item)) items_ += item + "|";
  engine.OnItemRecorded = [this](const std::string& item) { Add(item); };
  Write();
}

TRunJournal::~TRunJournal() { setup_.Engine().OnItemRecorded = nullptr; }

void TRunJournal::Add(const std::string& item) {
  if (!IsJournalled(item)) return;
  items_ += item + "|";
  Write();
}

void TRunJournal::Write() {
  try {
    if (auto key = setup_.PlatformServices().Reg.OpenKey(RegistryRoot::LocalMachine, keyPath_, KeyAccess::Full, true))
      key->WriteString(kValue, items_);
  } catch (const ERegistryException&) {
    // Without a journal the run goes on as it would have.
  }
}

void TRunJournal::Complete() {
  // Unhooked before the key goes, so that an item recorded later cannot recreate the key through
  // Write.
  setup_.Engine().OnItemRecorded = nullptr;
  setup_.PlatformServices().Reg.DeleteKey(RegistryRoot::LocalMachine, keyPath_);
}
