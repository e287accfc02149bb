#include "wizard/win32/win32_wizard_window.h"

#include <commctrl.h>

#include <algorithm>

#include "common/errors.h"
#include "platform/system.h"
#include "wizard/win32/win32_memo_feed.h"
#include "wizard/win32/win32_side_image.h"
#include "wizard/win32/win32_text_metrics.h"
#include "wizard/win32/win32_wizard_controls.h"

namespace {

constexpr char kWindowClass[] = "TMainForm";
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kWindowExStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;

bool IsMemo(ControlId id) {
  return static_cast<int>(id) >= 0 && static_cast<int>(id) < kLayoutControlCount &&
         LayoutOf(id).Kind == ControlKind::Memo;
}

// Drops the keys, mouse clicks and close commands that wait in the queue.
// While the installation run blocks the event loop on the Copy page, which
// takes no input, they pile up; handed on once the run is over, they would
// reach the Ready page: Enter pressed during the copy would press Finish,
// the close box clicked then would end the setup before it was seen.
void DiscardWaitingInput(HWND window) {
  MSG message;
  while (PeekMessageA(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
  while (PeekMessageA(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
  }
  while (PeekMessageA(&message, nullptr, WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK, PM_REMOVE)) {
  }
  while (PeekMessageA(&message, window, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE)) {
  }
  while (PeekMessageA(&message, window, WM_CLOSE, WM_CLOSE, PM_REMOVE)) {
  }
}

std::string WindowText(HWND window) {
  std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

TWin32WizardWindow::TWin32WizardWindow(int pixelsPerInch) : pixelsPerInch_(pixelsPerInch > 0 ? pixelsPerInch : 96) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA existing = {sizeof existing};
  if (!GetClassInfoExA(instance, kWindowClass, &existing)) {
    // A dialog-like class: DefDlgProc gives the window the dialog manager's
    // default button, focus memory and accelerators.
    WNDCLASSEXA windowClass = {sizeof windowClass};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.cbWndExtra = DLGWINDOWEXTRA;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
    if (windowClass.hIcon == nullptr) windowClass.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    if (RegisterClassExA(&windowClass) == 0) RaiseLastError("RegisterClassEx");
  }

  RECT frame{0, 0, Scale(kFormLayout.ClientWidth), Scale(kFormLayout.ClientHeight)};
  AdjustWindowRectEx(&frame, kWindowStyle, FALSE, kWindowExStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  CreateWindowExA(kWindowExStyle, kWindowClass, kFormLayout.Caption, kWindowStyle, left, top, width, height, nullptr,
                  nullptr, instance, this);
  if (window_ == nullptr) RaiseLastError("CreateWindowEx");

  fonts_ = std::make_unique<TWin32WizardFonts>(
      pixelsPerInch_, TFontFace{kFormLayout.DesignFontName, kFormLayout.DesignFontSize});
  CreateControls();
  memoFeed_ = std::make_unique<TWin32MemoFeed>(window_, kMemoFeedTimer);
  SendMessageA(window_, DM_SETDEFID, ControlIdNumber(ControlId::NextButton), 0);
}

TWin32WizardWindow::~TWin32WizardWindow() {
  memoFeed_.reset();
  sideImage_.reset();
  if (IsWindow(window_)) {
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  // The fonts go after the windows that show them.
  fonts_.reset();
}

int TWin32WizardWindow::Scale(int value) const { return MulDiv(value, pixelsPerInch_, 96); }

void TWin32WizardWindow::CreateControls() {
  // Every place first: the pages' controls lie on Notebook, which is made last.
  controls_.resize(static_cast<size_t>(kLayoutControlCount));
  for (const TControlLayout& row : WizardLayout()) {
    TControl& control = controls_[static_cast<size_t>(row.Id)];
    control.Id = row.Id;
    control.Page = row.Page;
    control.Bounds = {Scale(row.Bounds.Left), Scale(row.Bounds.Top), Scale(row.Bounds.Width), Scale(row.Bounds.Height)};
  }
  for (const TControlLayout* row : CreationOrder()) {
    TControl& control = controls_[static_cast<size_t>(row->Id)];
    HWND parent = row->Parent == ControlId::None ? window_ : Get(row->Parent).Window;
    const POINT origin = Origin(control);
    control.Window = CreateLayoutControl(*row, parent,
                                         {origin.x + control.Bounds.Left, origin.y + control.Bounds.Top,
                                          control.Bounds.Width, control.Bounds.Height});
    fonts_->AddControl(*row, control.Window);
    ShowOnScreen(control);
  }
  sideImage_ = std::make_unique<TWin32SideImage>(Get(ControlId::Panel).Window, Get(ControlId::Image).Window);
}

TWin32WizardWindow::TControl* TWin32WizardWindow::Find(ControlId id) {
  const int index = static_cast<int>(id);
  if (index < 0 || static_cast<size_t>(index) >= controls_.size() || controls_[static_cast<size_t>(index)].Window == nullptr)
    return nullptr;
  return &controls_[static_cast<size_t>(index)];
}

TWin32WizardWindow::TControl& TWin32WizardWindow::Get(ControlId id) {
  TControl* control = Find(id);
  if (control == nullptr) throw Exception("The wizard has no control " + std::to_string(static_cast<int>(id)));
  return *control;
}

POINT TWin32WizardWindow::Origin(const TControl& control) {
  if (control.Page == wizard_page::kFrame) return {0, 0};
  const TLayoutRect& notebook = controls_[static_cast<size_t>(ControlId::Notebook)].Bounds;
  return {notebook.Left, notebook.Top};
}

void TWin32WizardWindow::Place(const TControl& control) {
  const POINT origin = Origin(control);
  MoveWindow(control.Window, origin.x + control.Bounds.Left, origin.y + control.Bounds.Top, control.Bounds.Width,
             control.Bounds.Height, TRUE);
}

void TWin32WizardWindow::ShowOnScreen(const TControl& control) {
  const bool onScreen = control.Visible && (control.Page == wizard_page::kFrame || control.Page == page_);
  ShowWindow(control.Window, onScreen ? SW_SHOWNA : SW_HIDE);
}

// -- the view ------------------------------------------------------------------

void TWin32WizardWindow::SelectPage(int page) {
  // Leaving the Copy page means that the installation run is over.
  if (page_ == wizard_page::kCopy && page != wizard_page::kCopy) DiscardWaitingInput(window_);
  // Hiding and showing child windows only invalidates: the new page is drawn
  // once it is complete, at the next WM_PAINT, not control by control. The
  // window itself is not frozen with WM_SETREDRAW, which takes a top-level
  // window's WS_VISIBLE away for the time: clicks would fall through to the
  // window below, and tools that find windows (accessibility, automation)
  // would see the wizard vanish at every page.
  page_ = page;
  for (const TControl& control : controls_)
    if (control.Window != nullptr && control.Page != wizard_page::kFrame && control.Page != page) ShowOnScreen(control);
  for (const TControl& control : controls_)
    if (control.Window != nullptr && control.Page == page) ShowOnScreen(control);
  if (shown_) RedrawWindow(window_, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
  UpdateMemoFeed();
}

void TWin32WizardWindow::UpdateMemoFeed() {
  for (const TControl& control : controls_)
    if (control.Window != nullptr && control.Window == memoFeed_->Edit())
      memoFeed_->SetRunning(control.Visible && control.Page == page_);
}

std::string TWin32WizardWindow::Title() { return WindowText(window_); }

void TWin32WizardWindow::SetTitle(const std::string& title) { SetWindowTextA(window_, title.c_str()); }

std::string TWin32WizardWindow::Text(ControlId id) {
  HWND control = Get(id).Window;
  return control == memoFeed_->Edit() ? memoFeed_->Text() : WindowText(control);
}

void TWin32WizardWindow::SetText(ControlId id, const std::string& text) {
  if (IsMemo(id)) {
    // A long text would hold the window while the memo lays out its lines.
    memoFeed_->Start(Get(id).Window, text);
    UpdateMemoFeed();
    return;
  }
  SetWindowTextA(Get(id).Window, text.c_str());
}

bool TWin32WizardWindow::IsVisible(ControlId id) { return Get(id).Visible; }

void TWin32WizardWindow::SetVisible(ControlId id, bool visible) {
  TControl& control = Get(id);
  control.Visible = visible;
  ShowOnScreen(control);
}

bool TWin32WizardWindow::IsEnabled(ControlId id) { return IsWindowEnabled(Get(id).Window) != FALSE; }

void TWin32WizardWindow::SetEnabled(ControlId id, bool enabled) { EnableWindow(Get(id).Window, enabled); }

bool TWin32WizardWindow::IsChecked(ControlId id) {
  return SendMessageA(Get(id).Window, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TWin32WizardWindow::SetChecked(ControlId id, bool checked) {
  SendMessageA(Get(id).Window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TWin32WizardWindow::SetFocus(ControlId id) {
  HWND control = Get(id).Window;
  if (!shown_) {
    pendingFocus_ = control;
    return;
  }
  // Through the dialog manager, so that the default button follows the focus
  // and an edit box has its text selected.
  SendMessageA(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

TLayoutRect TWin32WizardWindow::Bounds(ControlId id) { return Get(id).Bounds; }

void TWin32WizardWindow::SetBounds(ControlId id, const TLayoutRect& bounds) {
  TControl& control = Get(id);
  control.Bounds = bounds;
  Place(control);
}

void TWin32WizardWindow::SetPage(ControlId id, int page) {
  TControl& control = Get(id);
  control.Page = page;
  ShowOnScreen(control);
}

void TWin32WizardWindow::AddBundleCheckBox(int index, const TLayoutRect& bounds, const std::string& caption,
                                           bool checked) {
  const ControlId id = BundleCheckId(index);
  if (controls_.size() <= static_cast<size_t>(id)) controls_.resize(static_cast<size_t>(id) + 1);
  TControl& control = controls_[static_cast<size_t>(id)];
  control.Id = id;
  control.Page = wizard_page::kBundleItems;
  control.Bounds = bounds;
  const POINT origin = Origin(control);
  control.Window = CreateCheckBox(window_, id, {origin.x + bounds.Left, origin.y + bounds.Top, bounds.Width, bounds.Height},
                                  caption);
  // In the tab order after the boxes above it, and before the list's scroll
  // bar, the page's first tab stop of the layout.
  HWND previous = index > 0 ? Get(BundleCheckId(index - 1)).Window
                            : GetWindow(Get(ControlId::BundleScrollBar).Window, GW_HWNDPREV);
  SetWindowPos(control.Window, previous != nullptr ? previous : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  fonts_->AddBoldControl(control.Window, wizard_page::kBundleItems);
  SendMessageA(control.Window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  ShowOnScreen(control);
}

void TWin32WizardWindow::SetScrollBar(ControlId id, int count, int shown, int position) {
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMax = count - 1;
  info.nPage = static_cast<UINT>(shown);
  info.nPos = position;
  SetScrollInfo(Get(id).Window, SB_CTL, &info, TRUE);
}

TTextMetrics TWin32WizardWindow::TextMetrics(ControlId id) { return EditTextMetrics(Get(id).Window); }

void TWin32WizardWindow::SetProgressPosition(double percent) {
  HWND bar = Get(ControlId::CopyProgressBar).Window;
  const int steps = static_cast<int>(std::clamp(percent, 0.0, 100.0) * (kProgressSteps / 100) + 0.5);
  // The themed bar glides to a higher position on timer messages, which the
  // blocked event loop does not deliver during the run; a step back is drawn
  // at once, so the bar is taken one past the position and back.
  if (steps < kProgressSteps) {
    SendMessageA(bar, PBM_SETPOS, static_cast<WPARAM>(steps + 1), 0);
    SendMessageA(bar, PBM_SETPOS, static_cast<WPARAM>(steps), 0);
  } else {
    SendMessageA(bar, PBM_SETRANGE32, 0, kProgressSteps + 1);
    SendMessageA(bar, PBM_SETPOS, kProgressSteps + 1, 0);
    SendMessageA(bar, PBM_SETPOS, kProgressSteps, 0);
    SendMessageA(bar, PBM_SETRANGE32, 0, kProgressSteps);
  }
}

void TWin32WizardWindow::KeepResponsive() {
  // Windows takes a window for hung when its thread has not looked at its
  // queue for five seconds, and then draws a ghost over it. A look that
  // leaves every message where it is counts, and dispatches no input;
  // messages sent by other threads are still delivered.
  MSG message;
  PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
}

void TWin32WizardWindow::RepaintNow(ControlId id) {
  RedrawWindow(Get(id).Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void TWin32WizardWindow::SetSideImage(const TDecodedImage& image) { sideImage_->SetImage(image); }

void TWin32WizardWindow::UseThemedPanelBorder() { sideImage_->UseThemedBorder(); }

void TWin32WizardWindow::CloseWindow() {
  if (IsWindow(window_)) DestroyWindow(window_);
}

void TWin32WizardWindow::Terminate() {
  terminated_ = true;
  PostQuitMessage(0);
}

std::unique_ptr<WizardWindow> TWin32WizardHost::CreateWizardWindow() {
  return std::make_unique<TWin32WizardWindow>(system_.ScreenPixelsPerInch());
}
