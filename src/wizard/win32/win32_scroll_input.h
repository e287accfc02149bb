// What the user does to move a list, as Windows reports it to the wizard
// window: a scroll bar control's WM_VSCROLL and the mouse wheel's
// WM_MOUSEWHEEL, turned into the requests of the page flow.
#pragma once

#include <windows.h>

#include <optional>

#include "wizard/wizard_view.h"

// The request of a WM_VSCROLL from the scroll bar control bar; nothing for
// the end of a scroll, which moves nothing.
std::optional<TScrollRequest> ScrollRequestOf(HWND bar, WPARAM wParam);

// The mouse wheel in lines, positive down: a notch (WHEEL_DELTA) is as many
// lines as the user's setting says; what a fine wheel sends in smaller steps
// is added up until it makes a line.
class TWheelLines {
 public:
  int Lines(WPARAM wParam);

 private:
  int rest_ = 0;  // in WHEEL_DELTA units times lines per notch
};
