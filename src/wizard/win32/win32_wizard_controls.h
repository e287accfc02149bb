// Making the wizard window's controls from the rows of the layout table:
// which window class and styles each kind of control gets, and the order in
// which they are made, which is also the order of their tabs.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "wizard/wizard_layout.h"

// Control ids of the window's children: kFirstControlId + the ControlId.
inline constexpr int kFirstControlId = 1000;

inline int ControlIdNumber(ControlId id) { return kFirstControlId + static_cast<int>(id); }

// The progress bar counts in hundredths of a percent, so that it moves while
// a large product is copied, not only at each whole percent.
inline constexpr int kProgressSteps = 10000;

// Whether a control of that kind is a tab stop.
bool TakesFocus(ControlKind kind);

// The rows in the order in which their controls are made, from the top of
// the stack of windows down.
std::vector<const TControlLayout*> CreationOrder();

// The row's control on parent at bounds (in parent's client area), with the
// row's caption, checked state and id; raises EOSError when Windows cannot
// make it.
HWND CreateLayoutControl(const TControlLayout& row, HWND parent, const TLayoutRect& bounds);

// A check box made at run time on window, with that id.
HWND CreateCheckBox(HWND window, ControlId id, const TLayoutRect& bounds, const std::string& caption);

// Raises EOSError naming the call that failed and the system's reason.
[[noreturn]] void RaiseLastError(const char* what);
