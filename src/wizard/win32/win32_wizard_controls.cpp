#include "wizard/win32/win32_wizard_controls.h"

#include <commctrl.h>

#include <algorithm>
#include <span>

#include "common/errors.h"
#include "win32/win32_errors.h"
#include "wizard/win32/win32_side_image.h"

namespace {

// The licence box scrolls with the arrow keys but leaves Tab, Enter and
// Escape to the dialog: Enter presses the default button, as a user expects
// of a read-only text.
LRESULT CALLBACK MemoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_GETDLGCODE)
    return DefSubclassProc(window, message, wParam, lParam) & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
  if (message == WM_NCDESTROY) RemoveWindowSubclass(window, MemoProc, 0);
  return DefSubclassProc(window, message, wParam, lParam);
}

HMENU MenuOf(ControlId id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlIdNumber(id))); }

}  // namespace

void RaiseLastError(const char* what) {
  throw EOSError(std::string(what) + ": " + SystemErrorMessage(GetLastError()));
}

bool TakesFocus(ControlKind kind) {
  return kind == ControlKind::Button || kind == ControlKind::Edit || kind == ControlKind::Memo ||
         kind == ControlKind::CheckBox || kind == ControlKind::ScrollBar;
}

// Each page's controls that take the focus by their tab positions, then the
// frame's by theirs. The labels lie beneath every control, so that an edit
// box that overlaps its label by a pixel shows its whole border; Notebook
// lies beneath them all.
std::vector<const TControlLayout*> CreationOrder() {
  const std::span<const TControlLayout> layout = WizardLayout();
  std::vector<const TControlLayout*> order;
  auto byTab = [](const TControlLayout* a, const TControlLayout* b) { return a->TabPosition < b->TabPosition; };
  auto addSorted = [&](std::vector<const TControlLayout*> rows) {
    std::stable_sort(rows.begin(), rows.end(), byTab);
    order.insert(order.end(), rows.begin(), rows.end());
  };
  for (int page = 0; page < wizard_page::kCount; ++page) {
    std::vector<const TControlLayout*> tabbed;
    for (const TControlLayout& row : layout)
      if (row.Page == page && TakesFocus(row.Kind)) tabbed.push_back(&row);
    addSorted(tabbed);
  }
  std::vector<const TControlLayout*> frame;
  for (const TControlLayout& row : layout)
    if (row.Page == wizard_page::kFrame && row.Parent == ControlId::None && row.Id != ControlId::Notebook)
      frame.push_back(&row);
  addSorted(frame);
  for (const TControlLayout& row : layout)
    if (row.Parent != ControlId::None || (row.Page != wizard_page::kFrame && !TakesFocus(row.Kind)))
      order.push_back(&row);
  order.push_back(&LayoutOf(ControlId::Notebook));
  return order;
}

HWND CreateLayoutControl(const TControlLayout& row, HWND parent, const TLayoutRect& bounds) {
  const char* windowClass = WC_STATICA;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  DWORD exStyle = 0;
  if (TakesFocus(row.Kind)) style |= WS_TABSTOP | WS_GROUP;
  switch (row.Kind) {
    case ControlKind::Panel:
      windowClass = TWin32SideImage::PanelClass();
      style |= WS_CLIPCHILDREN;
      exStyle = WS_EX_CLIENTEDGE;
      break;
    case ControlKind::Image:
      windowClass = TWin32SideImage::ImageClass();
      break;
    case ControlKind::Notebook:
      break;
    case ControlKind::Button:
      windowClass = WC_BUTTONA;
      style |= (row.Flags & control_flag::kDefault) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
      break;
    case ControlKind::Label:
      style |= (row.Flags & control_flag::kWrap) ? SS_LEFT : SS_LEFTNOWORDWRAP;
      // Only a label that leads to a control has an accelerator; in the
      // others an "&" is the vendor's text ("Tom & Jerry") and is shown.
      if (row.FocusControl == ControlId::None) style |= SS_NOPREFIX;
      break;
    case ControlKind::Edit:
      windowClass = WC_EDITA;
      style |= ES_AUTOHSCROLL;
      exStyle = WS_EX_CLIENTEDGE;
      break;
    case ControlKind::Memo:
      // No horizontal scrolling: long lines wrap.
      windowClass = WC_EDITA;
      style |= ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL;
      exStyle = WS_EX_CLIENTEDGE;
      break;
    case ControlKind::CheckBox:
      windowClass = WC_BUTTONA;
      style |= BS_AUTOCHECKBOX;
      break;
    case ControlKind::ProgressBar:
      windowClass = PROGRESS_CLASSA;
      break;
    case ControlKind::ScrollBar:
      // A tab stop: its arrow, page and Home and End keys move the list.
      windowClass = WC_SCROLLBARA;
      style |= SBS_VERT;
      break;
  }
  HWND window = CreateWindowExA(exStyle, windowClass, row.Caption, style, bounds.Left, bounds.Top, bounds.Width,
                                bounds.Height, parent, MenuOf(row.Id), GetModuleHandleA(nullptr), nullptr);
  if (window == nullptr) RaiseLastError("CreateWindowEx");
  if (row.Kind == ControlKind::Memo) {
    // The licence may be longer than an edit box takes by default.
    SendMessageA(window, EM_SETLIMITTEXT, 0, 0);
    SetWindowSubclass(window, MemoProc, 0, 0);
  }
  if (row.Kind == ControlKind::ProgressBar) SendMessageA(window, PBM_SETRANGE32, 0, kProgressSteps);
  if (row.Flags & control_flag::kChecked) SendMessageA(window, BM_SETCHECK, BST_CHECKED, 0);
  return window;
}

HWND CreateCheckBox(HWND window, ControlId id, const TLayoutRect& bounds, const std::string& caption) {
  HWND box = CreateWindowExA(0, WC_BUTTONA, caption.c_str(),
                             WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, bounds.Left,
                             bounds.Top, bounds.Width, bounds.Height, window, MenuOf(id), GetModuleHandleA(nullptr),
                             nullptr);
  if (box == nullptr) RaiseLastError("CreateWindowEx");
  return box;
}
