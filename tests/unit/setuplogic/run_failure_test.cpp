// A run that fails leaves the machine as it was before it, whatever fails
// and wherever; a run that is ended midway is undone by the next run, or by
// the uninstaller of what was there before, and nothing of it is left.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/text.h"
#include "test_machine.h"

namespace {

constexpr const char* kFolder = "C:\\Program Files\\Maker\\Tool\\";
constexpr const char* kVstFolder = "C:\\VstPlugins";

// A program with a library it calls and a VST plug-in beside another
// vendor's; the upgrade ships one file less, and more files and a folder.
const std::string kExtras =
    "Vst=$VstPluginFolder\r\n[CallLibraries]\r\nInit=$ProgramFolder\\Init.dll\r\n";
const TProduct kTool200{"Tool", "2.00", {"Tool.exe", "Init.dll", "Old.dll", "Docs/Manual.txt"}, kExtras,
                        {TPackageItem::Folder("Vst", {TPackageItem::File("Tool.dll", "vst 2.00")})}};
const TProduct kTool210{"Tool", "2.10", {"Tool.exe", "Init.dll", "Docs/Manual.txt", "Docs/New.txt", "Extras/Read.txt"},
                        kExtras,
                        {TPackageItem::Folder("Vst", {TPackageItem::File("Tool.dll", "vst 2.10")})}};

// Where the runs start: a fresh machine with a VST host, or one where 2.00
// is installed; the upgrade to 2.10 is what fails.
enum class Start { Fresh, Upgrade };

void PrintTo(Start start, std::ostream* os) { *os << (start == Start::Fresh ? "Fresh" : "Upgrade"); }

class RunFailureTest : public testing::TestWithParam<Start> {
 protected:
  // A machine ready for the failing run, and its state before it.
  void Arrange(TMachine& machine) {
    machine.platform.Files.AddFile(std::string(kVstFolder) + "\\Other.dll", "another vendor's plug-in");
    machine.platform.Reg.SetString(RegistryRoot::LocalMachine, "\\Software\\Vst", "VstPluginsPath", kVstFolder);
    machine.platform.Libs.AddExport(std::string(kFolder) + "Init.dll", "Init");
    if (GetParam() == Start::Upgrade) machine.Install(kTool200, kFolder);
  }
  // The file writes of a whole run to 2.10, to fail each one of them.
  uint64_t WritesOfARun() {
    TMachine machine;
    Arrange(machine);
    const uint64_t before = machine.platform.Files.Writes();
    machine.Install(kTool210, kFolder);
    return machine.platform.Files.Writes() - before;
  }
  // The machine with only what Arrange left on it, and that gone too.
  std::string Empty() {
    TMachine machine;
    machine.platform.Files.AddFile(std::string(kVstFolder) + "\\Other.dll", "another vendor's plug-in");
    machine.platform.Reg.SetString(RegistryRoot::LocalMachine, "\\Software\\Vst", "VstPluginsPath", kVstFolder);
    return machine.State(true);
  }
};

// Every write of the run in turn finds the disk full.
TEST_P(RunFailureTest, AFailureAtAnyWriteLeavesTheMachineAsItWas) {
  const uint64_t writes = WritesOfARun();
  ASSERT_GT(writes, 20u);
  for (uint64_t failing = 1; failing <= writes; ++failing) {
    SCOPED_TRACE("write " + std::to_string(failing) + " of " + std::to_string(writes));
    TMachine machine;
    Arrange(machine);
    const std::string before = machine.State(true);
    const uint64_t base = machine.platform.Files.Writes();
    std::string failed;
    machine.platform.Files.BeforeWrite = [&](uint64_t number, const std::string& path) {
      if (number - base != failing) return;
      failed = path;
      throw FileWriteError(path, kDiskFullReason);
    };
    try {
      machine.Install(kTool210, kFolder);
      // The shell saves a link and says nothing of how that went.
      EXPECT_TRUE(EndsWith(failed, ".lnk")) << "installed although " << failed << " was not written";
      continue;
    } catch (const EWriteError& error) {
      EXPECT_TRUE(EndsWith(error.Message(), "There is not enough space on the disk.")) << error.Message();
    }
    machine.platform.Files.BeforeWrite = nullptr;
    EXPECT_EQ(machine.State(true), before);
  }
}

struct TFailureCase {
  const char* What;
  void (*Arrange)(TMachine&);
};

// The other ways a run fails: each is undone the same way.
TEST_P(RunFailureTest, EveryKindOfFailureLeavesTheMachineAsItWas) {
  const TFailureCase cases[] = {
      {"a file in use, and the user gives up",
       [](TMachine& m) {
         m.platform.Files.Lock(std::string(kFolder) + "Docs\\Manual.txt");
         m.platform.Boxes.Answer(DialogAnswer::Cancel);
       }},
      {"a folder that cannot be made",
       [](TMachine& m) { m.platform.Files.FailCreateFolder(std::string(kFolder) + "Extras"); }},
      {"a library call that fails",
       [](TMachine& m) {
         m.platform.Libs.AddExport(std::string(kFolder) + "Init.dll", "Init", [] { throw EOSError("access violation"); });
       }},
      {"a full disk", [](TMachine& m) { m.platform.Files.SetCapacity(m.platform.Files.UsedBytes() + 40); }},
      {"an uninstaller that cannot be written",
       [](TMachine& m) { m.platform.Files.Lock(std::string(kFolder) + "Uninst.exe.new"); }},
  };
  for (const TFailureCase& c : cases) {
    SCOPED_TRACE(c.What);
    TMachine machine;
    Arrange(machine);
    const std::string before = machine.State(true);
    c.Arrange(machine);
    EXPECT_THROW(machine.Install(kTool210, kFolder), Exception);
    EXPECT_EQ(machine.State(true), before);
  }
}

// Ended at any write, the run leaves its journal; the next run undoes it
// before it installs, and its uninstaller leaves nothing of either.
TEST_P(RunFailureTest, ARunEndedAtAnyWriteIsUndoneByTheNextRun) {
  const uint64_t writes = WritesOfARun();
  const std::string empty = Empty();
  for (uint64_t killed = 1; killed <= writes; ++killed) {
    SCOPED_TRACE("ended at write " + std::to_string(killed) + " of " + std::to_string(writes));
    TMachine machine;
    Arrange(machine);
    // What the machine holds when the process is gone at that moment.
    EXPECT_TRUE(machine.InstallEndedAt(killed, kTool210, kFolder));

    const std::string uninstaller = std::string(kFolder) + "Uninst.exe";
    if (killed % 2 == 0 && machine.platform.Files.FileExists(uninstaller)) {
      // The earlier version's uninstaller, started from the list of
      // programs, puts back what the run replaced and removes it all. (Ended
      // just as the new uninstaller took its place, the run leaves none: the
      // user starts the setup again.)
      machine.Uninstall(std::string(kFolder) + "Uninst.exe");
    } else {
      machine.Install(kTool210, kFolder);
      machine.Uninstall(std::string(kFolder) + "Uninst.exe");
    }
    EXPECT_EQ(machine.State(true), empty);
  }
}

INSTANTIATE_TEST_SUITE_P(Starts, RunFailureTest, testing::Values(Start::Fresh, Start::Upgrade));

}  // namespace
