// The wizard's message texts: the built-in ones word for word, and a
// translation in the program's resources taking their place.
#include "wizard/wizard_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "fake_resources.h"
#include "wizard_fixture.h"

namespace {

using C = ControlId;

// The built-in table is sorted by id and compared whole, so any text that is added, dropped or
// reworded fails here. Each id is then looked up alone, and the streamed id names the entry that
// fails.
TEST(WizardTextsTest, AreTheMessagesOfTheWizard) {
  // Written out again here, so that a slip in the one table shows.
  const std::vector<std::pair<unsigned, std::string>> expected = {
      {65232,
       "It is recommended to install this new version of $ProductName\rinto a new folder to preserve your currently "
       "installed copy.\r\rAre you sure you want to overwrite your existing copy?"},
      {65233, "Please enter your name first."},
      {65234, "Select the folder in which $ProductName will be installed:"},
      {65235, "Select the VST plug-in folder on your computer:"},
      {65236, "Select the Pro Tools plug-in folder on your computer:"},
      {65237, "Select the Adobe Photoshop plug-ins folder on your computer:"},
      {65238,
       "$FullProductName has not been fully installed yet.\rAre you sure you want to cancel $ProductName Setup?"},
      {65239,
       "You must have Administrator or Power User rights to install\r$ProductName on this computer. Setup will now "
       "close.\r\rPlease log on as a different user and try again."},
      {65258, "You need to install at least one item."},
      {65259, "plug-in version of $ProductName"},
      {65260, "plug-ins for $ProductName"},
      {65261, "Could not create the folder '%s'.\rPlease specify a valid name."},
      {65262, "The folder '%s' does not exist.\rPlease specify an existing folder."},
      {65263,
       "It is recommended to install this new version of $ProductName\rinto the same folder as your existing copy. "
       "This will ensure\rthat your currently installed version is upgraded properly.\r\rAre you sure you want to "
       "install it to a different folder?"},
      {65264,
       "The folder '%s' already holds files.\r\rFiles of $ProductName will replace files of the same name in it, "
       "and the uninstaller will remove them again.\r\rAre you sure you want to install $ProductName into this "
       "folder?"},
      {65265,
       "The folder '%s' holds the installation of %s.\r\rInstalling $ProductName into the same folder may replace "
       "files that it needs.\r\rAre you sure you want to install $ProductName into this folder?"},
      {65266,
       "Setup cannot install into the folder '%s': it is a drive or a folder of Windows.\r\rPlease specify another "
       "folder."},
      {65267, "Setup has undone the installation: nothing on this computer was changed."},
      {65268, "Setup could not undo all of the installation. Run this setup again: it finishes undoing it first."},
      {65269,
       "Another Setup or Uninstaller of $ProductName is running.\r\rPlease wait until it has finished, then start "
       "this one again."},
      {65270, "$ProductName requires a 64-bit version of Windows."},
  };
  // Pairs sort by id first, so the order of the table itself does not matter. Only its contents
  // are compared with the list above.
  std::vector<std::pair<unsigned, std::string>> texts;
  for (const TWizardText& text : WizardTexts()) texts.emplace_back(text.Id, text.Text);
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, expected);
  for (const auto& [id, text] : expected) EXPECT_EQ(BuiltInWizardText(id), text) << id;
  // 65240 lies between 65239 and 65258 but has no entry, so asking for a number the table lacks
  // gives an empty string.
  EXPECT_EQ(BuiltInWizardText(65240), "");
}

// WizardText takes the resource text when it is present and not empty, and falls back to the
// built-in one otherwise. When both are missing, as for 65240, the result is "".
TEST(WizardTextsTest, TheResourcesComeFirstUnlessTheirTextIsEmpty) {
  const struct {
    const char* Name;
    // std::nullopt means no text is set in the fake resources at all. An empty string is set, yet
    // counts as absent.
    std::optional<std::string> Resource;
    unsigned Id;
    std::string Expected;
  } cases[] = {
      {"translated", "Bitte zuerst Ihren Namen eingeben.", 65233, "Bitte zuerst Ihren Namen eingeben."},
      {"removed by a resource editor", std::nullopt, 65233, "Please enter your name first."},
      {"emptied by a resource editor", "", 65233, "Please enter your name first."},
      {"a number the wizard does not know", std::nullopt, 65240, ""},
  };
  for (const auto& c : cases) {
    // A fresh set of resources for each case, so a text set by one case cannot show up in the
    // next.
    TFakeResources resources;
    if (c.Resource) resources.SetText(c.Id, *c.Resource);
    EXPECT_EQ(WizardText(resources, c.Id), c.Expected) << c.Name;
  }
}

// A translated setup: its texts are expanded and filled in like the
// built-in ones.
TEST_F(WizardFixture, ATranslationInTheResourcesIsWhatTheUserReads) {
  // These translations keep the $ProductName and %s placeholders. The walk below shows that
  // translated texts are expanded to "Foo" and filled with the typed folder, just as the built-in
  // ones are.
  resources.SetText(65259, "Plug-in-Version von $ProductName");
  resources.SetText(65262, "Den Ordner '%s' gibt es nicht.");
  resources.SetText(65238, "$ProductName abbrechen?");
  resources.SetText(65234, "Ordner von $ProductName:");
  // The [Pages] entry turns on the VST plug-in folder page, so its check box and folder input take
  // part in the walk.
  SetupIni = std::string(kFooIni) + "[Pages]\r\nVstPluginFolder=1\r\n";
  Create();
  // The check box label joins a fixed prefix to the translated 65259 text, with $ProductName
  // already expanded.
  EXPECT_EQ(window.Text(C::Vst2InstallCheck), "&Install the VST 2 Plug-in-Version von Foo");

  // Answering No to the confirmation keeps the wizard open after the close box, so the walk can go
  // on.
  platform.Boxes.Answer(DialogAnswer::No);
  // A folder that does not exist makes Next raise the translated 65262 warning. The close box then
  // asks the translated 65238 question, which is answered No. With the host folder typed, Next
  // moves on, and the destination's Browse button is clicked.
  for (const TUserAction& action : {Next(), Next(), Type(C::Vst2FolderInput, "C:\\Nowhere"), Next(), CloseBox(),
                                    Type(C::Vst2FolderInput, kVstHostFolder), Next(), Click(C::DestBrowseButton)})
    Do(action);

  // Exactly two boxes appear, in this order. The Next with the existing host folder adds none.
  EXPECT_EQ(Messages(),
            (std::vector<TMessage>{Warning("Den Ordner 'C:\\Nowhere' gibt es nicht."), Confirm("Foo abbrechen?")}));
  // The browse request's title is the translated 65234 text with $ProductName expanded.
  ASSERT_EQ(platform.ShellServices.BrowseRequests().size(), 1u);
  EXPECT_EQ(platform.ShellServices.BrowseRequests()[0].Title, "Ordner von Foo:");
}

}  // namespace
