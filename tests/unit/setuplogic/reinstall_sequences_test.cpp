// Installations, reinstallations, upgrades and removals one after the other
// on one machine, with the real engine, uninstaller and their records: what
// the last step leaves must be exactly what a machine shows on which only
// the remaining products were ever installed (nothing, mostly).
#include <gtest/gtest.h>

#include <functional>

#include "test_machine.h"

namespace {

const TProduct kTool200{"Tool", "2.00", {"Tool.exe", "Old.dll", "Docs/Old.txt", "Docs/Manual.txt", "Empty/"}};
const TProduct kTool210{"Tool", "2.10", {"Tool.exe", "Docs/Manual.txt"}};
const TProduct kTool100{"Tool", "1.00", {"Tool.exe", "Legacy.dll"}};
const TProduct kSynth{"Synth", "1.00", {"Synth.exe", "Sounds/Pad.wav"}};

using TStep = std::function<void(TMachine&)>;

TStep Install(const TProduct& product, const std::string& folder) {
  return [=](TMachine& machine) { machine.Install(product, folder); };
}
TStep Uninstall(const std::string& uninstaller) {
  return [=](TMachine& machine) { machine.Uninstall(uninstaller); };
}
// An empty key or folder, as one that something else made.
TStep EmptyKey(RegistryRoot root, const std::string& path) {
  return [=](TMachine& machine) { machine.platform.Reg.AddKey(root, path); };
}
TStep EmptyFolder(const std::string& path) {
  return [=](TMachine& machine) { machine.platform.Files.AddFolder(path); };
}

const std::string kToolFolder = "C:\\Program Files\\Maker\\Tool\\";
const std::string kSynthFolder = "C:\\Program Files\\Maker\\Synth\\";

struct SequenceCase {
  const char* what;
  std::vector<TStep> steps;
  std::vector<TStep> remaining;  // the installations whose state must be left
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.what; }

class ReinstallSequenceTest : public testing::TestWithParam<SequenceCase> {};

TEST_P(ReinstallSequenceTest, LeavesExactlyWhatTheRemainingProductsNeed) {
  const SequenceCase& c = GetParam();
  TMachine machine, reference;
  for (const TStep& step : c.steps) step(machine);
  for (const TStep& step : c.remaining) step(reference);
  EXPECT_EQ(machine.State(), reference.State());
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ReinstallSequenceTest,
    testing::Values(
        SequenceCase{"installed and removed", {Install(kTool210, kToolFolder), Uninstall(kToolFolder + "Uninst.exe")}, {}},
        SequenceCase{"the same version again",
                     {Install(kTool210, kToolFolder), Install(kTool210, kToolFolder),
                      Uninstall(kToolFolder + "Uninst.exe")},
                     {}},
        SequenceCase{"an upgrade within the major version that drops files and folders",
                     {Install(kTool200, kToolFolder), Install(kTool210, kToolFolder),
                      Uninstall(kToolFolder + "Uninst.exe")},
                     {}},
        SequenceCase{"an upgrade to a new major version over the old one",
                     {Install(kTool100, kToolFolder), Install(kTool210, kToolFolder),
                      Uninstall(kToolFolder + "Uninst.exe")},
                     {}},
        // The other folder is a second copy: the first keeps its files and
        // its uninstaller, which removes it in turn.
        SequenceCase{"an upgrade into another folder",
                     {Install(kTool200, kToolFolder), Install(kTool210, "C:\\Tools\\Tool 2\\"),
                      Uninstall("C:\\Tools\\Tool 2\\Uninst.exe"), Uninstall(kToolFolder + "Uninst.exe")},
                     {}},
        SequenceCase{"two products of one maker, the first removed",
                     {Install(kTool210, kToolFolder), Install(kSynth, kSynthFolder),
                      Uninstall(kToolFolder + "Uninst.exe")},
                     {Install(kSynth, kSynthFolder)}},
        SequenceCase{"two products of one maker, the second removed",
                     {Install(kTool210, kToolFolder), Install(kSynth, kSynthFolder),
                      Uninstall(kSynthFolder + "Uninst.exe")},
                     {Install(kTool210, kToolFolder)}},
        SequenceCase{"two products of one maker, the later removed first",
                     {Install(kTool210, kToolFolder), Install(kSynth, kSynthFolder),
                      Uninstall(kSynthFolder + "Uninst.exe"), Uninstall(kToolFolder + "Uninst.exe")},
                     {}},
        // The second product found the maker's keys there and does not
        // take them for its own: a key that existed before a run stays.
        SequenceCase{"two products of one maker, the first removed first",
                     {Install(kTool210, kToolFolder), Install(kSynth, kSynthFolder),
                      Uninstall(kToolFolder + "Uninst.exe"), Uninstall(kSynthFolder + "Uninst.exe")},
                     {EmptyKey(RegistryRoot::CurrentUser, "\\Software\\Maker"),
                      EmptyKey(RegistryRoot::LocalMachine, "\\Software\\Maker")}},
        SequenceCase{"two products of one maker in one folder, the later removed first",
                     {Install(kTool210, kToolFolder), Install(kSynth, kToolFolder),
                      Uninstall(kToolFolder + "Uninst2.exe"), Uninstall(kToolFolder + "Uninst.exe")},
                     {}},
        // Nor does it know of the maker's folder, which holds its own.
        SequenceCase{"two products of one maker in one folder, the first removed first",
                     {Install(kTool210, kToolFolder), Install(kSynth, kToolFolder),
                      Uninstall(kToolFolder + "Uninst.exe"), Uninstall(kToolFolder + "Uninst2.exe")},
                     {EmptyKey(RegistryRoot::CurrentUser, "\\Software\\Maker"),
                      EmptyKey(RegistryRoot::LocalMachine, "\\Software\\Maker"),
                      EmptyFolder("C:\\Program Files\\Maker\\")}}));

TEST(ReinstallTest, ASecondProductInTheFolderKeepsTheFirstWhole) {
  TMachine machine;
  machine.Install(kTool210, kToolFolder);
  machine.Install(kSynth, kToolFolder);
  TMemoryRegistry& reg = machine.platform.Reg;
  const std::string list = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
  EXPECT_EQ(reg.StringValue(RegistryRoot::LocalMachine, list + "Tool 2.10", "UninstallString"),
            "\"" + kToolFolder + "Uninst.exe\"");
  EXPECT_EQ(reg.StringValue(RegistryRoot::LocalMachine, list + "Synth 1.00", "UninstallString"),
            "\"" + kToolFolder + "Uninst2.exe\"");
  machine.Uninstall(kToolFolder + "Uninst2.exe");
  EXPECT_TRUE(machine.platform.Files.FileExists(kToolFolder + "Tool.exe"));
  EXPECT_TRUE(machine.platform.Files.FileExists(kToolFolder + "Uninst.exe"));
  EXPECT_TRUE(reg.KeyExists(RegistryRoot::LocalMachine, list + "Tool 2.10"));
}

// An earlier uninstaller that does not read is replaced and the run goes on;
// what its record knew is lost: the folders the earlier run made go with the
// new uninstaller as folders that existed (once empty), the keys it made
// above the version key stay, empty.
TEST(ReinstallTest, ADamagedEarlierUninstallerIsReplaced) {
  TMachine machine, reference;
  machine.Install(kTool200, kToolFolder);
  std::string damaged = machine.platform.Files.Content(kToolFolder + "Uninst.exe");
  damaged.resize(damaged.size() - 20);
  machine.platform.Files.AddFile(kToolFolder + "Uninst.exe", damaged);
  machine.Install(kTool210, kToolFolder);
  machine.Uninstall(kToolFolder + "Uninst.exe");
  // What the earlier run wrote that the later one did not write again.
  for (const char* left : {"Old.dll", "Docs\\Old.txt"}) {
    EXPECT_TRUE(machine.platform.Files.FileExists(kToolFolder + left)) << left;
    machine.platform.Files.RemoveFile(kToolFolder + left);
  }
  machine.platform.Files.RemoveFolder(kToolFolder + "Empty");
  machine.platform.Files.RemoveFolder(kToolFolder + "Docs");
  machine.platform.Files.RemoveFolder(kToolFolder);
  machine.platform.Files.RemoveFolder("C:\\Program Files\\Maker");
  for (const RegistryRoot root : {RegistryRoot::CurrentUser, RegistryRoot::LocalMachine}) {
    EXPECT_TRUE(machine.platform.Reg.DeleteEmptyKey(root, "\\Software\\Maker\\Tool"));
    EXPECT_TRUE(machine.platform.Reg.DeleteEmptyKey(root, "\\Software\\Maker"));
  }
  EXPECT_EQ(machine.State(), reference.State());
}

}  // namespace
