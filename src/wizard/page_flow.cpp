// Moving through the wizard: which page follows which, what the buttons say,
// the installation from the Copy page, the check boxes and Browse buttons,
// and when the window may close. What is checked when a page is left is in
// page_checks.cpp.
#include <new>

#include "common/errors.h"
#include "common/path.h"
#include "common/shell_services.h"
#include "common/text.h"
#include "platform/platform.h"
#include "setuplogic/setup_installer.h"
#include "wizard/main_form.h"
#include "wizard/wizard_texts.h"

namespace {

namespace page = wizard_page;

// The control that takes the focus when a page is shown; None keeps it where
// it is.
ControlId FocusControlOf(int index) {
  switch (index) {
    case page::kVstPlugins:
      return ControlId::Vst2FolderInput;
    case page::kDigiPlugins:
      return ControlId::DigiFolderInput;
    case page::kPhotoshopPlugin:
      return ControlId::PhotoshopFolderInput;
    case page::kDest:
      return ControlId::DestFolderInput;
    case page::kPersonalize:
      return ControlId::NameInput;
    case page::kCopy:
      return ControlId::None;
    default:
      return ControlId::NextButton;
  }
}

}  // namespace

// -- events ----------------------------------------------------------------

void TMainForm::ControlClicked(ControlId id) {
  // Clicks queued before a page change (a double click on Next, say) reach a
  // control that is gone by now; they mean nothing any more.
  if (!installer_ || !view_.IsVisible(id) || !view_.IsEnabled(id)) return;
  try {
    if (const int item = BundleCheckIndex(id); item >= 0) return BundleItemCheckClick(item);
    switch (id) {
      case ControlId::BackButton:
        return BackButtonClick();
      case ControlId::NextButton:
        return NextButtonClick();
      case ControlId::CancelButton:
        return CancelButtonClick();
      case ControlId::Vst2InstallCheck:
        return Vst2InstallCheckClick();
      case ControlId::DigiInstallCheck:
        return DigiInstallCheckClick();
      case ControlId::PhotoshopInstallCheck:
        return PhotoshopInstallCheckClick();
      case ControlId::DestBrowseButton:
        return DestBrowseButtonClick();
      case ControlId::Vst2BrowseButton:
        return Vst2BrowseButtonClick();
      case ControlId::DigiBrowseButton:
        return DigiBrowseButtonClick();
      case ControlId::PhotoshopBrowseButton:
        return PhotoshopBrowseButtonClick();
      default:
        return;
    }
  } catch (const Exception& error) {
    // What a handler did not foresee is shown, and the wizard goes on.
    ShowError(error.Message());
  } catch (const std::bad_alloc&) {
    ShowError("Out of memory");
  }
}

void TMainForm::ScrollRequested(ControlId id, TScrollRequest request) {
  if (!installer_ || !view_.IsVisible(id) || !view_.IsEnabled(id)) return;
  if (id == ControlId::BundleScrollBar) bundleList_.Scroll(request);
}

void TMainForm::WheelTurned(int lines) {
  if (!installer_ || view_.SelectedPage() != page::kBundleItems || !view_.IsVisible(ControlId::BundleScrollBar))
    return;
  bundleList_.Scroll({TScrollRequest::Lines, lines});
}

void TMainForm::CloseRequested() { Close(); }

void TMainForm::Close() {
  if (FormCloseQuery()) view_.CloseWindow();
}

bool TMainForm::FormCloseQuery() {
  const int current = view_.SelectedPage();
  if (current == page::kCopy) return false;
  if (current == page::kReady || !installer_) return true;
  return ShowMessage(MessageKind::Confirmation, wizard_text::kConfirmCancelText) == DialogAnswer::Yes;
}

// -- moving between pages --------------------------------------------------

bool TMainForm::IsPageShown(int index) const {
  const TSetupInstaller& setup = *installer_;
  switch (index) {
    case page::kBundleItems:
      return setup.IsBundle;
    case page::kVstPlugins:
      return (setup.Pages & setup_page::kVstPluginFolder) != 0;
    case page::kDigiPlugins:
      return (setup.Pages & setup_page::kDigiPluginFolder) != 0;
    case page::kPhotoshopPlugin:
      return (setup.Pages & setup_page::kPhotoshopPluginFolder) != 0;
    case page::kPersonalize:
      return (setup.Pages & setup_page::kPersonalization) != 0;
    case page::kIcon:
      return setup.AvailableShortcuts != 0;
    default:
      return true;
  }
}

int TMainForm::NextVisiblePage(int from, int direction) const {
  int index = from;
  do index += direction;
  while (!IsPageShown(index));
  return index;
}

void TMainForm::MoveToPage(int direction) { ShowPage(NextVisiblePage(view_.SelectedPage(), direction)); }

void TMainForm::BackButtonClick() { MoveToPage(-1); }

void TMainForm::NextButtonClick() {
  if (LeavePage(view_.SelectedPage())) MoveToPage(+1);
}

void TMainForm::CancelButtonClick() { Close(); }

