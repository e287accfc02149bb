/*
 * Tests of the uninstaller of a setup, run against a fake platform that holds an installation of
 * Foo: a Temp folder, the program, and an uninstaller copy whose record lists the items and
 * carries the product name as data. Each test runs TSetupUninstaller or RunUninstallerMode through
 * the fixture's bundle, then checks the boxes shown, the files left, the batch file written into
 * Temp and what the shell services opened. Every refusal (missing rights, another run of the
 * product, an answer other than Yes) must leave all of it in place.
 */
#include "setuplogic/setup_uninstaller.h"

#include <gtest/gtest.h>

#include "package/uninstall_record.h"
#include "package_fixture.h"
#include "setuplogic/product_run.h"
#include "test_platform.h"

namespace {

constexpr const char* kUninstaller = "C:\\Program Files\\Foo\\Uninst.exe";
constexpr const char* kProgram = "C:\\Program Files\\Foo\\Foo.exe";
constexpr const char* kBatchFile = "C:\\Temp\\Uninstall.bat";
constexpr const char* kAlreadyRunning = "Another one of $ProductName runs.";

// An installation of Foo: its program, its folder, and the uninstaller copy
// whose record lists them, with the product name as data.
class SetupUninstallerTest : public testing::Test {
 protected:
  SetupUninstallerTest() {
    platform.Files.AddFolder("C:\\Temp");
    platform.Files.AddFile(kProgram, "program");
  }

  // Each item starts with a letter that the record keeps with its path. The defaults list Program
  // Files, Foo's folder and the program, so a call without arguments records the whole
  // installation.
  void WriteUninstaller(const std::string& version = "2.10", const std::string& data = "Foo",
                        std::vector<std::string> items = {"EC:\\Program Files\\", "DC:\\Program Files\\Foo\\",
                                                          std::string("F") + kProgram}) {
    platform.Files.AddFile(kUninstaller, UninstallerCopy(items, data, version));
    // Marks this copy as the running executable, which is where the uninstaller reads its record
    // from.
    platform.Files.SetExecutablePath(kUninstaller);
  }

  // True only if the program and the uninstaller still exist, no batch file was written and the
  // shell opened nothing.
  bool NothingRemoved() {
    return platform.Files.FileExists(kProgram) && platform.Files.FileExists(kUninstaller) &&
           !platform.Files.FileExists(kBatchFile) && platform.ShellServices.Opened().empty();
  }

