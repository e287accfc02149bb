/*
 * Builds a fake machine and package for the setup wizard, creates the main form against a fake
 * window, drives it with user actions, and turns what it shows and stores into strings the tests
 * compare. The constructor seeds the registry and file system with plug-in host folders and
 * special folders, which tests may change before Create. Create writes the setup executable built
 * from Version, SetupIni, Components and BundleInfo to the fake disk and then creates the form, so
 * every input must be set first. Do, State, ControlState, Setting and Messages then work on the
 * form and window that Create made; Setting dereferences the form and needs Create to have run.
 */
#include "wizard_fixture.h"

#include "common/shell_folder_kinds.h"
#include "setuplogic/setup_installer.h"

// Defaults for every test: the Foo product at version 2.10 with its plain configuration and a
// package of a main folder and a Vst3 folder.
WizardFixture::WizardFixture() {
  Version = "2.10";
  SetupIni = kFooIni;
  // The VST 3 folder counts only for a setup whose [Components] names it.
  Components = {TPackageItem::Folder(
                    "Main", {TPackageItem::File("Foo.exe", "program"), TPackageItem::File("Readme.txt", "read me")}),
                TPackageItem::Folder("Vst3", {TPackageItem::File("Foo.dll", "vst 3 plug-in")})};

  // Registers a VST 2 host folder and creates it, so the VST page proposes an existing folder
  // unless a test changes the registry entry.
  platform.Reg.SetString(RegistryRoot::LocalMachine, "Software\\Vst", "VstPluginsPath", kVstHostFolder);
  platform.Files.AddFolder(kVstHostFolder);
  platform.Files.AddFolder(kDigiHostFolder);
  // The Photoshop plug-in path sits as the default value of a version key under SOFTWARE\Adobe;
  // deleting SOFTWARE\Adobe leaves the Photoshop folder empty, as NoPhotoshopOnTheMachine shows.
  platform.Reg.SetString(RegistryRoot::LocalMachine, "SOFTWARE\\Adobe\\Photoshop\\13.0\\PluginPath", "",
                         kPhotoshopHostFolder);
  platform.Files.AddFolder(kPhotoshopHostFolder);

  // The Programs and Desktop special folders are mapped and created so shortcut folders resolve to
  // folders that exist.
  platform.ShellServices.SetSpecialFolder(SpecialFolderCsidl(SpecialFolderKind::Programs), kProgramsFolder);
  platform.ShellServices.SetSpecialFolder(SpecialFolderCsidl(SpecialFolderKind::DesktopFolder), kDesktopFolder);
  platform.Files.AddFolder(kProgramsFolder);
  platform.Files.AddFolder(kDesktopFolder);
}

// The pixels-per-inch value is passed on to the fake window, which the caller owns.
std::unique_ptr<WizardWindow> WizardFixture::MakeWindow(int pixelsPerInch) {
  return std::unique_ptr<WizardWindow>(new TFakeWizardWindow(pixelsPerInch));
}

TMainForm& WizardFixture::Create() { return CreateFrom(SetupExecutable(Package())); }

// The executable is written under C:\Setup before the form exists, and the window is connected
// before FormCreate runs, so what creation does already reaches the fake window and the executable
// is on disk when the form looks for it.
TMainForm& WizardFixture::CreateFrom(const std::vector<uint8_t>& executable) {
  platform.Files.AddFile("C:\\Setup\\Setup.exe", executable);
  platform.Boxes.SetTitle("Setup");
  form = std::make_unique<TMainForm>(bundle, display, resources, window);
  window.Connect(*form);
  form->FormCreate();
  return *form;
}

// Applies one user action; Click and Scroll refuse controls that are not on screen or not enabled,
// as a user could not reach them, and report a failure instead.
void WizardFixture::Do(const TUserAction& action) {
  switch (action.What) {
    case TUserAction::Click:
      if (!window.OnScreen(action.Id) || !window.Get(action.Id).Enabled) {
        ADD_FAILURE() << NameOf(action.Id) << " cannot be clicked on page " << PageName(window.SelectedPage());
        return;
      }
      // Focus moves to the control before the click, as a mouse click would, which is why a
      // clicked check box appears as the focus in the next State().
      window.SetFocus(action.Id);
      window.Click(action.Id);
      break;
    case TUserAction::Type:
      window.Type(action.Id, action.Text);
      break;
    case TUserAction::CloseBox:
      window.CloseBox();
      break;
    case TUserAction::Scroll:
      if (!window.OnScreen(action.Id) || !window.Get(action.Id).Enabled) {
        ADD_FAILURE() << NameOf(action.Id) << " cannot be moved on page " << PageName(window.SelectedPage());
        return;
      }
      window.Scroll(action.Id, action.Request);
      break;
    case TUserAction::Wheel:
      window.Wheel(action.Request.Amount);
      break;
  }
}

