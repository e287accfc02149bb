// Walks through the wizard: a configuration and a machine, what the user does
// page by page, and what the wizard shows and keeps after every step.
#include <gtest/gtest.h>

#include <ostream>

#include "package_fixture.h"
#include "setuplogic/setup_installer.h"
#include "wizard_fixture.h"

namespace {

using C = ControlId;

// One walk through the wizard, written as a designated initializer so that any field left out
// keeps its default here. With Ini left out the walk runs the plain Foo configuration with no
// pages added, and with Machine left out the fake machine stays as the fixture's constructor built
// it.
struct TWalk {
  // Used both as the gtest parameter name by the instantiations and as the printed form of the
  // parameter, so it must be unique within its array and consist of letters and digits only.
  const char* Name;
  std::string Ini = kFooIni;
  // Copied into the fixture before the form is created; left unset, the fixture's BundleInfo is
  // cleared to no value, which differs from "" (EmptyBundleCanNeverBeLeft), where the bundle page
  // is shown with nothing to select.
  std::optional<std::string> BundleInfo = {};
  // Runs on the fake platform after the fixture's constructor and before Create, so it can add to
  // or take away from the default machine, as NoPhotoshopOnTheMachine does by deleting the Adobe
  // key.
  std::function<void(TTestPlatform&)> Machine = {};
  // The answers to the confirmations, in order; every one must be used.
  std::vector<DialogAnswer> Answers = {};
  // Applied one by one through Do; a Click on a control that is hidden or disabled is reported as
  // a failure and skipped, so the walk's States must still list a state for it.
  std::vector<TUserAction> Actions = {};
  // State() after creation and after each action.
  std::vector<std::string> States = {};
  // Compared whole with every box shown during the walk, in order, so an empty list means the walk
  // must show no box at all.
  std::vector<TMessage> Messages = {};
  // Setting() once the walk is over.
  std::map<std::string, std::string> Settings = {};
  // ControlState() once the walk is over.
  std::map<ControlId, std::string> Controls = {};
};

// Lets gtest print a failing parameter by its Name instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& out, const TWalk& walk) { return out << walk.Name; }

// The pages the states pass through: a refusal keeps the page without
// showing it again, and Ready is reached through Copy.
std::vector<std::string> PagesPassed(const std::vector<std::string>& states) {
  // Each state string starts with the page name, then a colon; the loop turns the list of states
  // into the list of pages the fake window should have shown.
  std::vector<std::string> pages;
  for (const std::string& state : states) {
    // The page name is everything before the first colon; with no colon, find gives npos and
    // substr keeps the whole string.
    const std::string page = state.substr(0, state.find(':'));
    // Only a repeat of the page just before is dropped, since a refused Next or a control action
    // leaves the page as it was; going back to an earlier page adds it again. For example,
    // {Welcome, License, Dest, License} gives all four pages.
    if (!pages.empty() && pages.back() == page) continue;
    // Copy has no state of its own in a walk because it passes without user action, so it is put
    // in just before Ready. For example, {Dest, Ready, Ready closed} gives Dest, Copy, Ready, and
    // the second Ready is a repeat, so no second Copy is added.
    if (page == "Ready") pages.push_back("Copy");
    pages.push_back(page);
  }
  return pages;
}

// A value-parameterized test on top of the wizard fixture, so every walk gets a fresh fake machine
// and window.
class PageWalkTest : public WizardFixture, public testing::WithParamInterface<TWalk> {};

// Sets the walk's inputs on the fixture, creates the form, applies each action and records State()
// after each one, then checks pages, boxes, answers, settings and controls against the walk.
TEST_P(PageWalkTest, ShowsAndKeepsWhatTheUserChose) {
  const TWalk& walk = GetParam();
  SetupIni = walk.Ini;
  BundleInfo = walk.BundleInfo;
  // Must run before Create, since the form reads the registry and file system as it is created.
  if (walk.Machine) walk.Machine(platform);
  // All answers are queued before the first action because any Next or close request may show a
  // confirmation; each box takes the next queued answer in order.
  for (DialogAnswer answer : walk.Answers) platform.Boxes.Answer(answer);

  // Create builds the setup executable from SetupIni, BundleInfo and the package at this moment,
  // so every input has to be set above.
  Create();
  // The first state is taken right after creation, so States must always hold one more entry than
  // Actions.
  std::vector<std::string> states{State()};
  for (const TUserAction& action : walk.Actions) {
    Do(action);
    states.push_back(State());
  }

  EXPECT_EQ(states, walk.States);
  std::vector<std::string> shown;
  // The fake window logs every page it selects, including Copy, which the wizard passes through on
  // its own; this is checked against the pages derived from States.
  for (int page : window.PagesShown()) shown.push_back(PageName(page));
  EXPECT_EQ(shown, PagesPassed(walk.States));
  EXPECT_EQ(Messages(), walk.Messages);
  // An answer left over means the walk expected a box that never came.
  EXPECT_EQ(platform.Boxes.UnusedAnswers(), 0u);
  // Only the settings a walk names are checked; the name is streamed so a failure says which
  // setting differs.
  for (const auto& [name, value] : walk.Settings) EXPECT_EQ(Setting(name), value) << name;
  // Control states are read once, after the last action, not after each step.
  for (const auto& [id, state] : walk.Controls) EXPECT_EQ(ControlState(id), state) << NameOf(id);
}

// A state reads as page name, then each visible button of Back, Next and Cancel with [text] when
// enabled and (text) when disabled, then ^ and the focused control. On Welcome, Back shows but is
// disabled.
const std::string kWelcome = "Welcome: (< &Back) [&Next >] [Cancel] ^NextButton";
// On the license page the Next and Cancel buttons carry the texts &Yes and &No.
const std::string kLicense = "License: [< &Back] [&Yes] [&No] ^NextButton";
// The destination page is the last page before copying unless an optional page follows it, and
// then its Next reads &Install; kDestNext is the same page with another page still to come.
const std::string kDestInstall = "Dest: [< &Back] [&Install] [Cancel] ^DestFolderInput";
const std::string kDestNext = "Dest: [< &Back] [&Next >] [Cancel] ^DestFolderInput";
// On Ready only the Next button is visible, as &Finish, so Back and Cancel do not appear in the
// string.
const std::string kReady = "Ready: [&Finish] ^NextButton";

// The state of a middle page where Back, Next and Cancel are all enabled, with Next reading &Next
// >; for example, OnPage("VstPlugins", "Vst2FolderInput").
std::string OnPage(const std::string& page, const std::string& focus) {
  return page + ": [< &Back] [&Next >] [Cancel] ^" + focus;
}

// The texts below are the messages exactly as the wizard builds them, with \r as the line break;
// the callers pass the folder in the form the wizard shows it, which for the destination page ends
// in a backslash.
std::string FolderMissing(const std::string& folder) {
  return "The folder '" + folder + "' does not exist.\rPlease specify an existing folder.";
}
std::string CannotCreate(const std::string& folder) {
  return "Could not create the folder '" + folder + "'.\rPlease specify a valid name.";
}
std::string SystemFolder(const std::string& folder) {
  return "Setup cannot install into the folder '" + folder +
         "': it is a drive or a folder of Windows.\r\rPlease specify another folder.";
}
std::string HoldsFiles(const std::string& folder) {
  return "The folder '" + folder +
         "' already holds files.\r\rFiles of Foo will replace files of the same name in it, and the uninstaller "
         "will remove them again.\r\rAre you sure you want to install Foo into this folder?";
}
// Built from the product name Foo and the version 2.10 that the fixture's constructor sets.
const std::string kConfirmCancel =
    "Foo 2.10 has not been fully installed yet.\rAre you sure you want to cancel Foo Setup?";

// Turns on the three plug-in folder pages; the key lines are unterminated by a new section, so
// further keys such as Personalization=1 can be appended to the same [Pages] section.
const std::string kPluginPages = "[Pages]\r\nVstPluginFolder=1\r\nDigiPluginFolder=1\r\nPhotoshopPluginFolder=1\r\n";
// A start menu shortcut to the program; appended after other sections, it starts its own
// [Shortcuts] section, to which a Desktop line can be added.
const std::string kStartMenuShortcut = "[Shortcuts]\r\nStartMenu=$ProgramFolder\\Foo.exe\r\n";
// Two bundle items; BundleSelection then reads "11" when both stay selected and "01" when only the
// second does.
const std::string kTwoItems = "One=1.0\r\nTwo=1.0\r\n";

// -- page sequences and buttons -------------------------------------------------

const TWalk kSequences[] = {
    {.Name = "MinimalSetup",
     .Actions = {Next(), Next(), Back(), Back(), Next(), Next(), Next(), Next()},
     .States = {kWelcome, kLicense, kDestInstall, kLicense, kWelcome, kLicense, kDestInstall, kReady,
                kReady + " closed"},
     .Settings = {{"ProgramFolder", "C:\\Program Files\\Maker\\Foo 2\\"}},
     // Neither a read-me nor a program to start is configured.
     .Controls = {{C::ReadyReadmeCheck, "[x] hidden"}, {C::ReadyStartCheck, "[x] hidden"}}},

    // Back stores nothing: the Icon page was never left with Next.
    {.Name = "EveryOptionalPageForwardAndBack",
     .Ini = std::string(kSuiteIni) + kPluginPages + "Personalization=1\r\n" + kStartMenuShortcut,
     .BundleInfo = kTwoItems,
     .Actions = {Next(), Next(), Next(), Next(), Next(), Next(), Next(), Next(), Back(), Back(), Back(), Back(), Back(),
                 Back(), Back(), Back()},
     .States =
         {
             kWelcome,
             kLicense,
             OnPage("BundleItems", "NextButton"),
             OnPage("VstPlugins", "Vst2FolderInput"),
             OnPage("DigiPlugins", "DigiFolderInput"),
             OnPage("PhotoshopPlugin", "PhotoshopFolderInput"),
             kDestNext,
             OnPage("Personalize", "NameInput"),
             "Icon: [< &Back] [&Install] [Cancel] ^NextButton",
             OnPage("Personalize", "NameInput"),
             kDestNext,
             OnPage("PhotoshopPlugin", "PhotoshopFolderInput"),
             OnPage("DigiPlugins", "DigiFolderInput"),
             OnPage("VstPlugins", "Vst2FolderInput"),
             OnPage("BundleItems", "NextButton"),
             kLicense,
             kWelcome,
         },
     .Settings = {{"BundleSelection", "11"},
                  {"InstallVstPlugin", "1"},
                  {"VstPluginFolder", kVstHostFolder},
                  {"InstallVst3Plugin", "1"},
                  {"DigiPluginFolder", kDigiHostFolder},
                  {"PhotoshopPluginFolder", kPhotoshopHostFolder},
                  {"ProgramFolder", "C:\\Program Files\\Maker\\Suite\\"},
                  {"OwnerName", "Tester"},
                  {"SelectedShortcuts", "0"}}},

    {.Name = "IconIsTheOnlyOptionalPage",
     .Ini = std::string(kFooIni) + kStartMenuShortcut + "Desktop=$ProgramFolder\\Foo.exe\r\n",
     .Actions = {Next(), Next(), Next(), Back(), Next(), Click(C::IconDesktopCheck), Next()},
     .States = {kWelcome, kLicense, kDestNext, "Icon: [< &Back] [&Install] [Cancel] ^NextButton", kDestNext,
                "Icon: [< &Back] [&Install] [Cancel] ^NextButton",
                "Icon: [< &Back] [&Install] [Cancel] ^IconDesktopCheck", kReady},
     .Settings = {{"SelectedShortcuts", "1"}}},

    // A name of blanks is a name; what was typed survives going back.
    {.Name = "PersonalizeIsTheInstallPage",
     .Ini = std::string(kFooIni) + "[Pages]\r\nPersonalization=1\r\n",
     .Actions = {Next(), Next(), Next(), Type(C::NameInput, "   "), Back(), Next(), Next()},
     .States = {kWelcome, kLicense, kDestNext, "Personalize: [< &Back] [&Install] [Cancel] ^NameInput",
                "Personalize: [< &Back] [&Install] [Cancel] ^NameInput", kDestNext,
                "Personalize: [< &Back] [&Install] [Cancel] ^NameInput", kReady},
     .Settings = {{"OwnerName", "   "}, {"SelectedShortcuts", "0"}},
     .Controls = {{C::NameInput, "'   '"}}},

    // The hidden desktop box still counts with its first state; the run
    // makes only the shortcuts that [Shortcuts] lists.
    {.Name = "PhotoshopPageStartMenuShortcutAndReadme",
     .Ini = std::string(kFooIni) + "[Pages]\r\nPhotoshopPluginFolder=1\r\n" + kStartMenuShortcut +
            "[Complete]\r\nReadme=$ProgramFolder\\Readme.txt\r\n",
     .Actions = {Next(), Next(), Next(), Next(), Next()},
     .States = {kWelcome, kLicense, OnPage("PhotoshopPlugin", "PhotoshopFolderInput"), kDestNext,
                "Icon: [< &Back] [&Install] [Cancel] ^NextButton", kReady},
     .Settings = {{"InstallPhotoshopPlugin", "1"},
                  {"PhotoshopPluginFolder", kPhotoshopHostFolder},
                  {"SelectedShortcuts", "3"}},
     .Controls = {{C::IconDesktopCheck, "[x] hidden"},
                  {C::ReadyReadmeCheck, "[x]"},
                  {C::ReadyStartCheck, "[x] hidden"}}},
};

// The lambda names each instance after its walk, so a failure reads
// Sequences/PageWalkTest.ShowsAndKeepsWhatTheUserChose/MinimalSetup.
INSTANTIATE_TEST_SUITE_P(Sequences, PageWalkTest, testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.Name); });

