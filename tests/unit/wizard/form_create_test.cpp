// Creating the wizard: every page filled from the settings, the controls
// that exist only for some setups, the places computed at run time, and a
// setup that cannot be read.
#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "jpeg_fixture.h"
#include "setuplogic/product_run.h"
#include "setuplogic/setup_installer.h"
#include "wizard_fixture.h"

namespace {

using C = ControlId;

// A Components entry for a VST 3 plug-in. The Vst3 group cases append it to kFooIni to give a
// single product a VST 3 plug-in, which makes the VST 3 check box and description visible.
const std::string kVst3Component = "[Components]\r\nVst3=$Vst3PluginFolder\r\n";

// ProductSuffix and $FullProductName together give "Foo 2.10 Pro". The "2.10" comes from the
// fixture, since none of these settings holds it. $ProductName inside InstallDescription expands
// first, so "the Foo tools" reaches the destination and shortcut labels whole.
TEST_F(WizardFixture, FillsThePagesWithExpandedTexts) {
  // Must be assigned before Create(), which builds the form from SetupIni.
  SetupIni =
      "[Setup]\r\nProductName=Foo\r\nProductSuffix=Pro\r\nRegistryRoot=Software\\Maker\\Foo\r\n"
      "DefaultFolder=Maker\\Foo %d\r\nInstallDescription=the $ProductName tools\r\n"
      "PersonalizeInfo=It goes into the About box.\r\n"
      "[Complete]\r\nMessage=$FullProductName is ready.\r\nProduct=$ProgramFolder\\Foo.exe\r\n"
      "[Components]\r\nMain=$ProgramFolder\r\nVst3=$Vst3PluginFolder\r\n";
  Create();

  // The expected text of each control; the Vst2 and Digi folder inputs hold the host folders the
  // fixture supplies, not anything from this ini.
  const std::pair<ControlId, std::string> texts[] = {
      {C::WelcomeHeadingLabel, "Welcome to Foo Setup"},
      {C::WelcomeDescriptionLabel, "This program will install Foo 2.10 Pro on your computer."},
      {C::WelcomeStepLabel, "Click the Next button to continue."},
      {C::DestDescriptionLabel,
       "Setup needs to know where to install the Foo tools. Please type a folder below, or use the Browse button to "
       "choose a folder."},
      {C::DestFolderInput, kDefaultProgramFolder},
      {C::NameInfoLabel, "Please enter your full name below to identify yourself. It goes into the About box."},
      {C::NameInput, "Tester"},
      {C::IconStartMenuLabel, "Do you want Setup to create a shortcut to the Foo tools in the Start Menu?"},
      {C::IconDesktopLabel, "Do you want Setup to create a shortcut to the Foo tools on the desktop?"},
      {C::ReadyDescriptionLabel, "Foo 2.10 Pro is ready."},
      {C::ReadyStartLabel, "Do you want to start Foo now?"},
      {C::ReadyStartCheck, "&Start Foo"},
      {C::Vst2FolderInput, kVstHostFolder},
      {C::DigiFolderInput, kDigiHostFolder},
  };
  // NameOf(id) in the failure output tells which control of the table differs.
  for (const auto& [id, text] : texts) EXPECT_EQ(window.Text(id), text) << NameOf(id);

  // Every plug-in is wanted at first, with its folder controls ready.
  for (ControlId id : {C::Vst2InstallCheck, C::Vst3InstallCheck, C::DigiInstallCheck, C::PhotoshopInstallCheck})
    EXPECT_EQ(ControlState(id), "[x]") << NameOf(id);
  // The folder label, input and Browse button of each plug-in follow its install check box, so all
  // are enabled while every box starts checked.
  for (ControlId id :
       {C::Vst2FolderLabel, C::Vst2FolderInput, C::Vst2BrowseButton, C::DigiFolderLabel, C::DigiFolderInput,
        C::DigiBrowseButton, C::PhotoshopFolderLabel, C::PhotoshopFolderInput, C::PhotoshopBrowseButton})
    EXPECT_TRUE(window.IsEnabled(id)) << NameOf(id);

  // Both the window and the message boxes take "<ProductName> Setup" once the setup is read;
  // compare the broken-setup cases, where the boxes keep "Setup".
  EXPECT_EQ(window.Title(), "Foo Setup");
  EXPECT_EQ(platform.Boxes.Title(), "Foo Setup");
  EXPECT_TRUE(window.ThemedBorder());
  // The headings keep their bold style in the display font.
  for (ControlId id : {C::WelcomeHeadingLabel, C::WelcomeStepLabel}) {
    // Checked on both headings, since scaling or restyling them must not replace the display font.
    EXPECT_EQ(window.Get(id).Font.Name, "Segoe UI") << NameOf(id);
    EXPECT_EQ(window.Get(id).Font.Size, 9) << NameOf(id);
  }
  EXPECT_TRUE(window.Get(C::WelcomeHeadingLabel).Bold);
  // The Welcome page comes up first, with the button states the fixture's State() encodes.
  EXPECT_EQ(State(), "Welcome: (< &Back) [&Next >] [Cancel] ^NextButton");
  // Only the first page has been shown, and creating raised no message box.
  EXPECT_EQ(window.PagesShown(), std::vector<int>{wizard_page::kWelcome});
  EXPECT_EQ(Messages(), std::vector<TMessage>{});
}

// -- the licence box ------------------------------------------------------------

struct TLicenceCase {
  // Used as the test's name suffix, so it must be a unique identifier.
  const char* Name;
  std::string Licence;
  // Given only for ShortLines; the other cases check just the rules below.
  std::optional<std::string> Shown = {};  // the box's text, when it is known
};

// Lets gtest print a failing case by its name instead of dumping a licence of up to a million
// bytes.
std::ostream& operator<<(std::ostream& out, const TLicenceCase& c) { return out << c.Name; }

class LicenceBoxTest : public WizardFixture, public testing::WithParamInterface<TLicenceCase> {};

// Drops every CR and LF, both added ones and the licence's own, so the comparison ignores where
// lines break and catches any other change.
std::string WithoutLineEnds(std::string text) {
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
  return text;
}

// Builds the large licences: 44 characters repeated 20000 times give 880,000 characters in one
// line.
std::string Repeated(const std::string& piece, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// Empty while the Welcome page is up, so that a long licence costs the first
// page nothing; once its page comes, the licence in lines that the box shows
// without wrapping them, and nothing else changed. Going back and forth
// shows it as it was.
TEST_P(LicenceBoxTest, IsFilledWhenItsPageFirstComesInLinesThatFit) {
  const TLicenceCase& c = GetParam();
  SetupLic = c.Licence;
  Create();
  // Still empty before its page is first reached, so filling happens on Next, not in Create().
  EXPECT_EQ(window.Text(C::LicenseMemo), "");
  Do(Next());
  // ASSERT, because measuring the memo is meaningless if Next did not reach the licence page.
  ASSERT_EQ(window.SelectedPage(), wizard_page::kLicense);
  const std::string shown = window.Text(C::LicenseMemo);
  // The expected ShortLines text ends in CR LF although the licence does not; WithoutLineEnds on
  // the next check hides that difference.
  if (c.Shown) {
    EXPECT_EQ(shown, *c.Shown);
  }
  EXPECT_EQ(WithoutLineEnds(shown), WithoutLineEnds(c.Licence));
  // Each line's width is its length times kFakeCharWidth, which treats every character as equally
  // wide. The loop skips two bytes past each CR LF, and the last line, which has none, ends at
  // shown.size(). A trailing CR LF therefore adds no empty line.
  const int lineWidth = window.TextMetrics(C::LicenseMemo).LineWidth;
  size_t lines = 0;
  for (size_t at = 0, end; at < shown.size(); at = end + 2, ++lines) {
    end = std::min(shown.find("\r\n", at), shown.size());
    ASSERT_LE(static_cast<int>(end - at) * kFakeCharWidth, lineWidth) << "line " << lines;
  }
  // A lower bound by integer division: with 1,000 characters of 8 pixels each in a 400-pixel box,
  // the box must show at least 8000 / 400 = 20 lines.
  EXPECT_GE(lines, c.Licence.size() * kFakeCharWidth / lineWidth);
  // After Back and Next the memo must hold exactly the same text as before.
  Do(Back());
  Do(Next());
  EXPECT_EQ(window.Text(C::LicenseMemo), shown);
}

// The lambda makes each Name the test's suffix. OneLongWord has no blank, so it can only be broken
// mid-word. LongAndShortLines mixes 1500-character lines with blank and short ones fifty times.
INSTANTIATE_TEST_SUITE_P(
    Cases, LicenceBoxTest,
    testing::Values(
        TLicenceCase{"ShortLines", "Licence line 1\r\nLicence line 2", "Licence line 1\r\nLicence line 2\r\n"},
        TLicenceCase{"OneLongLineOfWords", Repeated("Permission is granted to use this software. ", 20000)},
        TLicenceCase{"OneLongWord", std::string(1'000'000, 'x')},
        TLicenceCase{"LongAndShortLines", Repeated(Repeated("word ", 300) + "\r\n\r\nshort\r\n", 50)}),
    [](const auto& info) { return std::string(info.param.Name); });

// -- $PluginDescription ---------------------------------------------------------

struct TPluginTextCase {
  const char* Name;
  std::string Ini;
  // Lines of item=version for a bundle; nullopt makes it a single product.
  std::optional<std::string> BundleInfo;
  // Only the listed controls are checked; others keep whatever text they get.
  std::vector<std::pair<ControlId, std::string>> Texts;
};

std::ostream& operator<<(std::ostream& out, const TPluginTextCase& c) { return out << c.Name; }

class PluginTextTest : public WizardFixture, public testing::WithParamInterface<TPluginTextCase> {};

TEST_P(PluginTextTest, NamesTheProductOrTheBundle) {
  const TPluginTextCase& c = GetParam();
  SetupIni = c.Ini;
  BundleInfo = c.BundleInfo;
  Create();
  for (const auto& [id, text] : c.Texts) EXPECT_EQ(window.Text(id), text) << NameOf(id);
}

// $PluginDescription reads "plug-in version of Foo" for a single product and "plug-ins for Suite"
// for the bundle, and the labels around it stay the same. The & before 3 gives the VST 3 box its
// own accelerator.
INSTANTIATE_TEST_SUITE_P(
    Cases, PluginTextTest,
    testing::Values(
        TPluginTextCase{
            "SingleProduct",
            kFooIni,
            std::nullopt,
            {{C::Vst2DescriptionLabel,
              "The VST 2 plug-in version of Foo needs to be installed in the plug-in folder for your VST host. Use "
              "the Browse button to select the proper VST 2 plug-in folder on your computer."},
             {C::Vst2InstallCheck, "&Install the VST 2 plug-in version of Foo"},
             {C::Vst3InstallCheck, "Install the VST &3 plug-in version of Foo"},
             {C::Vst3DescriptionLabel,
              "This will install the VST 3 plug-in version of Foo in the common VST 3 plug-in folder on your "
              "computer. (VST 3 is a newer version of VST that requires a VST 3 host.)"},
             {C::DigiDescriptionLabel,
              "The RTAS plug-in version of Foo needs to be installed in the Pro Tools plug-in folder. Use the Browse "
              "button to select the plug-in folder on your computer."},
             {C::DigiInstallCheck, "&Install the RTAS plug-in version of Foo"},
             {C::PhotoshopInfoLabel,
              "The Adobe Photoshop plug-in version of Foo needs to be installed in the Photoshop plug-ins folder. Use "
              "the Browse button to select the plug-ins folder on your computer."},
             {C::PhotoshopInstallCheck, "&Install the Photoshop plug-in version of Foo"}}},
        TPluginTextCase{"Bundle",
                        kSuiteIni,
                        "One=1.0\r\n",
                        {{C::BundleHeadingLabel, "Choose the products"},
                         {C::BundleDescriptionLabel, "Each one is installed separately."},
                         {C::Vst2InstallCheck, "&Install the VST 2 plug-ins for Suite"},
                         {C::Vst3InstallCheck, "Install the VST &3 plug-ins for Suite"},
                         {C::DigiInstallCheck, "&Install the RTAS plug-ins for Suite"},
                         {C::PhotoshopInstallCheck, "&Install the Photoshop plug-ins for Suite"}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// -- the VST 3 group ------------------------------------------------------------

struct TVst3Case {
  const char* Name;
  std::string Ini;
  std::optional<std::string> BundleInfo;
  // Each becomes a package folder holding one Foo.dll typed as a VST 3 plug-in.
  std::vector<std::string> Vst3Folders;  // package folders with a VST 3 plug-in
  bool Shown;                            // the check box and the description
  // ControlState() of the list label: its text, with "hidden" when it is not visible.
  std::string ListLabel;                 // ControlState()
  // 204 when the list label is shown above the check box's usual place, 220 when the check box
  // takes the label's own place.
  int CheckTop;
};

std::ostream& operator<<(std::ostream& out, const TVst3Case& c) { return out << c.Name; }

class Vst3GroupTest : public WizardFixture, public testing::WithParamInterface<TVst3Case> {};

// Without the list label the check box takes its place, just above the
// description.
TEST_P(Vst3GroupTest, ShowsWhatThePackageHolds) {
  const TVst3Case& c = GetParam();
  SetupIni = c.Ini;
  BundleInfo = c.BundleInfo;
  for (const std::string& folder : c.Vst3Folders)
    Components.push_back(TPackageItem::Folder(folder, {TPackageItem::File("Foo.dll", "vst 3 plug-in")}));
  Create();
  EXPECT_EQ(window.IsVisible(C::Vst3InstallCheck), c.Shown);
  EXPECT_EQ(window.IsVisible(C::Vst3DescriptionLabel), c.Shown);
  // Checked even when hidden, so a product without a VST 3 plug-in is not unticked by the layout.
  EXPECT_TRUE(window.IsChecked(C::Vst3InstallCheck));
  EXPECT_EQ(ControlState(C::Vst3ListLabel), c.ListLabel);
  EXPECT_EQ(Place(C::Vst3InstallCheck), (std::vector<int>{8, c.CheckTop, 309, 17}));
  // The list label never moves; only the check box shifts 16 pixels up, from 220 to 204, when the
  // label shows.
  EXPECT_EQ(Place(C::Vst3ListLabel), (std::vector<int>{25, 220, 287, 17}));
}

// One Vst3 entry per bundle item through $BundleItem, so only items whose package folder "<item>
// Vst3" exists have the plug-in.
const std::string kItemVst3 = "[Components]\r\n$BundleItem Vst3=$Vst3PluginFolder\r\n";

// SomeBundleItems lists three items but gives folders to One and Three, so the label names just
// those two. EveryBundleItem covers all items, so the label stays hidden while keeping its
// unexpanded "(Only for )".
INSTANTIATE_TEST_SUITE_P(
    Cases, Vst3GroupTest,
    testing::Values(TVst3Case{"NoVst3Plugin", kFooIni, std::nullopt, {}, false, "'(Only for )' hidden", 220},
                    TVst3Case{
                        "SingleProduct", kFooIni + kVst3Component, std::nullopt, {}, true, "'(Only for )' hidden", 220},
                    TVst3Case{"SomeBundleItems",
                              kSuiteIni + kItemVst3,
                              "One=1.0\r\nTwo=1.0\r\nThree=1.0\r\n",
                              {"One Vst3", "Three Vst3"},
                              true,
                              "'(Only for One, Three)'",
                              204},
                    TVst3Case{"EveryBundleItem",
                              kSuiteIni + kItemVst3,
                              "One=1.0\r\nTwo=1.0\r\n",
                              {"One Vst3", "Two Vst3"},
                              true,
                              "'(Only for )' hidden",
                              220}),
    [](const auto& info) { return std::string(info.param.Name); });

// -- bundle item check boxes ------------------------------------------------------

// The bundle page's list of check boxes: bundle_list_test.cpp.

TEST_F(WizardFixture, ASingleProductHasNoBundleCheckBoxes) {
  // The fixture's default ini is a single product, so the bundle page builds no check boxes.
  Create();
  EXPECT_EQ(window.BundleCheckBoxes(), 0);
}

// At 192 pixels per inch the layout is built twice as large; the places
// computed at run time follow ScaleForDisplay and the scaled heading.
TEST_F(WizardFixture, PlacesComputedAtRunTimeFollowTheScreen) {
  // Set before MakeWindow so the window and the form both see 192 pixels per inch.
  platform.Sys.SetPixelsPerInch(192);
  SetupIni = kSuiteIni;
  BundleInfo = "One=1.0\r\nTwo=1.0\r\n";
  // A second window built at the scale, so the form below is made by hand instead of by Create().
  std::unique_ptr<WizardWindow> scaledWindow = MakeWindow(192);
  auto& scaled = static_cast<TFakeWizardWindow&>(*scaledWindow);
  // The setup file the form reads, holding the package built from SetupIni and BundleInfo.
  platform.Files.AddFile("C:\\Setup\\Setup.exe", SetupExecutable(Package()));
  TMainForm scaledForm(bundle, display, resources, scaled);
  scaled.Connect(scaledForm);
  scaledForm.FormCreate();

  auto place = [&scaled](ControlId id) {
    const TLayoutRect r = scaled.Bounds(id);
    return std::vector<int>{r.Left, r.Top, r.Width, r.Height};
  };
  // The rows are 56 pixels apart, 48 high plus 8 between, with the left margin of 8 doubled to 16.
  EXPECT_EQ(place(BundleCheckId(0)), (std::vector<int>{16, 120, 610, 48}));
  EXPECT_EQ(place(BundleCheckId(1)), (std::vector<int>{16, 176, 610, 48}));
  // In a bundle with no optional page, the hint sits on the destination page.
  EXPECT_EQ(scaled.Get(C::InstallLabel).Page, wizard_page::kDest);
  // Exactly twice the unscaled {8, 220, 221, 17} that InstallPageTest expects for the same label.
  EXPECT_EQ(place(C::InstallLabel), (std::vector<int>{16, 440, 442, 34}));
}

// -- the install hint and the shortcut rows ------------------------------------------

struct TInstallPageCase {
  const char* Name;
  std::string Sections;
  // The page f.InstallPage() reports; LabelPage is where the hint's control sits, which can
  // differ.
  int InstallPage;
  int LabelPage;
  int LabelTop;
  bool StartMenuRow;
  bool DesktopRow;
  // The rows' default tops; only DesktopOnly moves them 76 pixels up, to 32 and 68.
  int DesktopLabelTop = 108;
  int DesktopCheckTop = 144;
};

std::ostream& operator<<(std::ostream& out, const TInstallPageCase& c) { return out << c.Name; }

class InstallPageTest : public WizardFixture, public testing::WithParamInterface<TInstallPageCase> {};

TEST_P(InstallPageTest, PutsTheHintOnThePageBeforeCopying) {
  const TInstallPageCase& c = GetParam();
  // Each case adds its sections after kFooIni, so they add to the single product's settings or
  // override them.
  SetupIni = std::string(kFooIni) + c.Sections;
  TMainForm& f = Create();
  EXPECT_EQ(f.InstallPage(), c.InstallPage);
  EXPECT_EQ(window.Get(C::InstallLabel).Page, c.LabelPage);
  EXPECT_EQ(Place(C::InstallLabel), (std::vector<int>{8, c.LabelTop, 221, 17}));
  EXPECT_EQ(window.Text(C::InstallLabel), "Click Install to start copying files.");
  for (ControlId id : {C::IconStartMenuLabel, C::IconStartMenuCheck})
    EXPECT_EQ(window.IsVisible(id), c.StartMenuRow) << NameOf(id);
  for (ControlId id : {C::IconDesktopLabel, C::IconDesktopCheck})
    EXPECT_EQ(window.IsVisible(id), c.DesktopRow) << NameOf(id);
  EXPECT_EQ(window.Bounds(C::IconDesktopLabel).Top, c.DesktopLabelTop);
  EXPECT_EQ(window.Bounds(C::IconDesktopCheck).Top, c.DesktopCheckTop);
}

const std::string kStartMenu = "StartMenu=$ProgramFolder\\Foo.exe\r\n";
const std::string kDesktop = "Desktop=$ProgramFolder\\Foo.exe\r\n";

// The hint drops from 184 to 108 whenever only one shortcut row shows, the same 76 pixels a
// missing row frees. With no optional page, it goes to the destination page at 220.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstallPageTest,
    testing::Values(TInstallPageCase{"NoOptionalPage", "", wizard_page::kDest, wizard_page::kDest, 220, true, false},
                    // The hint stays on the Icon page, which is not shown.
                    TInstallPageCase{"Personalization", "[Pages]\r\nPersonalization=1\r\n", wizard_page::kPersonalize,
                                     wizard_page::kIcon, 184, true, false},
                    TInstallPageCase{"BothShortcuts", "[Shortcuts]\r\n" + kStartMenu + kDesktop, wizard_page::kIcon,
                                     wizard_page::kIcon, 184, true, true},
                    TInstallPageCase{"StartMenuOnly", "[Shortcuts]\r\n" + kStartMenu, wizard_page::kIcon,
                                     wizard_page::kIcon, 108, true, false},
                    TInstallPageCase{"DesktopOnly", "[Shortcuts]\r\n" + kDesktop, wizard_page::kIcon,
                                     wizard_page::kIcon, 108, false, true, 32, 68},
                    TInstallPageCase{"PersonalizationAndStartMenu",
                                     "[Pages]\r\nPersonalization=1\r\n[Shortcuts]\r\n" + kStartMenu, wizard_page::kIcon,
                                     wizard_page::kIcon, 108, true, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// -- side image ---------------------------------------------------------------------

struct TSideImageCase {
  const char* Name;
  // Bytes stored as Setup.jpg inside the package; BesideExecutable puts a file of that name next
  // to Setup.exe instead.
  std::optional<std::string> InPackage;
  std::optional<std::string> BesideExecutable;
  bool Shown;
};

std::ostream& operator<<(std::ostream& out, const TSideImageCase& c) { return out << c.Name; }

class SideImageTest : public WizardFixture, public testing::WithParamInterface<TSideImageCase> {};

// Without a picture the setup still goes on: the pages after it are filled.
TEST_P(SideImageTest, IsShownWhenItDecodes) {
  const TSideImageCase& c = GetParam();
  // Copies the text's characters byte for byte, so "not a picture" reaches the decoder as raw
  // data.
  if (c.InPackage) SetupJpg = std::vector<uint8_t>(c.InPackage->begin(), c.InPackage->end());
  if (c.BesideExecutable) AddBesideExecutable("Setup.jpg", *c.BesideExecutable);
  Create();
  EXPECT_EQ(window.HasSideImage(), c.Shown);
  // A picture that fails to decode raises no message and ends nothing; only HasSideImage tells.
  EXPECT_TRUE(Messages().empty());
  EXPECT_FALSE(window.Terminated());
  EXPECT_EQ(window.Text(C::ReadyStartLabel), "Do you want to start Foo now?");
  EXPECT_EQ(window.PagesShown(), std::vector<int>{wizard_page::kWelcome});
}

// NotAJpeg differs from Missing only in having bytes to decode, and both give no image.
INSTANTIATE_TEST_SUITE_P(Cases, SideImageTest,
                         testing::Values(TSideImageCase{"InThePackage", SmallJpeg(), std::nullopt, true},
                                         TSideImageCase{"BesideTheExecutable", std::nullopt, SmallJpeg(), true},
                                         TSideImageCase{"Missing", std::nullopt, std::nullopt, false},
                                         TSideImageCase{"NotAJpeg", "not a picture", std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// -- a setup that cannot be read ----------------------------------------------------

struct TBrokenSetupCase {
  const char* Name;
  const char* Message;
  // The defaults make a readable single-product setup, so each case breaks exactly one thing.
  std::string Ini = kFooIni;
  std::optional<std::string> BundleInfo = {};
  bool WithLicence = true;
  bool Damaged = false;
};

std::ostream& operator<<(std::ostream& out, const TBrokenSetupCase& c) { return out << c.Name; }

class BrokenSetupTest : public WizardFixture, public testing::WithParamInterface<TBrokenSetupCase> {};

// The error box has the application title of start-up; nothing is filled,
// no page is shown, and the program ends. Clicks and a close request that
// reach the window before it goes find nothing to act on.
TEST_P(BrokenSetupTest, ShowsTheErrorAndEndsBeforeAnyPage) {
  const TBrokenSetupCase& c = GetParam();
  SetupIni = c.Ini;
  BundleInfo = c.BundleInfo;
  // Removes Setup.lic from the package; the error quotes the path it was looked for at.
  if (!c.WithLicence) SetupLic = std::nullopt;
  std::vector<uint8_t> package = Package();
  // Flips one bit of byte 200, so the package must be longer than 200 bytes.
  if (c.Damaged) package[200] ^= 0x40;
  TMainForm& f = CreateFrom(SetupExecutable(package));

  // Exactly one error box, titled "Setup" because the product name was never read.
  EXPECT_EQ(Messages(), std::vector<TMessage>{ErrorBox(c.Message)});
  EXPECT_EQ(MessageTitles(), std::vector<std::string>{"Setup"});
  EXPECT_TRUE(window.Terminated());
  // No installer object exists after a failure.
  EXPECT_EQ(f.Installer(), nullptr);
  EXPECT_TRUE(window.PagesShown().empty());
  // The window keeps its design-time texts with the $ names unexpanded, proof that no filling
  // happened.
  EXPECT_EQ(window.Title(), "$ProductName Setup");
  EXPECT_EQ(platform.Boxes.Title(), "Setup");
  EXPECT_EQ(window.Text(C::WelcomeHeadingLabel), "Welcome to $ProductName Setup");
  EXPECT_EQ(window.Text(C::Vst2InstallCheck), "&Install the VST 2 $PluginDescription");
  EXPECT_EQ(window.Text(C::DestFolderInput), "");

  // Sent after termination: Next must do nothing, and closing still closes the window.
  window.Click(C::NextButton);
  window.CloseBox();
  EXPECT_TRUE(window.Closed());
  // Still only the one error box, so the click raised nothing new.
  EXPECT_EQ(platform.Boxes.Boxes().size(), 1u);
}

// Designated initializers must follow the members' declaration order: Name, Message, Ini,
// BundleInfo, WithLicence, Damaged.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSetupTest,
    testing::Values(TBrokenSetupCase{.Name = "DamagedPackage",
                                     .Message = "The installer appears to be corrupted. Please download it again",
                                     .Damaged = true},
                    TBrokenSetupCase{.Name = "InvalidSetupIni",
                                     .Message = "Invalid configuration in Setup.ini",
                                     .Ini = "[Setup]\r\nDefaultFolder=Foo\r\n"},
                    TBrokenSetupCase{
                        .Name = "MissingLicence",
                        .Message = "Cannot open file \"C:\\Setup\\Setup.lic\". The system cannot find the file "
                                   "specified",
                        .WithLicence = false},
                    TBrokenSetupCase{.Name = "BundleItemWithoutAVersion",
                                     .Message = "'one' is not a valid version number",
                                     .Ini = kSuiteIni,
                                     .BundleInfo = "One=one\r\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

// -- one run of a product at a time -------------------------------------------------

// Another setup or the uninstaller of Foo runs: the wizard says so under the
// product's title, shows no page and ends.
TEST_F(WizardFixture, WhileAnotherRunOfTheProductGoesOnTheWizardSaysSoAndEnds) {
  // The name is held as "foo" while the setup calls its product "Foo", and the wizard still finds
  // it taken.
  platform.Sys.HoldRunName(ProductRunName("foo"));
  Create();
  EXPECT_EQ(Messages(), std::vector<TMessage>{Warning(
                            "Another Setup or Uninstaller of Foo is running.\r\r"
                            "Please wait until it has finished, then start this one again.")});
  // Unlike a broken setup, the ini was read here, so the box carries the product's title.
  EXPECT_EQ(MessageTitles(), std::vector<std::string>{"Foo Setup"});
  EXPECT_TRUE(window.Terminated());
  EXPECT_TRUE(window.PagesShown().empty());
}

// Claimed as the wizard starts; free again for the next copy once it goes.
TEST_F(WizardFixture, TheWizardHoldsTheProductsRunUntilItGoes) {
  Create();
  EXPECT_FALSE(window.Terminated());
  // Exactly one run name is held while the wizard lives.
  EXPECT_EQ(platform.Sys.RunNames(), std::set<std::string>{ProductRunName("Foo")});
  // Destroying the form releases the name; nothing else does in this test.
  form.reset();
  EXPECT_TRUE(platform.Sys.RunNames().empty());
}

}  // namespace
