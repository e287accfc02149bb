// The [CallLibraries] step chooses how each library is called: in-process,
// as always, or in the 64-bit helper, for an x64 library in the 64-bit
// install mode; and a helper that cannot run undoes the run.
#include "setuplogic/library_calls.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/errors.h"
#include "package/pe_machine.h"
#include "pe_fixture.h"
#include "test_machine.h"

namespace {

constexpr const char* kFolder = "C:\\Program Files\\Maker\\Tool\\";
const std::string kLibrary = std::string(kFolder) + "Init.dll";

// The product installs Init.dll with the given bytes (none: no such file)
// and calls its export Init. Its [Components] take the place of the
// product's own.
TProduct ToolWithLibrary(const std::optional<std::string>& bytes) {
  TProduct tool{"Tool",
                "1.00",
                {"Tool.exe"},
                "[Components]\r\nMain=$ProgramFolder\r\nLib=$ProgramFolder\r\n"
                "[CallLibraries]\r\nInit=$ProgramFolder\\Init.dll\r\n"};
  tool.ExtraComponents = {TPackageItem::Folder("Lib", {})};
  if (bytes) tool.ExtraComponents[0].Children.push_back(TPackageItem::File("Init.dll", *bytes));
  return tool;
}

enum class Fake { None, Has32BitInit, Has64BitInit, Has64BitOther };

struct ChoiceCase {
  const char* what;
  std::optional<std::string> bytes;  // Init.dll as installed
  Fake library;                      // what the loader makes of it
  bool native64;
  bool loadedInProcess, helperRun, called;
};

TEST(LibraryCalls, EachLibraryIsCalledWhereItCanLoad) {
  const std::string i386 = PeImageBytes(kPeMachineI386), amd64 = PeImageBytes(kPeMachineAmd64);
  const ChoiceCase cases[] = {
      {"32-bit library, 32-bit mode", i386, Fake::Has32BitInit, false, true, false, true},
      {"32-bit library, 64-bit mode: still in-process", i386, Fake::Has32BitInit, true, true, false, true},
      {"64-bit library, 64-bit mode: in the helper", amd64, Fake::Has64BitInit, true, false, true, true},
      {"64-bit library, 32-bit mode: tried in-process as always, and skipped", amd64, Fake::Has64BitInit, false, true,
       false, false},
      {"64-bit library without the export: the helper finds none, no error", amd64, Fake::Has64BitOther, true, false,
       true, false},
      {"ARM64 library: left to the loader, which refuses it", PeImageBytes(kPeMachineArm64), Fake::None, true, true,
       false, false},
      {"no image at all", std::string("not a library"), Fake::None, true, true, false, false},
      {"no such file", std::nullopt, Fake::None, true, true, false, false},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    TMachine machine;
    TFakeLibraries& libraries = machine.platform.Libs;
    if (c.library != Fake::None) {
      libraries.AddExport(kLibrary, c.library == Fake::Has64BitOther ? "Other" : "Init");
      if (c.library != Fake::Has32BitInit) libraries.MarkSixtyFourBit(kLibrary);
    }
    machine.Install(ToolWithLibrary(c.bytes), kFolder,
                    [&](TSetupInstaller& setup) { setup.LibraryCalls.Native64 = c.native64; });
    EXPECT_EQ(libraries.Loads(), c.loadedInProcess ? std::vector<std::string>{kLibrary} : std::vector<std::string>{});
    EXPECT_EQ(libraries.HelperRuns(),
              c.helperRun ? std::vector<std::string>{kLibrary + "!Init"} : std::vector<std::string>{});
    EXPECT_EQ(libraries.Calls(), c.called ? std::vector<std::string>{kLibrary + "!Init"} : std::vector<std::string>{});
    EXPECT_EQ(libraries.LoadedCount(), 0);
  }
}

// The run has written the library when the helper fails; all of it is
// undone, and the message says which library could not be called and why.
TEST(LibraryCalls, AHelperThatCannotRunEndsTheRunAndItIsUndone) {
  TMachine machine;
  const std::string before = machine.State(true);
  machine.platform.Libs.AddExport(kLibrary, "Init");
  machine.platform.Libs.MarkSixtyFourBit(kLibrary);
  machine.platform.Libs.FailHelper("Cannot start the 64-bit library helper. Access is denied");
  try {
    machine.Install(ToolWithLibrary(PeImageBytes(kPeMachineAmd64)), kFolder,
                    [](TSetupInstaller& setup) { setup.LibraryCalls.Native64 = true; });
    ADD_FAILURE() << "installed";
  } catch (const EOSError& error) {
    EXPECT_EQ(error.Message(), "Setup cannot call the 64-bit library " + kLibrary +
                                   ".\rCannot start the 64-bit library helper. Access is denied");
  }
  EXPECT_EQ(machine.platform.Libs.HelperRuns(), std::vector<std::string>{kLibrary + "!Init"});
  EXPECT_EQ(machine.State(true), before);
}

}  // namespace
