#include "setuplogic/library_calls.h"

#include <optional>

#include "common/errors.h"
#include "package/pe_machine.h"
#include "setuplogic/messages.h"
#include "setuplogic/setup_installer.h"

namespace {

// nullopt for a file that cannot be read or is no image: the loader has its
// say on it, as it always had.
std::optional<uint16_t> LibraryMachine(FileSystem& files, const std::string& path) {
  try {
    const std::unique_ptr<TStream> stream = files.OpenRead(path);
    return ReadPeMachine(*stream);
  } catch (const Exception&) {
    return std::nullopt;
  }
}

// Whether the helper called the function, found no library or no function,
// the step goes on, as for a library called in-process.
void CallInHelper(Libraries& libraries, const std::string& path, const std::string& name) {
  try {
    libraries.CallIn64BitHelper(path, name);
  } catch (const Exception& failure) {
    throw EOSError(FormatMessageText(message::kLibraryHelperFailed, path) + "\r" + failure.Message());
  }
}

}  // namespace

void CallLibraryFunctions(TSetupInstaller& setup, TLibraryCallMode mode) {
  Platform& platform = setup.PlatformServices();
  for (const TListEntry& call : setup.CallLibraries) {
    const std::string path = setup.ExpandPath(call.Value, nullptr);
    if (path.empty()) continue;  // a library of a declined plug-in
    if (mode.Native64 && LibraryMachine(platform.Files, path) == kPeMachineAmd64) {
      CallInHelper(platform.Libs, path, call.Name);
      continue;
    }
    auto library = platform.Libs.Load(path);
    if (library) library->CallExport(call.Name);
  }
}
