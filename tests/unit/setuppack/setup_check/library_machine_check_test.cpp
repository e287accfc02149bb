// The machine types of the [CallLibraries] libraries in the package, against
// the setup's architecture. Each row is a Setup.ini, the staged files and
// the architecture, and every finding the check must give.
#include "setup_check/library_machine_check.h"

#include <gtest/gtest.h>

#include "check_case.h"
#include "package/pe_machine.h"
#include "pe_fixture.h"

namespace {

// One row of the table: the whole Setup.ini text, the staged top-level folders and files without
// Setup.ini, the architecture that is handed to the check as it stands instead of read from a
// [Setup] section, and the findings in the order the check must add them.
struct MachineCase {
  const char* what;
  std::string setupIni;
  TStagingFiles files;
  TCheckedArchitecture architecture;
  std::vector<TExpected> expected;
};

// Lets gtest print a row by its description alone, so a failure message does not dump the PE bytes
// of the staged files.
void PrintTo(const MachineCase& c, std::ostream* os) { *os << c.what; }

class LibraryMachineCheck : public ::testing::TestWithParam<MachineCase> {};

// Runs the library check on its own. It writes into a TFindingList, takes the items out, and
// compares them with the row position by position: where, severity, and that the message holds the
// fragment.
TEST_P(LibraryMachineCheck, GivesExactlyTheExpectedFindings) {
  const MachineCase& c = GetParam();
  TFindingList list;
  CheckLibraryMachines("Setup.ini", TIniFile(c.setupIni), TopLevel(c.files), c.architecture, list);
  const std::vector<TSetupFinding> findings = list.TakeItems();
  // Asserted, not expected, so the test stops before the loop below could index past the end of
  // the row's list; the message lists every finding that was given.
  ASSERT_EQ(findings.size(), c.expected.size()) << Listed(findings);
  for (size_t i = 0; i < findings.size(); ++i) {
    EXPECT_EQ(WhereOf(findings[i]), c.expected[i].Where);
    EXPECT_EQ(findings[i].Severity, c.expected[i].Severity);
    EXPECT_NE(findings[i].Message.find(c.expected[i].Fragment), std::string::npos) << findings[i].Message;
  }
}

// Lines 1 to 3: [Components] Main=$ProgramFolder; the lines given follow.
std::string Calling(std::initializer_list<std::string> more) {
  return Ini({"[Components]", "Main=$ProgramFolder", "[CallLibraries]"}) + Ini(more);
}

constexpr TCheckedArchitecture kX86 = TCheckedArchitecture::X86;
constexpr TCheckedArchitecture kX64 = TCheckedArchitecture::X64;

// The i386 and AMD64 images are made once and shared by the rows. init is the one-library
// Setup.ini that most rows use, and k64BitInX86 is the fragment each row expects when an AMD64
// library meets an x86 setup.
std::vector<MachineCase> Cases() {
  const std::string i386 = PeImageBytes(kPeMachineI386), amd64 = PeImageBytes(kPeMachineAmd64);
  const std::string init = Calling({"Init=$ProgramFolder\\Init.dll"});
  const char* k64BitInX86 = "is a 64-bit x64 (AMD64) library, which the 32-bit setup cannot load: it skips \"Init\"";
  return {
      // -- what fits ---------------------------------------------------------
      {"32-bit library, x86 setup", init, {{"Main/Init.dll", i386}}, kX86, {}},
      {"64-bit library, x64 setup", init, {{"Main/Init.dll", amd64}}, kX64, {}},
      {"32-bit library, x64 setup: called in-process", init, {{"Main/Init.dll", i386}}, kX64, {}},
      {"a library the package does not install",
       Calling({"Init=$SystemFolder\\Init.dll", "Other=$ProgramFolder\\Other.dll"}),
       {{"Main/Init.dll", amd64}},
       kX86,
       {}},
      {"a library of a bundle item",
       Calling({"Init=$ProgramFolder\\$BundleItem.dll"}),
       {{"Main/Pro.dll", amd64}},
       kX86,
       {}},

      // -- what does not -----------------------------------------------------
      {"64-bit library, x86 setup", init, {{"Main/Init.dll", amd64}}, kX86, {{"Setup.ini:4", kWarning, k64BitInX86}}},
      {"ARM64 library, whatever the setup",
       Calling({"Init=$ProgramFolder\\Init.dll", "Again=$ProgramFolder\\Init.dll"}),
       {{"Main/Init.dll", PeImageBytes(kPeMachineArm64)}},
       kX64,
       {{"Setup.ini:4", kWarning, "is built for ARM64, which the setup cannot load"},
        {"Setup.ini:5", kWarning, "is built for ARM64"}}},
      {"no library at all",
       init,
       {{"Main/Init.dll", "MZ but nothing more"}},
       kX64,
       {{"Setup.ini:4", kWarning, "is no Windows library (it has no PE header)"}}},

      // -- finding the library in the package --------------------------------
      {"in a subfolder, named in other letter case",
       Calling({"Init=$programfolder\\BIN\\init.DLL"}),
       {{"Main/Bin/Init.dll", amd64}},
       kX86,
       {{"Setup.ini:4", kWarning, k64BitInX86}}},
      {"a component with a target below the program folder",
       Ini({"[Components]", "Main=$ProgramFolder", "Lib=$ProgramFolder\\Lib\\", "[CallLibraries]",
            "Init=$ProgramFolder\\Lib\\Init.dll"}),
       {{"Main/", ""}, {"Lib/Init.dll", amd64}},
       kX86,
       {{"Setup.ini:5", kWarning, k64BitInX86}}},
      {"a VST 3 plug-in, packed as a DLL",
       Ini({"[Components]", "Vst3=$Vst3PluginFolder", "[CallLibraries]", "Init=$Vst3PluginFolder\\Tool.vst3"}),
       {{"Vst3/Tool.dll", amd64}},
       kX86,
       {{"Setup.ini:4", kWarning, k64BitInX86}}},
      {"the last component that has the file writes it last",
       Ini({"[Components]", "Old=$ProgramFolder", "New=$ProgramFolder", "Docs=$ProgramFolder", "[CallLibraries]",
            "Init=$ProgramFolder\\Init.dll"}),
       {{"Old/Init.dll", i386}, {"New/Init.dll", amd64}, {"Docs/Readme.txt", "read me"}},
       kX86,
       {{"Setup.ini:6", kWarning, k64BitInX86}}},
      {"a component of a bundle item is not the final pass's",
       Ini({"[Components]", "Main=$ProgramFolder", "$BundleItem=$ProgramFolder", "[CallLibraries]",
            "Init=$ProgramFolder\\Init.dll"}),
       {{"Main/Init.dll", i386}, {"$BundleItem/Init.dll", amd64}},
       kX86,
       {}},
  };
}

// One test per row, named by CaseName from the description, so each row's description must give a
// name of its own.
INSTANTIATE_TEST_SUITE_P(Table, LibraryMachineCheck, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<MachineCase>& info) { return CaseName(info.param.what); });

}  // namespace
