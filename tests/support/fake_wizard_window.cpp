/*
 * Fake wizard window for tests. The constructor builds one control per layout row, scaled to the
 * given pixels per inch, plus a font node per row that decides whether the control follows the
 * window font. The page flow drives the window through the WizardWindow setters. The test plays
 * the user through Click, Scroll, Wheel and CloseBox: Click and Scroll first check that the
 * control is on screen and enabled, and all four report to the connected events. Get throws for
 * unknown ids, so a bad id fails the test at once.
 */
#include "fake_wizard_window.h"

#include <stdexcept>

#include "setuplogic/jpeg_decoder.h"

// A control in the font tree: the window's own children in one flat list.
class TFakeWizardWindow::TFontNode : public DisplayControl {
 public:
  // Holds a reference into controls_; std::map keeps element references valid as bundle boxes are
  // added.
  TFontNode(TFakeControl& control, bool usesParentFont) : control_(control), usesParentFont_(usesParentFont) {}
  bool UsesParentFont() const override { return usesParentFont_; }
  TFontFace Font() const override { return control_.Font; }
  void SetFontFace(const TFontFace& face) override {
    // An explicit face detaches the control, so later window fonts no longer reach it.
    usesParentFont_ = false;
    control_.Font = face;
  }
  std::vector<DisplayControl*> Children() override { return {}; }
  void FollowParent(const TFontFace& face) {
    // A control with its own font keeps it when the window font changes.
    if (usesParentFont_) control_.Font = face;
  }

 private:
  TFakeControl& control_;
  bool usesParentFont_;
};

TFakeWizardWindow::TFakeWizardWindow(int pixelsPerInch)
    : title_(kFormLayout.Caption), face_{kFormLayout.DesignFontName, kFormLayout.DesignFontSize} {
  // Integer scaling truncates: at 120 pixels per inch, 10 becomes 1200 / 96 = 12.
  auto scale = [pixelsPerInch](int value) { return value * pixelsPerInch / 96; };
  for (const TControlLayout& row : WizardLayout()) {
    TFakeControl& control = controls_[row.Id];
    control.Page = row.Page;
    control.Text = row.Caption;
    control.Checked = (row.Flags & control_flag::kChecked) != 0;
    control.Bounds = {scale(row.Bounds.Left), scale(row.Bounds.Top), scale(row.Bounds.Width), scale(row.Bounds.Height)};
    control.Bold = (row.Flags & control_flag::kBold) != 0;
    control.Font = face_;
    // Bold rows keep their own font; every other row follows the window's. All rows start with the
    // window face.
    fontNodes_.push_back(std::make_unique<TFontNode>(control, !control.Bold));
  }
}

TFakeWizardWindow::~TFakeWizardWindow() = default;

void TFakeWizardWindow::Run() {
  // A terminated window is neither shown nor handed to User.
  if (terminated_) return;
  shown_ = true;
  if (User) User(*this);
}

void TFakeWizardWindow::SelectPage(int page) {
  page_ = page;
  pagesShown_.push_back(page);
}

void TFakeWizardWindow::SetFocus(ControlId id) {
  // Called only for its throw, so focus never names a missing control.
  Get(id);
  focus_ = id;
}

void TFakeWizardWindow::AddBundleCheckBox(int index, const TLayoutRect& bounds, const std::string& caption,
                                          bool checked) {
  // Indexes must come as 0, 1, 2 and so on. These boxes get no font node, so AssignFont leaves
  // them alone.
  if (index != bundleBoxes_) throw std::logic_error("bundle check boxes are made in the order of their items");
  TFakeControl& control = controls_[BundleCheckId(index)];
  control.Page = wizard_page::kBundleItems;
  control.Text = caption;
  control.Checked = checked;
  control.Bounds = bounds;
  control.Bold = true;
  control.Font = face_;
  ++bundleBoxes_;
}