// Builds the string the walks compare; for example, the first page with Back disabled gives
// "Welcome: (< &Back) [&Next >] [Cancel] ^NextButton", and " closed" or " terminated" is added
// once the window is closed or the run ends.
std::string WizardFixture::State() {
  std::string state = PageName(window.SelectedPage()) + ":";
  for (ControlId button : {ControlId::BackButton, ControlId::NextButton, ControlId::CancelButton}) {
    const TFakeControl& control = window.Get(button);
    if (!control.Visible) continue;
    state += control.Enabled ? " [" + control.Text + "]" : " (" + control.Text + ")";
  }
  const ControlId focus = window.Focus();
  state += " ^" + (focus == ControlId::None ? std::string("none") : NameOf(focus));
  if (window.Closed()) state += " closed";
  if (window.Terminated()) state += " terminated";
  return state;
}

std::string WizardFixture::ControlState(ControlId id) {
  const TFakeControl& control = window.Get(id);
  // Bundle item boxes are recognized by their index and not looked up in the layout; check boxes
  // show [x] or [ ], other controls their text in quotes, then disabled and hidden as they apply.
  const bool checkBox = BundleCheckIndex(id) >= 0 || LayoutOf(id).Kind == ControlKind::CheckBox;
  std::string state = checkBox ? (control.Checked ? "[x]" : "[ ]") : "'" + control.Text + "'";
  if (!control.Enabled) state += " disabled";
  if (!control.Visible) state += " hidden";
  return state;
}

std::string WizardFixture::NameOf(ControlId id) {
  const int item = BundleCheckIndex(id);
  return item >= 0 ? "BundleCheck" + std::to_string(item) : std::string(LayoutOf(id).Name);
}

// Reads one stored choice from the form's installer as text: flags become "1" or "0", and
// BundleSelection gives one digit per bundle item, so "01" means only the second item is selected.
// An unknown name is a test failure and gives an empty string.
std::string WizardFixture::Setting(const std::string& name) {
  TSetupInstaller& s = *form->Installer();
  auto flag = [](bool value) { return std::string(value ? "1" : "0"); };
  if (name == "ProgramFolder") return s.ProgramFolder;
  if (name == "OwnerName") return s.OwnerName;
  if (name == "InstallVstPlugin") return flag(s.InstallVstPlugin);
  if (name == "VstPluginFolder") return s.VstPluginFolder;
  if (name == "InstallVst3Plugin") return flag(s.InstallVst3Plugin);
  if (name == "InstallDigiPlugin") return flag(s.InstallDigiPlugin);
  if (name == "DigiPluginFolder") return s.DigiPluginFolder;
  if (name == "InstallPhotoshopPlugin") return flag(s.InstallPhotoshopPlugin);
  if (name == "PhotoshopPluginFolder") return s.PhotoshopPluginFolder;
  if (name == "SelectedShortcuts") return std::to_string(s.SelectedShortcuts);
  if (name == "BundleSelection") {
    std::string digits;
    for (int i = 0; i < s.BundleItemCount(); ++i) digits += flag(s.BundleItem(i).Selected);
    return digits;
  }
  ADD_FAILURE() << "no setting " << name;
  return std::string();
}

// Every box shown so far, in order, as its kind and text.
std::vector<std::pair<MessageKind, std::string>> WizardFixture::Messages() {
  std::vector<std::pair<MessageKind, std::string>> messages;
  for (const TShownBox& box : platform.Boxes.Boxes()) messages.emplace_back(box.Kind, box.Text);
  return messages;
}

std::vector<std::string> WizardFixture::MessageTitles() {
  std::vector<std::string> titles;
  for (const TShownBox& box : platform.Boxes.Boxes()) titles.push_back(box.Title);
  return titles;
}

// Each open request as "file | working folder", checked on the way to be shown and to have no
// owner window.
std::vector<std::string> WizardFixture::Opened() {
  std::vector<std::string> opened;
  for (const TOpenRequest& request : platform.ShellServices.Opened()) {
    // The read-me and the program open on their own, without an owner.
    EXPECT_FALSE(request.Hidden) << request.File;
    EXPECT_EQ(request.Owner, nullptr) << request.File;
    opened.push_back(request.File + " | " + request.WorkingFolder);
  }
  return opened;
}

// The control's bounds as left, top, width and height.
std::vector<int> WizardFixture::Place(ControlId id) {
  const TLayoutRect bounds = window.Bounds(id);
  return {bounds.Left, bounds.Top, bounds.Width, bounds.Height};
}

// Each repaint the fake window recorded, as control name, quoted text and progress value.
std::vector<std::string> WizardFixture::Repaints() {
  std::vector<std::string> repaints;
  for (const TRepaint& repaint : window.Repaints())
    repaints.push_back(NameOf(repaint.Id) + " '" + repaint.Text + "' " + std::to_string(repaint.Progress));
  return repaints;
}
