// The installation run: free space, components per bundle item and for the
// product, library calls, records and settings, shortcuts, and last the
// uninstaller with its record and its entry in the list of programs.
#include <set>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "common/path.h"
#include "common/text.h"
#include "package/protected_places.h"
#include "package/run_journal.h"
#include "package/uninstaller_files.h"
#include "setuplogic/copy_progress.h"
#include "setuplogic/free_space.h"
#include "setuplogic/library_calls.h"
#include "setuplogic/messages.h"
#include "setuplogic/registry_settings.h"
#include "setuplogic/setup_installer.h"
#include "setuplogic/setup_shortcuts.h"
#include "setuplogic/unfinished_run.h"

namespace {

// Sets the engine's switches for one extraction and puts them back however
// the extraction ends.
class TExtractionSwitches {
 public:
  TExtractionSwitches(TInstaller& engine, bool overwrite, bool vst3) : engine_(engine) {
    engine_.Overwrite = overwrite;
    if (vst3) engine_.OnExtractFile = [](TInstaller&, std::string& path) { TSetupInstaller::RenameVst3File(path); };
    else engine_.OnExtractFile = nullptr;
  }
  ~TExtractionSwitches() {
    engine_.Overwrite = true;
    engine_.OnExtractFile = nullptr;
  }
  TExtractionSwitches(const TExtractionSwitches&) = delete;
  TExtractionSwitches& operator=(const TExtractionSwitches&) = delete;

 private:
  TInstaller& engine_;
};

// One of the engine's hooks, set for as long as this lives and taken away
// however the step ends.
template <typename THook>
class TScopedHook {
 public:
  TScopedHook(THook& slot, THook hook) : slot_(slot) { slot_ = std::move(hook); }
  ~TScopedHook() { slot_ = nullptr; }
  TScopedHook(const TScopedHook&) = delete;
  TScopedHook& operator=(const TScopedHook&) = delete;