// -- refusals when a page is left -------------------------------------------------

const std::string kVstPage = std::string(kFooIni) + "[Pages]\r\nVstPluginFolder=1\r\n";
// Names the Vst3 folder of the fixture's package as a component, which is what lets
// InstallVst3Plugin count for the walks that add it.
const std::string kVst3Component = "[Components]\r\nVst3=$Vst3PluginFolder\r\n";

// Records an installed copy of Foo on the fake machine: a version key under Software\Maker\Foo
// with its version string and location, plus an empty folder at that location; no files are put
// into the folder.
void InstallFoo2(TTestPlatform& platform, const std::string& version, const std::string& location) {
  // The version given becomes both the last part of the key and the VersionString value, for
  // example Software\Maker\Foo\2.0 with VersionString 2.0.
  const std::string key = "Software\\Maker\\Foo\\" + version;
  platform.Reg.SetString(RegistryRoot::LocalMachine, key, "VersionString", version);
  platform.Reg.SetString(RegistryRoot::LocalMachine, key, "Location", location);
  platform.Files.AddFolder(location);
}

// Walks in which a page refuses to be left, asks first, or ends the run; a refused Next repeats
// the page's state, which PagesPassed then drops as a repeat.
const TWalk kRefusals[] = {
    {.Name = "NoBundleItemSelected",
     .Ini = kSuiteIni,
     .BundleInfo = kTwoItems,
     .Actions = {Next(), Next(), Click(BundleCheckId(0)), Click(BundleCheckId(1)), Next(), Click(BundleCheckId(1)),
                 Next()},
     .States = {kWelcome, kLicense, OnPage("BundleItems", "NextButton"), OnPage("BundleItems", "BundleCheck0"),
                OnPage("BundleItems", "BundleCheck1"), OnPage("BundleItems", "NextButton"),
                OnPage("BundleItems", "BundleCheck1"), kDestInstall},
     .Messages = {Warning("You need to install at least one item.")},
     .Settings = {{"BundleSelection", "01"}},
     .Controls = {{BundleCheckId(0), "[ ]"}, {BundleCheckId(1), "[x]"}}},

    {.Name = "EmptyBundleCanNeverBeLeft",
     .Ini = kSuiteIni,
     .BundleInfo = "",
     .Actions = {Next(), Next(), Next(), Next()},
     .States = {kWelcome, kLicense, OnPage("BundleItems", "NextButton"), OnPage("BundleItems", "NextButton"),
                OnPage("BundleItems", "NextButton")},
     .Messages = {Warning("You need to install at least one item."),
                  Warning("You need to install at least one item.")}},

    // Only X:\... and \\server\share\... name one folder; the fake file
    // system has the relative ones too, as a current folder would.
    // InstallVst3Plugin keeps its value while the page is refused.
    {.Name = "Vst2FolderMissingOrNotFullyQualified",
     .Ini = kVstPage + kVst3Component,
     .Machine =
         [](TTestPlatform& p) {
           // Both relative forms exist, so the warnings for them cannot come from the fake file
           // system lacking the folder.
           p.Files.AddFolder("Hosts\\Vst");
           p.Files.AddFolder("\\Hosts\\Vst");
         },
     .Actions = {Next(), Next(), Click(C::Vst3InstallCheck), Type(C::Vst2FolderInput, "C:\\No Such Vst"), Next(),
                 Type(C::Vst2FolderInput, "Hosts\\Vst"), Next(), Type(C::Vst2FolderInput, "\\Hosts\\Vst"), Next()},
     .States = {kWelcome, kLicense, OnPage("VstPlugins", "Vst2FolderInput"), OnPage("VstPlugins", "Vst3InstallCheck"),
                OnPage("VstPlugins", "Vst3InstallCheck"), OnPage("VstPlugins", "Vst2FolderInput"),
                OnPage("VstPlugins", "Vst2FolderInput"), OnPage("VstPlugins", "Vst2FolderInput"),
                OnPage("VstPlugins", "Vst2FolderInput"), OnPage("VstPlugins", "Vst2FolderInput")},
     .Messages = {Warning(FolderMissing("C:\\No Such Vst")), Warning(FolderMissing("Hosts\\Vst")),
                  Warning(FolderMissing("\\Hosts\\Vst"))},
     .Settings = {{"InstallVstPlugin", "1"}, {"VstPluginFolder", kVstHostFolder}, {"InstallVst3Plugin", "1"}},
     .Controls = {{C::Vst2FolderInput, "'\\Hosts\\Vst'"}, {C::Vst3InstallCheck, "[ ]"}}},

    {.Name = "Vst2FolderTakenAsTyped",
     .Ini = kVstPage + kVst3Component,
     .Actions = {Next(), Next(), Click(C::Vst3InstallCheck), Type(C::Vst2FolderInput, "c:\\hosts\\VST\\"), Next()},
     .States = {kWelcome, kLicense, OnPage("VstPlugins", "Vst2FolderInput"), OnPage("VstPlugins", "Vst3InstallCheck"),
                OnPage("VstPlugins", "Vst3InstallCheck"), kDestInstall},
     .Settings = {{"InstallVstPlugin", "1"}, {"VstPluginFolder", "c:\\hosts\\VST\\"}, {"InstallVst3Plugin", "0"}}},

    {.Name = "Vst2FolderOnANetworkShare",
     .Ini = kVstPage,
     .Machine = [](TTestPlatform& p) { p.Files.AddFolder("\\\\server\\share\\Vst"); },
     .Actions = {Next(), Next(), Type(C::Vst2FolderInput, "\\\\server\\share\\Vst"), Next()},
     .States = {kWelcome, kLicense, OnPage("VstPlugins", "Vst2FolderInput"), OnPage("VstPlugins", "Vst2FolderInput"),
                kDestInstall},
     .Settings = {{"VstPluginFolder", "\\\\server\\share\\Vst"}}},

    // An emptied folder declines the plug-in for good: the box still shows
    // checked, and a folder typed later is not looked at.
    {.Name = "Vst2FolderEmptied",
     .Ini = kVstPage,
     .Actions = {Next(), Next(), Type(C::Vst2FolderInput, ""), Next(), Back(), Type(C::Vst2FolderInput, "C:\\Nowhere"),
                 Next()},
     .States = {kWelcome, kLicense, OnPage("VstPlugins", "Vst2FolderInput"), OnPage("VstPlugins", "Vst2FolderInput"),
                kDestInstall, OnPage("VstPlugins", "Vst2FolderInput"), OnPage("VstPlugins", "Vst2FolderInput"),
                kDestInstall},
     .Settings = {{"InstallVstPlugin", "0"}, {"VstPluginFolder", kVstHostFolder}},
     .Controls = {{C::Vst2InstallCheck, "[x]"}, {C::Vst2FolderInput, "'C:\\Nowhere'"}}},

    // The folder proposed by the host's registry entry is gone; unchecking
    // the box moves on without looking at it. Back again, the disabled
    // folder box cannot take the focus, which stays on Back.
    {.Name = "Vst2Unchecked",
     .Ini = kVstPage,
     .Machine =
         [](TTestPlatform& p) {
           // Replaces the host folder the fixture's constructor registered with one the fake file
           // system does not hold.
           p.Reg.SetString(RegistryRoot::LocalMachine, "Software\\Vst", "VstPluginsPath", "C:\\Gone");
         },
     .Actions = {Next(), Next(), Click(C::Vst2InstallCheck), Next(), Back()},
     .States = {kWelcome, kLicense, OnPage("VstPlugins", "Vst2FolderInput"), OnPage("VstPlugins", "Vst2InstallCheck"),
                kDestInstall, OnPage("VstPlugins", "BackButton")},
     .Settings = {{"InstallVstPlugin", "0"}, {"VstPluginFolder", "C:\\Gone"}},
     .Controls = {{C::Vst2InstallCheck, "[ ]"},
                  {C::Vst2FolderLabel, "'VST 2 Plug-In &Folder:' disabled"},
                  {C::Vst2FolderInput, "'C:\\Gone' disabled"},
                  {C::Vst2BrowseButton, "'&Browse...' disabled"}}},

    {.Name = "DigiFolderRefusedThenDeclined",
     .Ini = std::string(kFooIni) + "[Pages]\r\nDigiPluginFolder=1\r\n",
     .Actions = {Next(), Next(), Type(C::DigiFolderInput, "D:\\Pro Tools"), Next(), Click(C::DigiInstallCheck), Next()},
     .States = {kWelcome, kLicense, OnPage("DigiPlugins", "DigiFolderInput"), OnPage("DigiPlugins", "DigiFolderInput"),
                OnPage("DigiPlugins", "DigiFolderInput"), OnPage("DigiPlugins", "DigiInstallCheck"), kDestInstall},
     .Messages = {Warning(FolderMissing("D:\\Pro Tools"))},
     .Settings = {{"InstallDigiPlugin", "0"}, {"DigiPluginFolder", kDigiHostFolder}},
     .Controls = {{C::DigiFolderLabel, "'Pro Tools Plug-In &Folder:' disabled"},
                  {C::DigiFolderInput, "'D:\\Pro Tools' disabled"},
                  {C::DigiBrowseButton, "'&Browse...' disabled"}}},

    // The Photoshop box works like its VST 2 and Pro Tools counterparts: a
    // click writes the flag and switches the folder controls.
    {.Name = "PhotoshopFolderRefusedThenDeclined",
     .Ini = std::string(kFooIni) + "[Pages]\r\nPhotoshopPluginFolder=1\r\n",
     .Actions = {Next(), Next(), Type(C::PhotoshopFolderInput, "C:\\Adobe\\Missing"), Next(),
                 Click(C::PhotoshopInstallCheck), Next()},
     .States = {kWelcome, kLicense, OnPage("PhotoshopPlugin", "PhotoshopFolderInput"),
                OnPage("PhotoshopPlugin", "PhotoshopFolderInput"), OnPage("PhotoshopPlugin", "PhotoshopFolderInput"),
                OnPage("PhotoshopPlugin", "PhotoshopInstallCheck"), kDestInstall},
     .Messages = {Warning(FolderMissing("C:\\Adobe\\Missing"))},
     .Settings = {{"InstallPhotoshopPlugin", "0"}, {"PhotoshopPluginFolder", kPhotoshopHostFolder}},
     .Controls = {{C::PhotoshopFolderLabel, "'Adobe Photoshop plug-ins &folder:' disabled"},
                  {C::PhotoshopFolderInput, "'C:\\Adobe\\Missing' disabled"},
                  {C::PhotoshopBrowseButton, "'&Browse...' disabled"}}},

    {.Name = "NoPhotoshopOnTheMachine",
     .Ini = std::string(kFooIni) + "[Pages]\r\nPhotoshopPluginFolder=1\r\n",
     .Machine = [](TTestPlatform& p) { p.Reg.DeleteKey(RegistryRoot::LocalMachine, "SOFTWARE\\Adobe"); },
     .Actions = {Next(), Next(), Next()},
     .States = {kWelcome, kLicense, OnPage("PhotoshopPlugin", "PhotoshopFolderInput"), kDestInstall},
     .Settings = {{"InstallPhotoshopPlugin", "0"}, {"PhotoshopPluginFolder", ""}},
     .Controls = {{C::PhotoshopInstallCheck, "[x]"}}},

    // Each refusal puts the focus back into the folder box that Next took
    // it from, and keeps the text.
    {.Name = "DestinationCannotBeCreated",
     .Actions = {Next(), Next(), Type(C::DestFolderInput, ""), Next(), Type(C::DestFolderInput, "C:\\"), Next(),
                 Type(C::DestFolderInput, "D:\\Foo"), Next(), Type(C::DestFolderInput, "Programs"), Next()},
     .States = {kWelcome, kLicense, kDestInstall, kDestInstall, kDestInstall, kDestInstall, kDestInstall, kDestInstall,
                kDestInstall, kDestInstall, kDestInstall},
     .Messages = {Warning(CannotCreate("\\")), Warning(CannotCreate("C:\\")), Warning(CannotCreate("D:\\Foo\\")),
                  Warning(CannotCreate("Programs\\"))},
     .Settings = {{"ProgramFolder", kDefaultProgramFolder}},
     .Controls = {{C::DestFolderInput, "'Programs'"}}},

    // A folder that holds what is not this product's is asked about; No
    // keeps the page. An earlier installation of this product, found by its
    // uninstaller, is not.
    {.Name = "DestinationHoldsTheUsersFiles",
     .Machine = [](TTestPlatform& p) { p.Files.AddFile("C:\\Users\\Tester\\Documents\\Letter.txt", "mine"); },
     .Answers = {DialogAnswer::No, DialogAnswer::Yes},
     .Actions = {Next(), Next(), Type(C::DestFolderInput, "C:\\Users\\Tester\\Documents"), Next(), Next()},
     .States = {kWelcome, kLicense, kDestInstall, kDestInstall, kDestInstall, kReady},
     .Messages = {Confirm(HoldsFiles("C:\\Users\\Tester\\Documents\\")),
                  Confirm(HoldsFiles("C:\\Users\\Tester\\Documents\\"))},
     .Settings = {{"ProgramFolder", "C:\\Users\\Tester\\Documents\\"}}},

    {.Name = "DestinationHoldsAnotherProduct",
     .Machine =
         [](TTestPlatform& p) {
           // The uninstaller copy lists a file of this folder and names Synth, so the folder
           // counts as another product's installation and the question names Synth.
           p.Files.AddFile("C:\\Apps\\Synth\\Uninst.exe", UninstallerCopy({"FC:\\Apps\\Synth\\Synth.exe"}, "Synth"));
         },
     .Answers = {DialogAnswer::No},
     .Actions = {Next(), Next(), Type(C::DestFolderInput, "C:\\Apps\\Synth"), Next()},
     .States = {kWelcome, kLicense, kDestInstall, kDestInstall, kDestInstall},
     .Messages = {Confirm("The folder 'C:\\Apps\\Synth\\' holds the installation of Synth.\r\rInstalling Foo into "
                          "the same folder may replace files that it needs.\r\rAre you sure you want to install Foo "
                          "into this folder?")},
     .Settings = {{"ProgramFolder", kDefaultProgramFolder}}},

    {.Name = "DestinationHoldsThisProductsEarlierInstallation",
     .Machine =
         [](TTestPlatform& p) {
           // The program file and an uninstaller naming Foo 1.00 and listing that same file make
           // the folder this product's earlier installation, which moves on to Ready without a
           // question.
           p.Files.AddFile("C:\\Apps\\Foo\\Foo.exe", "1.00");
           p.Files.AddFile("C:\\Apps\\Foo\\Uninst.exe", UninstallerCopy({"FC:\\Apps\\Foo\\Foo.exe"}, "Foo", "1.00"));
         },
     .Actions = {Next(), Next(), Type(C::DestFolderInput, "C:\\Apps\\Foo"), Next()},
     .States = {kWelcome, kLicense, kDestInstall, kDestInstall, kReady},
     .Settings = {{"ProgramFolder", "C:\\Apps\\Foo\\"}}},

    {.Name = "DestinationInWindows",
     .Machine = [](TTestPlatform& p) { p.Files.AddFolder("C:\\Windows\\System32"); },
     .Actions = {Next(), Next(), Type(C::DestFolderInput, "C:\\Windows\\System32"), Next()},
     .States = {kWelcome, kLicense, kDestInstall, kDestInstall, kDestInstall},
     .Messages = {Warning(SystemFolder("C:\\Windows\\System32\\"))},
     .Settings = {{"ProgramFolder", kDefaultProgramFolder}}},

    {.Name = "Vst2FolderADriveRoot",
     .Ini = kVstPage,
     .Actions = {Next(), Next(), Type(C::Vst2FolderInput, "C:\\"), Next()},
     .States = {kWelcome, kLicense, OnPage("VstPlugins", "Vst2FolderInput"), OnPage("VstPlugins", "Vst2FolderInput"),
                OnPage("VstPlugins", "Vst2FolderInput")},
     .Messages = {Warning(SystemFolder("C:\\"))},
     .Settings = {{"VstPluginFolder", kVstHostFolder}}},

    {.Name = "UpgradeMovedToAnotherFolder",
     .Machine = [](TTestPlatform& p) { InstallFoo2(p, "2.0", "C:\\Apps\\Foo"); },
     .Answers = {DialogAnswer::No, DialogAnswer::Yes},
     .Actions = {Next(), Next(), Type(C::DestFolderInput, "C:\\Apps\\Other"), Next(), Next()},
     .States = {kWelcome, kLicense, kDestInstall, kDestInstall, kDestInstall, kReady},
     .Messages = {Confirm("It is recommended to install this new version of Foo\rinto the same folder as your "
                          "existing copy. This will ensure\rthat your currently installed version is upgraded "
                          "properly.\r\rAre you sure you want to install it to a different folder?"),
                  Confirm("It is recommended to install this new version of Foo\rinto the same folder as your "
                          "existing copy. This will ensure\rthat your currently installed version is upgraded "
                          "properly.\r\rAre you sure you want to install it to a different folder?")},
     .Settings = {{"ProgramFolder", "C:\\Apps\\Other\\"}}},

    {.Name = "UpgradeInPlaceInAnyLetterCase",
     .Machine = [](TTestPlatform& p) { InstallFoo2(p, "2.0", "C:\\Apps\\Foo"); },
     .Actions = {Next(), Next(), Type(C::DestFolderInput, "c:\\apps\\FOO"), Next()},
     .States = {kWelcome, kLicense, kDestInstall, kDestInstall, kReady},
     .Settings = {{"ProgramFolder", "c:\\apps\\FOO\\"}}},

    // Records of this major version whose files are gone are no
    // installation: its folder is a folder like any other.
    {.Name = "EarlierInstallationWithoutItsFiles",
     .Ini = std::string(kFooIni) + "[InstalledFiles]\r\n2=Foo.exe\r\n",
     .Machine = [](TTestPlatform& p) { InstallFoo2(p, "2.0", "C:\\Apps\\Foo"); },
     .Actions = {Next(), Next(), Type(C::DestFolderInput, "C:\\Apps\\Foo"), Next()},
     .States = {kWelcome, kLicense, kDestInstall, kDestInstall, kReady},
     .Settings = {{"ProgramFolder", "C:\\Apps\\Foo\\"}}},

    // Another major version is asked about only when its folder is chosen.
    {.Name = "OtherMajorVersionsFolder",
     .Machine = [](TTestPlatform& p) { InstallFoo2(p, "1.0", "C:\\Apps\\Foo 1"); },
     .Answers = {DialogAnswer::No},
     .Actions = {Next(), Next(), Type(C::DestFolderInput, "C:\\APPS\\Foo 1\\"), Next(),
                 Type(C::DestFolderInput, kDefaultProgramFolder), Next()},
     .States = {kWelcome, kLicense, kDestInstall, kDestInstall, kDestInstall, kDestInstall, kReady},
     .Messages = {Confirm("It is recommended to install this new version of Foo\rinto a new folder to preserve "
                          "your currently installed copy.\r\rAre you sure you want to overwrite your existing copy?")},
     .Settings = {{"ProgramFolder", "C:\\Program Files\\Maker\\Foo 2\\"}}},

    {.Name = "EmptyName",
     .Ini = std::string(kFooIni) + "[Pages]\r\nPersonalization=1\r\n",
     .Actions = {Next(), Next(), Next(), Type(C::NameInput, ""), Next(), Type(C::NameInput, "Ann Owner"), Next()},
     .States = {kWelcome, kLicense, kDestNext, "Personalize: [< &Back] [&Install] [Cancel] ^NameInput",
                "Personalize: [< &Back] [&Install] [Cancel] ^NameInput",
                "Personalize: [< &Back] [&Install] [Cancel] ^NameInput",
                "Personalize: [< &Back] [&Install] [Cancel] ^NameInput", kReady},
     .Messages = {Warning("Please enter your name first.")},
     .Settings = {{"OwnerName", "Ann Owner"}}},

    // "&No" is the Cancel button: a close request.
    {.Name = "LicenseDeclined",
     .Answers = {DialogAnswer::No, DialogAnswer::Yes},
     .Actions = {Next(), Click(C::CancelButton), Click(C::CancelButton)},
     .States = {kWelcome, kLicense, "License: [< &Back] [&Yes] [&No] ^CancelButton",
                "License: [< &Back] [&Yes] [&No] ^CancelButton closed"},
     .Messages = {Confirm(kConfirmCancel), Confirm(kConfirmCancel)}},

    // The message first, then the move, and the program ends once control
    // is back in the event loop; nothing is stored on the way.
    {.Name = "NoInstallRights",
     .Machine = [](TTestPlatform& p) { p.Files.FailCreateFolder("C:\\Program Files\\Test0"); },
     .Actions = {Next()},
     .States = {kWelcome, kLicense + " terminated"},
     .Messages = {Information("You must have Administrator or Power User rights to install\rFoo on this computer. "
                              "Setup will now close.\r\rPlease log on as a different user and try again.")}},
};