  TTestPlatform platform;
  // Boxes shown through bundle land in platform.Boxes, so tests can reassign platform.Boxes and
  // still read what the next run shows.
  Platform bundle = platform.Bundle();
};

TEST_F(SetupUninstallerTest, TheProductNameIsTheRecordsDataAsText) {
  // The length of 7 keeps the embedded NUL, where a plain const char* would stop at it. The name
  // must come back with all 7 characters, so the data is taken by its length.
  WriteUninstaller("2.10", std::string("Foo\0Bar", 7));
  TSetupUninstaller uninstaller(bundle, kAlreadyRunning);
  EXPECT_EQ(uninstaller.ProductName, std::string("Foo\0Bar", 7));
}

// The confirmation names the version only when its major number is above 0.
TEST_F(SetupUninstallerTest, TheConfirmationNamesTheVersionWhenThereIsOne) {
  const struct {
    const char* version;
    const char* shown;
  } cases[] = {{"2.10", "Foo 2.10"}, {"0.5", "Foo"}, {"2.10 beta 3", "Foo 2.10 beta 3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    platform.Boxes = TFakeDialogs();
    WriteUninstaller(c.version);
    // Answering No removes nothing, so the next case can write the uninstaller again over the same
    // installation.
    platform.Boxes.Answer(DialogAnswer::No);
    TSetupUninstaller(bundle, kAlreadyRunning).RunUninstall();
    ASSERT_EQ(platform.Boxes.Boxes().size(), 1u);
    EXPECT_EQ(platform.Boxes.Boxes()[0],
              (TShownBox{MessageKind::Confirmation,
                         std::string("Are you sure you want to completely remove ") + c.shown +
                             "\rand all of its components?",
                         ""}));
  }
}

struct RefusalCase {
  const char* what;
  void (*refuse)(TTestPlatform&);
};

// Each parameter breaks one check of rights on the platform before the uninstaller is written.
class WithoutRights : public SetupUninstallerTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(WithoutRights, ItWarnsAndTouchesNothing) {
  GetParam().refuse(platform);
  WriteUninstaller("2.10");
  TSetupUninstaller(bundle, kAlreadyRunning).RunUninstall();
  EXPECT_EQ(platform.Boxes.Boxes(),
            (std::vector<TShownBox>{{MessageKind::Warning,
                                     "You must have Administrator or Power User rights to uninstall Foo.\r"
                                     "Please log on as a different user and try again.",
                                     ""}}));
  EXPECT_TRUE(NothingRemoved());
}

// The first case fails to make a folder in Program Files, and the second denies full access to the
// machine's SOFTWARE key; either one alone must bring the warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, WithoutRights,
    testing::Values(RefusalCase{"no folder can be made in Program Files",
                                [](TTestPlatform& p) { p.Files.FailCreateFolder("C:\\Program Files\\Test0"); }},
                    RefusalCase{"the machine's software key refuses full access", [](TTestPlatform& p) {
                                  p.Reg.DenyAccess(RegistryRoot::LocalMachine, "\\SOFTWARE");
                                }}));

// A setup or another uninstaller of the product holds its run (the names of
// the product differ in case only): this one says so and touches nothing.
TEST_F(SetupUninstallerTest, WhileAnotherRunOfTheProductGoesOnItSaysSoAndTouchesNothing) {
  WriteUninstaller("2.10", "Foo");
  // The run is held under "FOO" while the record says "Foo", so the check of a running product
  // ignores letter case.
  platform.Sys.HoldRunName(ProductRunName("FOO"));
  TSetupUninstaller(bundle, kAlreadyRunning).RunUninstall();
  EXPECT_EQ(platform.Boxes.Boxes(), (std::vector<TShownBox>{{MessageKind::Warning, "Another one of Foo runs.", ""}}));
  EXPECT_TRUE(NothingRemoved());

  // Once it has ended, the removal goes ahead, and the run is free again
  // after it.
  platform.Sys.ReleaseRunName(ProductRunName("FOO"));
  // No answer is set here. The fresh fake's default lets the removal go through, as the two boxes
  // and the removed program show.
  platform.Boxes = TFakeDialogs();
  TSetupUninstaller(bundle, kAlreadyRunning).RunUninstall();
  ASSERT_EQ(platform.Boxes.Boxes().size(), 2u);
  EXPECT_FALSE(platform.Files.FileExists(kProgram));
  EXPECT_TRUE(platform.Sys.RunNames().empty());
}

TEST_F(SetupUninstallerTest, AnyAnswerButYesKeepsEverything) {
  for (DialogAnswer answer : {DialogAnswer::No, DialogAnswer::Cancel}) {
    WriteUninstaller();
    platform.Boxes.Answer(answer);
    TSetupUninstaller(bundle, kAlreadyRunning).RunUninstall();
    EXPECT_EQ(platform.Boxes.Boxes().back().Kind, MessageKind::Confirmation);
    EXPECT_TRUE(NothingRemoved());
  }
  // One confirmation for each of the two answers, and no box after either.
  EXPECT_EQ(platform.Boxes.Boxes().size(), 2u);
}

TEST_F(SetupUninstallerTest, YesRemovesEverythingAndReportsSuccess) {
  WriteUninstaller();
  TSetupUninstaller(bundle, kAlreadyRunning).RunUninstall();
  ASSERT_EQ(platform.Boxes.Boxes().size(), 2u);
  EXPECT_EQ(platform.Boxes.Boxes()[1],
            (TShownBox{MessageKind::Information, "Uninstallation successfully completed.", ""}));
  EXPECT_FALSE(platform.Files.FileExists(kProgram));
  // The executable and its folder are the batch file's, started hidden.
  EXPECT_TRUE(platform.Files.FileExists(kUninstaller));
  EXPECT_NE(platform.Files.Content(kBatchFile).find("del \"C:\\Program Files\\Foo\\Uninst.exe\""), std::string::npos);
  ASSERT_EQ(platform.ShellServices.Opened().size(), 1u);
  EXPECT_EQ(platform.ShellServices.Opened()[0].File, kBatchFile);
  EXPECT_TRUE(platform.ShellServices.Opened()[0].Hidden);
}

TEST_F(SetupUninstallerTest, ItemsThatRemainAreReportedWithTheNameWithoutVersion) {
  // gone.txt was never added to the files, so removing it fails and the result gets the notice;
  // the batch file is still written.
  WriteUninstaller("2.10", "Foo", {std::string("F") + kProgram, "FC:\\Program Files\\Foo\\gone.txt"});
  TSetupUninstaller(bundle, kAlreadyRunning).RunUninstall();
  ASSERT_EQ(platform.Boxes.Boxes().size(), 2u);
  EXPECT_EQ(platform.Boxes.Boxes()[1].Text,
            "Uninstallation successfully completed.\r\r"
            "Some items could not be removed. You should manually \r"
            "remove items related to Foo.");
  EXPECT_FALSE(platform.Files.FileExists(kProgram));
  EXPECT_TRUE(platform.Files.FileExists(kBatchFile));
}

// The user reads the result while the uninstaller still runs; the batch file
// that deletes it must not start before.
class ResultBeforeBatchFile : public TFakeDialogs {
 public:
  // Fakes the dialogs so that, when the Information box shows, it records whether the batch file
  // existed or had been started. Both start true, so a result that never shows fails the test.
  explicit ResultBeforeBatchFile(TTestPlatform& platform) : platform_(platform) {}
  DialogAnswer Show(MessageKind kind, const std::string& text) override {
    if (kind == MessageKind::Information) {
      batchFileExisted = platform_.Files.FileExists(kBatchFile);
      batchFileStarted = !platform_.ShellServices.Opened().empty();
    }
    return TFakeDialogs::Show(kind, text);
  }
  bool batchFileExisted = true, batchFileStarted = true;