 private:
  THook& slot_;
};

// A file that another program holds open is not the end of the
// installation: the user is asked to close that program and try again.
TInstaller::FileInUseHook FileInUseQuestion(Dialogs& boxes) {
  return [&boxes](const std::string& path) {
    return boxes.Show(MessageKind::RetryConfirmation, FormatMessageText(message::kFileInUse, path)) ==
           DialogAnswer::Retry;
  };
}

// The [Components] entries of one pass: for the item (nullptr: the final
// pass), each with its package folder and target expanded. Entries whose
// folder or target expands to nothing (a declined plug-in, $BundleItem in
// the final pass) are left out.
struct TPassComponent {
  const TListEntry* Entry;
  std::string Folder, Target;
};

std::vector<TPassComponent> PassComponents(TSetupInstaller& setup, const TSetupBundleItem* item) {
  std::vector<TPassComponent> pass;
  for (const TListEntry& component : setup.Components) {
    TPassComponent expanded{&component, setup.ExpandPath(component.Name, item), setup.ExpandPath(component.Value, item)};
    if (!expanded.Folder.empty() && !expanded.Target.empty()) pass.push_back(std::move(expanded));
  }
  return pass;
}

// Nothing goes into a drive root or a folder of Windows, whatever the
// settings and the user's folders say: the run would replace the system's
// files and its uninstaller take them away. Checked before anything is
// written.
void CheckTargets(TSetupInstaller& setup, const std::vector<const TSetupBundleItem*>& items) {
  const TProtectedFolders folders(setup.PlatformServices());
  const auto check = [&](const TSetupBundleItem* item) {
    for (const TPassComponent& component : PassComponents(setup, item))
      if (folders.IsSystemTarget(component.Target))
        throw ESetupError(FormatMessageText(message::kSystemFolderTarget, component.Target));
  };
  for (const TSetupBundleItem* item : items) check(item);
  check(nullptr);
}

// What the run writes, on every volume it writes to: the components of each
// pass (a component that goes to the same folder in several passes once),
// every file in whole clusters, and on the program folder's volume the
// uninstaller with its record and the journal. A target on no volume of its
// own (a declined plug-in's empty folder leaves "\Sub") counts on the
// program folder's.
void CheckSpace(TSetupInstaller& setup, const std::vector<const TSetupBundleItem*>& items,
                const std::string& programFolder) {
  TInstaller& engine = setup.Engine();
  TSpaceNeeds needs(setup.PlatformServices().Files);
  std::set<std::string> counted;
  uint64_t entries = 0;
  const auto count = [&](const TSetupBundleItem* item) {
    for (const TPassComponent& component : PassComponents(setup, item)) {
      if (!counted.insert(UpperCaseAscii(component.Folder + "|" + component.Target)).second) continue;
      const std::string volume = VolumeRoot(component.Target).empty() ? programFolder : component.Target;
      const TInstaller::TFootprint footprint = engine.ComponentFootprint(component.Folder, needs.ClusterSizeOf(volume));
      needs.Add(volume, footprint.Bytes);
      entries += footprint.Entries;
    }
  };
  for (const TSetupBundleItem* item : items) count(item);
  count(nullptr);
  // A line of the record and a few of the journal for each file and folder.
  constexpr uint64_t kRecordedBytesPerEntry = 1024;
  const uint64_t cluster = needs.ClusterSizeOf(programFolder);
  const uint64_t uninstaller = engine.UninstallerImageSize() + entries * kRecordedBytesPerEntry;
  needs.Add(programFolder, (uninstaller + cluster - 1) / cluster * cluster);
  setup.RequiredSpace = needs.On(programFolder);
  needs.Check();
}

void InstallComponents(TSetupInstaller& setup, const TSetupBundleItem* item, IInstallProgress& progress, int from,
                       int to) {
  TInstaller& engine = setup.Engine();
  const std::vector<TPassComponent> pass = PassComponents(setup, item);
  uint64_t total = 0;
  for (const TPassComponent& component : pass) {
    const int64_t size = engine.GetComponentSize(component.Folder);
    if (size > 0) total += static_cast<uint64_t>(size);
  }
  TCopyProgress copy(progress, from, to, total);
  const TScopedHook<TInstaller::BytesWrittenHook> report(engine.OnBytesWritten,
                                                        [&copy](uint64_t bytes) { copy.Written(bytes); });
  for (const TPassComponent& component : pass) {
    TExtractionSwitches switches(engine, !setup.IsNoOverwrite(component.Entry->Name),
                                 TSetupInstaller::IsVst3Destination(component.Entry->Value));
    engine.ExtractComponent(component.Folder, component.Target, item != nullptr ? item->FileDate : 0);
  }
}

std::vector<const TSetupBundleItem*> SelectedItems(const TSetupInstaller& setup) {
  std::vector<const TSetupBundleItem*> items;
  if (!setup.IsBundle) return items;
  for (const auto& item : setup.BundleItemList)
    if (item->Selected) items.push_back(item.get());
  return items;
}

void WriteAllRegistrySettings(TSetupInstaller& setup, const TSetupBundleItem* item) {
  WriteRegistrySettings(setup, setup.RegistrySettings, RegistryRoot::CurrentUser, item);
  WriteRegistrySettings(setup, setup.GlobalRegistrySettings, RegistryRoot::LocalMachine, item);
}

}  // namespace

