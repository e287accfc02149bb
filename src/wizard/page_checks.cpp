// Leaving a page: what is checked and stored when the user presses Next,
// the questions and refusals that keep a page, and Finish.
#include <vector>

#include "common/path.h"
#include "common/text.h"
#include "platform/platform.h"
#include "setuplogic/messages.h"
#include "setuplogic/setup_installer.h"
#include "wizard/main_form.h"
#include "wizard/wizard_texts.h"

namespace page = wizard_page;

// -- leaving a page ----------------------------------------------------------

bool TMainForm::LeavePage(int index) {
  TSetupInstaller& setup = *installer_;
  switch (index) {
    case page::kWelcome:
      if (!setup.HasInstallRights()) {
        ShowMessage(MessageKind::Information, wizard_text::kNoInstallRightsText);
        view_.Terminate();
      }
      return true;
    case page::kBundleItems:
      for (int i = 0; i < setup.BundleItemCount(); ++i)
        if (setup.BundleItem(i).Selected) return true;
      ShowMessage(MessageKind::Warning, wizard_text::kNoBundleItemText);
      return false;
    case page::kVstPlugins:
      if (!LeavePluginPage(ControlId::Vst2FolderInput, setup.InstallVstPlugin, setup.VstPluginFolder)) return false;
      // Also when the VST 3 box is hidden: it holds the flag's first value.
      setup.InstallVst3Plugin = view_.IsChecked(ControlId::Vst3InstallCheck);
      return true;
    case page::kDigiPlugins:
      return LeavePluginPage(ControlId::DigiFolderInput, setup.InstallDigiPlugin, setup.DigiPluginFolder);
    case page::kPhotoshopPlugin:
      return LeavePluginPage(ControlId::PhotoshopFolderInput, setup.InstallPhotoshopPlugin,
                             setup.PhotoshopPluginFolder);
    case page::kDest: {
      const std::string text = view_.Text(ControlId::DestFolderInput);
      const std::string folder = EndsWith(text, "\\") ? text : text + "\\";
      if (CheckDestinationFolder(folder)) {
        setup.SetProgramFolder(folder);
        return true;
      }
      view_.SetFocus(ControlId::DestFolderInput);
      return false;
    }
    case page::kPersonalize: {
      const std::string name = view_.Text(ControlId::NameInput);
      if (!name.empty()) {
        setup.OwnerName = name;
        return true;
      }
      ShowMessage(MessageKind::Warning, wizard_text::kEnterNameText);
      view_.SetFocus(ControlId::NameInput);
      return false;
    }
    case page::kIcon:
      // The desktop box counts with its state also when its row is hidden;
      // the run makes only the shortcuts that [Shortcuts] lists.
      setup.SelectedShortcuts = (view_.IsChecked(ControlId::IconStartMenuCheck) ? setup_shortcut::kStartMenu : 0u) |
                                (view_.IsChecked(ControlId::IconDesktopCheck) ? setup_shortcut::kDesktop : 0u);
      return true;
    case page::kReady:
      Finish();
      return false;
    default:
      return true;
  }
}

bool TMainForm::LeavePluginPage(ControlId input, bool& installFlag, std::string& folder) {
  const std::string text = view_.Text(input);
  // An empty folder declines the plug-in; the box stays as the user left it.
  if (text.empty()) installFlag = false;
  if (!installFlag) return true;
  // A relative name would be resolved against whatever folder the setup was
  // started in, so it names no folder the user could mean.
  if (!(IsDriveRootedPath(text) || IsNetworkPath(text)) || !platform_.Files.FolderExists(text)) {
    ShowMessage(MessageKind::Warning, wizard_text::kFolderMissingText, text);
    view_.SetFocus(input);
    return false;
  }
  if (installer_->IsSystemFolder(text)) {
    ShowMessage(MessageKind::Warning, wizard_text::kSystemFolderText, text);
    view_.SetFocus(input);
    return false;
  }
  folder = text;
  return true;
}