void TMainForm::ShowPage(int index) {
  if (index < 0 || index >= page::kCount) return;
  if (index == page::kReady) PrepareReadyPage();
  if (index == page::kLicense) FillLicenseMemo();
  view_.SelectPage(index);

  view_.SetEnabled(ControlId::BackButton, index > 0);
  view_.SetEnabled(ControlId::CancelButton, index != page::kCopy);
  view_.SetVisible(ControlId::BackButton, index < page::kCopy);
  view_.SetVisible(ControlId::NextButton, index != page::kCopy);
  view_.SetVisible(ControlId::CancelButton, index < page::kReady);
  if (index == page::kLicense) {
    view_.SetText(ControlId::NextButton, "&Yes");
    view_.SetText(ControlId::CancelButton, "&No");
  } else if (index == page::kReady) {
    view_.SetText(ControlId::NextButton, "&Finish");
  } else {
    view_.SetText(ControlId::NextButton, "&Next >");
    view_.SetText(ControlId::CancelButton, "Cancel");
  }
  if (index == installPage_) view_.SetText(ControlId::NextButton, "&Install");

  if (index == page::kCopy) {
    // The Copy page and its buttons are drawn before the run blocks the
    // event loop; a close request now finds the Copy page and is refused.
    platform_.Sys.ProcessMessages();
    // A failed run has been undone by the time it raises; the message says
    // what failed and that the machine is as it was, and the program ends
    // on this page.
    if (RunInstallation()) ShowPage(page::kReady);
    return;
  }

  const ControlId focus = FocusControlOf(index);
  if (focus != ControlId::None && view_.IsVisible(focus) && view_.IsEnabled(focus)) view_.SetFocus(focus);
}

void TMainForm::PrepareReadyPage() {
  // Decided now, once the folders its path may name are final: without a
  // read-me there is nothing to ask, and the start question moves up.
  if (!installer_->ReadmePath().empty()) return;
  for (ControlId id : {ControlId::ReadyReadmeLabel, ControlId::ReadyReadmeCheck}) view_.SetVisible(id, false);
  MoveTop(ControlId::ReadyStartLabel, view_.Bounds(ControlId::ReadyReadmeLabel).Top);
  MoveTop(ControlId::ReadyStartCheck, view_.Bounds(ControlId::ReadyReadmeCheck).Top);
}

// -- check boxes and Browse buttons --------------------------------------------

void TMainForm::Vst2InstallCheckClick() {
  const bool checked = view_.IsChecked(ControlId::Vst2InstallCheck);
  SetEnabledAll({ControlId::Vst2FolderLabel, ControlId::Vst2FolderInput, ControlId::Vst2BrowseButton}, checked);
  installer_->InstallVstPlugin = checked;
}

void TMainForm::DigiInstallCheckClick() {
  const bool checked = view_.IsChecked(ControlId::DigiInstallCheck);
  SetEnabledAll({ControlId::DigiFolderLabel, ControlId::DigiFolderInput, ControlId::DigiBrowseButton}, checked);
  installer_->InstallDigiPlugin = checked;
}

void TMainForm::PhotoshopInstallCheckClick() {
  const bool checked = view_.IsChecked(ControlId::PhotoshopInstallCheck);
  SetEnabledAll({ControlId::PhotoshopFolderLabel, ControlId::PhotoshopFolderInput, ControlId::PhotoshopBrowseButton},
                checked);
  installer_->InstallPhotoshopPlugin = checked;
}

void TMainForm::BundleItemCheckClick(int slot) { bundleList_.SlotClicked(slot); }

void TMainForm::DestBrowseButtonClick() {
  BrowseInto(ControlId::DestFolderInput, installer_->ExpandText(Text(wizard_text::kBrowseDestTitle)));
}

void TMainForm::Vst2BrowseButtonClick() { BrowseInto(ControlId::Vst2FolderInput, Text(wizard_text::kBrowseVstTitle)); }

void TMainForm::DigiBrowseButtonClick() {
  BrowseInto(ControlId::DigiFolderInput, Text(wizard_text::kBrowseDigiTitle));
}

void TMainForm::PhotoshopBrowseButtonClick() {
  BrowseInto(ControlId::PhotoshopFolderInput, Text(wizard_text::kBrowsePhotoshopTitle));
}

void TMainForm::BrowseInto(ControlId input, const std::string& title) {
  // Nothing is checked or stored here; that happens when the page is left.
  TShellServices shell(platform_);
  view_.SetText(input, shell.BrowseForFolder(view_.Handle(), title, view_.Text(input)));
}

bool TMainForm::RunInstallation() {
  std::string failure;
  try {
    installer_->Install(*this);
    return true;
  } catch (const Exception& error) {
    failure = error.Message();
  } catch (const std::bad_alloc&) {
    failure = "Out of memory";
  }
  const unsigned outcome = installer_->RunUndone ? wizard_text::kRunUndoneText : wizard_text::kRunNotUndoneText;
  ShowError(WithFullStop(failure) + "\r\r" + Text(outcome));
  view_.Terminate();
  return false;
}
