// The plug-in binaries bound for hosts' folders against the setup's
// architecture, and the binary folder of VST 3 bundles. Each row is a
// [Components] section, the staged files and the architecture, and every
// finding the check must give.
#include "setup_check/plugin_machine_check.h"

#include <gtest/gtest.h>

#include "check_case.h"
#include "package/pe_machine.h"
#include "pe_fixture.h"

namespace {

struct PluginCase {
  const char* what;
  std::string components;  // lines after [Components], from line 2
  TStagingFiles files;
  TCheckedArchitecture architecture;
  std::vector<TExpected> expected;
};

// Prints the description alone for gtest, not the staged binaries.
void PrintTo(const PluginCase& c, std::ostream* os) { *os << c.what; }

class PluginMachineCheck : public ::testing::TestWithParam<PluginCase> {};

// Runs the plug-in check on its own and compares the findings position by position; unlike the
// library test it compares only where and the fragment, not the severity.
TEST_P(PluginMachineCheck, GivesExactlyTheExpectedFindings) {
  const PluginCase& c = GetParam();
  TFindingList list;
  CheckPluginMachines("Setup.ini", TIniFile(Ini({"[Components]"}) + c.components), TopLevel(c.files), c.architecture,
                      list);
  const std::vector<TSetupFinding> findings = list.TakeItems();
  ASSERT_EQ(findings.size(), c.expected.size()) << Listed(findings);
  for (size_t i = 0; i < findings.size(); ++i) {
    EXPECT_EQ(WhereOf(findings[i]), c.expected[i].Where);
    EXPECT_NE(findings[i].Message.find(c.expected[i].Fragment), std::string::npos) << findings[i].Message;
  }
}

constexpr TCheckedArchitecture kX86 = TCheckedArchitecture::X86;
constexpr TCheckedArchitecture kX64 = TCheckedArchitecture::X64;

std::vector<PluginCase> Cases() {
  const std::string i386 = PeImageBytes(kPeMachineI386), amd64 = PeImageBytes(kPeMachineAmd64);
  const std::string every = Ini({"Vst=$VstPluginFolder", "Vst3=$Vst3PluginFolder", "Clap=$ClapPluginFolder",
                                 "Aax=$AaxPluginFolder", "Ps=$PhotoshopPluginFolder"});
  const auto all = [](const std::string& binary) {
    return TStagingFiles{{"Vst/Synth.dll", binary},
                         {"Vst3/Synth.vst3/Contents/x86-win/Synth.vst3", binary},
                         {"Vst3/Synth.vst3/Contents/x86_64-win/Synth.vst3", binary},
                         {"Clap/Synth.clap", binary},
                         {"Aax/Synth.aaxplugin/Contents/x64/Synth.aaxplugin", binary},
                         {"Ps/Filter.8bf", binary}};
  };
  return {
      {"every format fits an x86 setup", every, all(i386), kX86, {}},
      {"every format fits an x64 setup", every, all(amd64), kX64, {}},
      {"64-bit plug-ins in an x86 setup",
       every,
       all(amd64),
       kX86,
       {{"Setup.ini:2", kWarning,
         "\"Vst\\Synth.dll\" is built for x64 (AMD64), but an x86 setup installs into the "
         "32-bit hosts' folders"},
        {"Setup.ini:3", kWarning, "Synth.vst3\\Contents\\x86-win\\Synth.vst3\" is built for x64"},
        {"Setup.ini:3", kWarning, "Synth.vst3\\Contents\\x86_64-win\\Synth.vst3\" is built for x64"},
        {"Setup.ini:4", kWarning, "add Architecture=x64 to [Setup]"},
        {"Setup.ini:5", kWarning, "Synth.aaxplugin\" is built for x64"},
        {"Setup.ini:6", kWarning, "Filter.8bf\" is built for x64"}}},
      {"a 32-bit plug-in in an x64 setup",
       Ini({"Clap=$ClapPluginFolder"}),
       {{"Clap/Synth.clap", i386}},
       kX64,
       {{"Setup.ini:2", kWarning,
         "is built for x86 (i386), but an x64 setup installs into the 64-bit hosts' folders"}}},
      {"a VST 3 bundle without the architecture's binary folder",
       Ini({"Vst3=$Vst3PluginFolder"}),
       {{"Vst3/Synth.vst3/Contents/x86-win/Synth.vst3", i386}, {"Vst3/Synth.vst3/Contents/Resources/", ""}},
       kX64,
       {{"Setup.ini:2", kWarning, "the VST 3 bundle \"Vst3\\Synth.vst3\" has no Contents\\x86_64-win folder"},
        {"Setup.ini:2", kWarning, "is built for x86 (i386)"}}},
      {"files that are no binaries, and the program's own folder, are not looked at",
       Ini({"Vst=$VstPluginFolder", "Main=$ProgramFolder"}),
       {{"Vst/Readme.txt", amd64}, {"Vst/Synth.dll", "not a PE file"}, {"Main/Tool.dll", amd64}},
       kX86,
       {}},
  };
}

INSTANTIATE_TEST_SUITE_P(Table, PluginMachineCheck, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<PluginCase>& info) { return CaseName(info.param.what); });

}  // namespace