bool TMainForm::CheckDestinationFolder(const std::string& folder) {
  TSetupInstaller& setup = *installer_;
  if (!setup.CanCreateFolder(folder)) {
    ShowMessage(MessageKind::Warning, wizard_text::kCannotCreateFolderText, folder);
    return false;
  }
  if (setup.IsSystemFolder(folder)) {
    ShowMessage(MessageKind::Warning, wizard_text::kSystemFolderText, folder);
    return false;
  }
  if (setup.UpgradeFound) {
    const bool sameFolder = SameText(folder, setup.InstalledLocation);
    const bool sameMajor = setup.ProductVersion().Major == setup.InstalledVersion.Major;
    if (sameMajor && !sameFolder &&
        ShowMessage(MessageKind::Confirmation, wizard_text::kDifferentFolderText) != DialogAnswer::Yes)
      return false;
    if (!sameMajor && sameFolder &&
        ShowMessage(MessageKind::Confirmation, wizard_text::kOverwriteOtherMajorText) != DialogAnswer::Yes)
      return false;
  }
  // A folder that holds what is not this product's: the user's own files
  // would be replaced by the product's of the same name and go with its
  // uninstaller, another product's files would be replaced under it.
  std::string occupant;
  switch (setup.FolderOccupant(folder, occupant)) {
    case TSetupInstaller::TFolderOccupant::OtherProduct:
      return ShowMessage(MessageKind::Confirmation, wizard_text::kFolderHoldsOtherProductText, folder, occupant) ==
             DialogAnswer::Yes;
    case TSetupInstaller::TFolderOccupant::OtherFiles:
      return ShowMessage(MessageKind::Confirmation, wizard_text::kFolderHoldsFilesText, folder) == DialogAnswer::Yes;
    case TSetupInstaller::TFolderOccupant::Nothing:
    case TSetupInstaller::TFolderOccupant::ThisProduct:
      break;
  }
  return true;
}

void TMainForm::Finish() {
  TSetupInstaller& setup = *installer_;
  Shell& shell = platform_.ShellServices;
  // Errors of the shell are not reported: the window closes all the same.
  if (view_.IsVisible(ControlId::ReadyReadmeCheck) && view_.IsChecked(ControlId::ReadyReadmeCheck)) {
    const std::string readme = setup.ReadmePath();
    if (!readme.empty()) shell.Open(readme, false, nullptr, std::string());
  }
  if (view_.IsVisible(ControlId::ReadyStartCheck) && view_.IsChecked(ControlId::ReadyStartCheck)) {
    const std::string product = setup.ProductPath();
    if (!product.empty()) shell.Open(product, false, nullptr, setup.ProgramFolder);
  }
  Close();
}

// -- messages ------------------------------------------------------------------

DialogAnswer TMainForm::ShowMessage(MessageKind kind, unsigned textId, const std::string& folder,
                                    const std::string& productName) {
  const std::string text = Text(textId);
  bool expand = false;
  std::vector<std::string> names;
  switch (textId) {
    case wizard_text::kNoInstallRightsText:
    case wizard_text::kAlreadyRunningText:
    case wizard_text::kDifferentFolderText:
    case wizard_text::kOverwriteOtherMajorText:
    case wizard_text::kConfirmCancelText:
      expand = true;
      break;
    case wizard_text::kFolderMissingText:
    case wizard_text::kCannotCreateFolderText:
    case wizard_text::kSystemFolderText:
      names = {folder};
      break;
    case wizard_text::kFolderHoldsFilesText:
      expand = true;
      names = {folder};
      break;
    case wizard_text::kFolderHoldsOtherProductText:
      expand = true;
      names = {folder, productName};
      break;
    default:
      break;
  }
  // The names go in as they are: a "$" or "%s" in a folder's or a product's
  // name is not the text's.
  std::string shown;
  size_t start = 0, used = 0;
  for (;;) {
    const size_t at = used < names.size() ? text.find("%s", start) : std::string::npos;
    const std::string piece = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
    shown += expand && installer_ ? installer_->ExpandText(piece) : piece;
    if (at == std::string::npos) break;
    shown += names[used++];
    start = at + 2;
  }
  return platform_.Boxes.Show(kind, shown);
}