void TSetupInstaller::Install(IInstallProgress& progress) {
  const TScopedHook<TInstaller::FileInUseHook> fileInUse(engine_->OnFileInUse, FileInUseQuestion(platform_.Boxes));
  // The wizard hands over the program folder with its trailing backslash;
  // one without it must not turn into "...\ProductUninst.exe".
  const std::string programFolder = IncludeDelimiter(ProgramFolder);
  progress.SetProgress(0);
  progress.SetStatusText(message::kStatusPreparing);

  // A run of this product that was ended midway is undone first: this run
  // then installs over the machine as it was, an earlier version whole.
  unfinished_run::Recover(*this, JournalPathFor(ChooseUninstaller(platform_.Files, programFolder, ProductName).Path));
  // Looked at before anything is written: the product's earlier uninstaller
  // in this folder, whose items the new record carries forward, and whose
  // version keys are the product's to remove.
  const TUninstallerFile uninstaller = ChooseUninstaller(platform_.Files, programFolder, ProductName);
  if (uninstaller.IsOfProduct(ProductName)) engine_->EarlierItems = uninstaller.Record->Items;
  for (const std::string& folder : unfinished_run::LegacyFolders(*this))
    engine_->EarlierItems.push_back(UninstallItem(UninstallKind::Folder, folder));

  const std::vector<const TSetupBundleItem*> items = SelectedItems(*this);
  CheckSpace(*this, items, programFolder);
  CheckTargets(*this, items);

  // Nothing has been written so far. From here on every change is
  // journalled before it is made, and undone should the run fail.
  RecordVersionKeys();
  TRunJournal& journal = Journal();
  journal.Begin(ProductName, IsX64() ? WindowsView::Native64 : WindowsView::Own);
  RunUndone = true;
  try {
    RunSteps(progress, programFolder, uninstaller.Path);
    journal.Commit();
  } catch (...) {
    RunUndone = journal.Rollback().Complete;
    throw;
  }
  unfinished_run::Forget(*this);
}

void TSetupInstaller::RunSteps(IInstallProgress& progress, const std::string& programFolder,
                               const std::string& uninstallerPath) {
  // The program folder is made first: the journal lives in it, beside the
  // uninstaller it will make way for. A product whose components all go
  // elsewhere (plug-ins only) needs it all the same, for its uninstaller.
  if (!platform_.Files.FolderExists(programFolder)) engine_->ForceFolder(programFolder);
  const std::string journalPath = JournalPathFor(uninstallerPath);
  Journal().Open(journalPath);
  unfinished_run::NameJournal(*this, journalPath);

  const std::vector<const TSetupBundleItem*> items = SelectedItems(*this);
  progress.SetProgress(25);
  progress.SetStatusText(message::kStatusCopying);
  const int from = 25;
  const int to = CallLibraries.empty() ? 75 : 50;
  const int count = static_cast<int>(items.size());
  // Each item copies from its milestone to the next; the final pass copies
  // over the whole range when there are no items and at its end otherwise.
  const auto itemStart = [&](int k) { return from + (k * (to - from)) / count; };
  for (int k = 0; k < count; ++k) {
    progress.SetProgress(itemStart(k));
    InstallComponents(*this, items[static_cast<size_t>(k)], progress, itemStart(k), k + 1 < count ? itemStart(k + 1) : to);
    Journal().Checkpoint();
  }
  InstallComponents(*this, nullptr, progress, count == 0 ? from : to, to);
  Journal().Checkpoint();

  if (!CallLibraries.empty()) {
    progress.SetProgress(50);
    progress.SetStatusText(message::kStatusInitializing);
    CallLibraryFunctions(*this, LibraryCalls);
  }

  progress.SetProgress(75);
  progress.SetStatusText(message::kStatusSettings);
  WriteVersionRecord();
  WriteFolderRecords();
  WriteOwnerRecord();
  for (const TSetupBundleItem* item : items) WriteAllRegistrySettings(*this, item);
  WriteAllRegistrySettings(*this, nullptr);
  progress.SetProgress(100);

  CreateShortcuts(*this);

  TUninstallEntryDetails details;
  details.DisplayVersion = ProductVersion().VersionText();
  details.InstallLocation = programFolder;
  const std::string product = ProductPath();
  details.DisplayIcon = product.empty() ? uninstallerPath : product;
  details.Publisher = Publisher;
  engine_->RegisterUninstaller(uninstallerPath, FullProductName(), FullProductName(),
                               reinterpret_cast<const uint8_t*>(ProductName.data()), ProductName.size(), details);
}
