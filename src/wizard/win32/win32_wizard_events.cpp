// The wizard window's event loop and its messages: clicks, scroll bars and
// the mouse wheel reported to the page flow, the labels' accelerators, the
// memo's feed, and the close box.
#include <exception>
#include <optional>

#include "wizard/win32/win32_memo_feed.h"
#include "wizard/win32/win32_scroll_input.h"
#include "wizard/win32/win32_wizard_window.h"

namespace {

// The character in upper case, in the ANSI code page.
char UpperCharacter(char c) {
  // CharUpper takes a single character in the low word of its argument.
  const auto single = reinterpret_cast<LPSTR>(static_cast<UINT_PTR>(static_cast<unsigned char>(c)));
  return static_cast<char>(reinterpret_cast<UINT_PTR>(CharUpperA(single)));
}

// The letter after a single "&", upper-cased; 0 when the text has none.
char AcceleratorOf(const std::string& caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') return UpperCharacter(caption[i + 1]);
    ++i;
  }
  return 0;
}

}  // namespace

void TWin32WizardWindow::Run() {
  if (!terminated_ && IsWindow(window_)) {
    ShowWindow(window_, SW_SHOWNORMAL);
    shown_ = true;
    SetForegroundWindow(window_);
    if (pendingFocus_ != nullptr) SendMessageA(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pendingFocus_), TRUE);
    UpdateWindow(window_);
  }
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (IsWindow(window_) && (HandleLabelAccelerator(message) || IsDialogMessageA(window_, &message))) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

bool TWin32WizardWindow::HandleLabelAccelerator(const MSG& message) {
  // Alt and the letter, or the letter alone where the focus takes no typing.
  if (message.message != WM_SYSCHAR && message.message != WM_CHAR) return false;
  if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
  if (message.message == WM_CHAR &&
      (SendMessageA(message.hwnd, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message)) &
       (DLGC_WANTCHARS | DLGC_WANTMESSAGE)))
    return false;
  const char key = UpperCharacter(static_cast<char>(message.wParam));
  for (const TControlLayout& row : WizardLayout()) {
    if (row.Kind != ControlKind::Label || row.FocusControl == ControlId::None) continue;
    const TControl& label = Get(row.Id);
    if (!IsWindowVisible(label.Window) || !IsWindowEnabled(label.Window) || AcceleratorOf(Text(row.Id)) != key)
      continue;
    const TControl& target = Get(row.FocusControl);
    if (IsWindowVisible(target.Window) && IsWindowEnabled(target.Window))
      SendMessageA(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target.Window), TRUE);
    return true;
  }
  return false;
}

// -- messages ------------------------------------------------------------------

LRESULT CALLBACK TWin32WizardWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TWin32WizardWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TWin32WizardWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self == nullptr) return DefDlgProcA(window, message, wParam, lParam);
  // Nothing may unwind into Windows: the page flow reports its own errors,
  // and whatever else escapes ends here.
  try {
    return self->HandleMessage(message, wParam, lParam);
  } catch (const std::exception& error) {
    MessageBoxA(window, error.what(), nullptr, MB_OK | MB_ICONSTOP);
    return 0;
  }
}

LRESULT TWin32WizardWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const int number = LOWORD(wParam);
      if (events_ == nullptr) return 0;
      if (number == IDCANCEL) {
        // Escape, through the Cancel button when it can be pressed.
        TControl& cancel = Get(ControlId::CancelButton);
        if (cancel.Visible && IsWindowEnabled(cancel.Window)) events_->ControlClicked(ControlId::CancelButton);
        return 0;
      }
      if (HIWORD(wParam) == BN_CLICKED && number >= kFirstControlId && Find(static_cast<ControlId>(number - kFirstControlId)))
        events_->ControlClicked(static_cast<ControlId>(number - kFirstControlId));
      return 0;
    }
    case WM_VSCROLL: {
      HWND bar = reinterpret_cast<HWND>(lParam);
      const int number = bar != nullptr ? GetDlgCtrlID(bar) : 0;
      if (events_ == nullptr || number < kFirstControlId || !Find(static_cast<ControlId>(number - kFirstControlId)))
        return 0;
      if (const std::optional<TScrollRequest> request = ScrollRequestOf(bar, wParam))
        events_->ScrollRequested(static_cast<ControlId>(number - kFirstControlId), *request);
      return 0;
    }
    case WM_MOUSEWHEEL:
      // From the control under the focus, which hands the wheel on.
      if (events_ != nullptr)
        if (const int lines = wheel_.Lines(wParam); lines != 0) events_->WheelTurned(lines);
      return 0;
    case WM_TIMER:
      if (wParam != kMemoFeedTimer) return DefDlgProcA(window_, message, wParam, lParam);
      memoFeed_->Tick();
      return 0;
    case WM_CLOSE:
      // Also what the dialog manager would turn into Cancel: the close box
      // asks the page flow.
      if (events_ != nullptr) events_->CloseRequested();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefDlgProcA(window_, message, wParam, lParam);
  }
}