TTextMetrics TFakeWizardWindow::TextMetrics(ControlId id) {
  TTextMetrics metrics;
  metrics.LineWidth = Get(id).Bounds.Width - kFakeMemoFrame;
  metrics.CharWidths.fill(kFakeCharWidth);
  metrics.TabWidth = 8 * kFakeCharWidth;
  return metrics;
}

void TFakeWizardWindow::SetScrollBar(ControlId id, int count, int shown, int position) {
  TFakeControl& bar = Get(id);
  // Get runs first, so an unknown id throws out_of_range before the kind check.
  if (LayoutOf(id).Kind != ControlKind::ScrollBar) throw std::logic_error("not a scroll bar");
  // With count 10 and shown 4, a position from 0 to 6 is accepted.
  if (shown < 1 || count < shown || position < 0 || position > count - shown)
    throw std::logic_error("a scroll bar beyond its range");
  bar.ScrollCount = count;
  bar.ScrollShown = shown;
  bar.ScrollPosition = position;
}

// Only the width is kept; HasSideImage treats a zero-width image as none.
void TFakeWizardWindow::SetSideImage(const TDecodedImage& image) { imageWidth_ = image.Width; }

void TFakeWizardWindow::Click(ControlId id) {
  if (!OnScreen(id) || !Get(id).Enabled) throw std::logic_error("the control cannot be clicked now");
  const bool checkBox = BundleCheckIndex(id) >= 0 || LayoutOf(id).Kind == ControlKind::CheckBox;
  // The state flips before the event, so the handler sees the new state. Bundle boxes toggle too.
  if (checkBox) Get(id).Checked = !Get(id).Checked;
  // Before Connect, a click still changes a check box but reports nothing.
  if (events_ != nullptr) events_->ControlClicked(id);
}

void TFakeWizardWindow::Scroll(ControlId id, TScrollRequest request) {
  if (!OnScreen(id) || !Get(id).Enabled) throw std::logic_error("the scroll bar cannot be moved now");
  if (events_ != nullptr) events_->ScrollRequested(id, request);
}

void TFakeWizardWindow::Wheel(int lines) {
  if (events_ != nullptr) events_->WheelTurned(lines);
}

void TFakeWizardWindow::CloseBox() {
  if (events_ != nullptr) events_->CloseRequested();
}

bool TFakeWizardWindow::OnScreen(ControlId id) {
  if (!Has(id)) return false;
  const TFakeControl& control = Get(id);
  // Frame controls count on every page; others only on the selected page.
  return control.Visible && (control.Page == wizard_page::kFrame || control.Page == page_);
}

TFakeControl& TFakeWizardWindow::Get(ControlId id) {
  auto found = controls_.find(id);
  if (found == controls_.end()) throw std::out_of_range("no such control: " + std::to_string(static_cast<int>(id)));
  return found->second;
}

void TFakeWizardWindow::AssignFont(const TDisplayFont& font) {
  // A platform-default font is shown as face "Platform Default" at size 8.
  face_ = font.PlatformDefault ? TFontFace{"Platform Default", 8} : TFontFace{font.Name, font.Size};
  for (auto& node : fontNodes_) node->FollowParent(face_);
}

std::vector<DisplayControl*> TFakeWizardWindow::Controls() {
  std::vector<DisplayControl*> nodes;
  // Raw pointers owned by fontNodes_, valid while the window lives.
  for (auto& node : fontNodes_) nodes.push_back(node.get());
  return nodes;
}

std::unique_ptr<WizardWindow> TFakeWizardHost::CreateWizardWindow() {
  auto window = std::make_unique<TFakeWizardWindow>();
  ++WindowsMade;
  // Reset for each new window, so Shown tells about the latest one only. The wrapper captures
  // this, so the host must outlive the window's Run.
  Shown = false;
  window->User = [this](TFakeWizardWindow& shown) {
    Shown = true;
    if (User) User(shown);
  };
  return window;
}