 private:
  TTestPlatform& platform_;
};

TEST_F(SetupUninstallerTest, TheResultComesBeforeTheBatchFile) {
  WriteUninstaller();
  ResultBeforeBatchFile boxes(platform);
  // The same fakes as the fixture's, except that boxes go to the watching dialogs.
  Platform watched{platform.Files, platform.Reg, platform.ShellServices, platform.Libs, boxes, platform.Sys};
  TSetupUninstaller(watched, kAlreadyRunning).RunUninstall();
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_FALSE(boxes.batchFileExisted);
  EXPECT_FALSE(boxes.batchFileStarted);
  // The batch file is still started once, after the result.
  EXPECT_EQ(platform.ShellServices.Opened().size(), 1u);
}

TEST_F(SetupUninstallerTest, UninstallerModeSetsTheTitleFirstAndAnswersZero) {
  const struct {
    const char* data;
    const char* title;
  } cases[] = {{"Foo", "Foo Uninstaller"}, {"", " Uninstaller"}};
  // In the second case the data is empty, which leaves a leading blank in the title "
  // Uninstaller".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    // The first case removed the program, so it is added back before the next uninstaller is
    // written.
    platform.Files.AddFile(kProgram, "program");
    WriteUninstaller("2.10", c.data);
    platform.Boxes = TFakeDialogs();
    EXPECT_EQ(RunUninstallerMode(bundle, kAlreadyRunning), 0);
    ASSERT_EQ(platform.Boxes.Boxes().size(), 2u);
    EXPECT_EQ(platform.Boxes.Boxes()[0].Title, c.title);
    EXPECT_EQ(platform.Boxes.Boxes()[0].Text, std::string("Are you sure you want to completely remove ") + c.data +
                                                  " 2.10\rand all of its components?");
  }
}

}  // namespace