// The same naming as for the sequences; names must not repeat across kSequences and kRefusals only
// within each instantiation, since the prefixes differ.
INSTANTIATE_TEST_SUITE_P(Refusals, PageWalkTest, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.Name); });

// -- close requests ------------------------------------------------------------------

// Every page before Copy asks, and No keeps the page as it was.
TEST_F(WizardFixture, CloseRequestsBeforeCopyAreConfirmed) {
  // Turns on every optional page, so Next walks from Welcome to Icon with no page skipped.
  SetupIni = std::string(kSuiteIni) + kPluginPages + "Personalization=1\r\n" + kStartMenuShortcut;
  BundleInfo = kTwoItems;
  Create();
  // Relies on the page numbers running in the order the wizard shows the pages; the ASSERT below
  // stops the test at once if Next landed anywhere else.
  for (int page = wizard_page::kWelcome; page <= wizard_page::kIcon; ++page) {
    SCOPED_TRACE(PageName(page));
    ASSERT_EQ(window.SelectedPage(), page);
    // Taken before the close request so the state after a No can be compared with it, focus
    // included.
    const std::string before = State();
    // One No is queued per page, just before its close request, so each box takes exactly its own
    // answer.
    platform.Boxes.Answer(DialogAnswer::No);
    Do(CloseBox());
    EXPECT_EQ(State(), before);
    // Counts the boxes shown so far against page + 1, which is one box per page visited when the
    // first page number is 0; the ASSERT stops the loop if a close request showed no box or more
    // than one.
    ASSERT_EQ(platform.Boxes.Boxes().size(), static_cast<size_t>(page + 1));
    EXPECT_EQ(Messages().back(), Confirm("Suite has not been fully installed yet.\rAre you sure you want to "
                                         "cancel Suite Setup?"));
    // The box title is the product's setup name, Suite Setup here, and not the Setup title set
    // when the form is created.
    EXPECT_EQ(MessageTitles().back(), "Suite Setup");
    // Next is not pressed on Icon, the last page, since there it would start the install.
    if (page < wizard_page::kIcon) Do(Next());
  }
  // The last close request on Icon is answered Yes, which must close the window without
  // terminating the program, unlike the NoInstallRights walk.
  platform.Boxes.Answer(DialogAnswer::Yes);
  Do(CloseBox());
  EXPECT_TRUE(window.Closed());
  EXPECT_FALSE(window.Terminated());
}

}  // namespace
