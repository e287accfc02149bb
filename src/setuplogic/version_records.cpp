// The records an installation leaves for the next setup and for the
// uninstaller: where it went, which version it was, the custom folders and
// the owner. A record that cannot be written is no reason to fail the run.
#include "common/errors.h"
#include "common/path.h"
#include "common/text.h"
#include "setuplogic/unfinished_run.h"
#include "setuplogic/setup_installer.h"

namespace {

// The key above a key path: "\Software\Maker" for "\Software\Maker\Tool".
std::string ParentKey(const std::string& keyPath) {
  const size_t last = keyPath.find_last_of('\\');
  return last == std::string::npos ? std::string() : keyPath.substr(0, last);
}

}  // namespace

void TSetupInstaller::RecordVersionKeys() {
  const std::string key = ProductRegistryKey(VersionKey);
  // The machine's version key is the product's when it is not there yet, or
  // when it holds the record of an earlier installation or the journal of an
  // unfinished run; a key of that name that something else made (another
  // program's "16.0", say) is left alone, and so is the user's key of that
  // name then.
  bool ours = true;
  try {
    if (auto machine = platform_.Reg.OpenKey(RegistryRoot::LocalMachine, key, KeyAccess::Read, false)) {
      ours = !machine->ReadString("VersionString").empty() || !machine->ReadString("Location").empty();
      for (const std::string& name : machine->SubKeyNames())
        if (SameText(name, unfinished_run::kKey)) ours = true;
    }
  } catch (const ERegistryException&) {
    ours = false;
  }
  for (const ::RegistryRoot root : {::RegistryRoot::CurrentUser, ::RegistryRoot::LocalMachine}) {
    const bool exists = platform_.Reg.OpenKey(root, key, KeyAccess::Read, false) != nullptr;
    if (exists && !ours) continue;
    // The maker's and the product's keys above it, where this run makes
    // them, go too once nothing else is left in them.
    engine_->RecordKeysToCreate(root, ParentKey(key));
    engine_->AddRegistryKey(root, key);
  }
}

void TSetupInstaller::WriteVersionRecord() {
  engine_->RecordKeysToCreate(RegistryRoot::LocalMachine, ProductRegistryKey(VersionKey));
  auto key = platform_.Reg.OpenKey(RegistryRoot::LocalMachine, ProductRegistryKey(VersionKey), KeyAccess::Full,
                                   true);
  if (!key) return;
  try {
    key->WriteString("Location", ProgramFolder);
    key->WriteString("VersionString", ProductVersion().VersionText());
  } catch (const ERegistryException&) {
    // The next setup then finds no earlier installation.
  }
}

void TSetupInstaller::WriteFolderRecords() {
  for (size_t i = 0; i < Folders.size(); ++i) {
    const std::string folder = ExpandPath(CustomFolderValue(i), nullptr);
    const TRegistryLocation location = CustomFolderRegistryLocation(i, VersionKey);
    engine_->RecordKeysToCreate(RegistryRoot::CurrentUser, location.KeyPath);
    auto key = platform_.Reg.OpenKey(RegistryRoot::CurrentUser, location.KeyPath, KeyAccess::Full, true);
    if (!key) continue;
    try {
      key->WriteString(location.ValueName, IncludeDelimiter(folder));
    } catch (const ERegistryException&) {
      // The next folder's record is written all the same.
    }
  }
}

void TSetupInstaller::WriteOwnerRecord() {
  if (PersonalizeOwner.empty()) return;
  const TRegistryLocation location = SplitRegistryPath(PersonalizeOwner, VersionKey, nullptr);
  engine_->RecordKeysToCreate(RegistryRoot::CurrentUser, location.KeyPath);
  auto key = platform_.Reg.OpenKey(RegistryRoot::CurrentUser, location.KeyPath, KeyAccess::Full, true);
  if (!key) return;
  try {
    key->WriteString(location.ValueName, OwnerName);
  } catch (const ERegistryException&) {
    // The next setup then proposes the Windows user name.
  }
}
