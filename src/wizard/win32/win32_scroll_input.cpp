#include "wizard/win32/win32_scroll_input.h"

namespace {

// Lines per notch when the user's setting scrolls whole pages, which a list
// of check boxes does not know.
constexpr int kLinesForPageSetting = 3;

}  // namespace

std::optional<TScrollRequest> ScrollRequestOf(HWND bar, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case SB_LINEUP:
      return TScrollRequest{TScrollRequest::Lines, -1};
    case SB_LINEDOWN:
      return TScrollRequest{TScrollRequest::Lines, 1};
    case SB_PAGEUP:
      return TScrollRequest{TScrollRequest::Pages, -1};
    case SB_PAGEDOWN:
      return TScrollRequest{TScrollRequest::Pages, 1};
    case SB_TOP:
      return TScrollRequest{TScrollRequest::Top, 0};
    case SB_BOTTOM:
      return TScrollRequest{TScrollRequest::Bottom, 0};
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The message's own position has 16 bits only; a list may be longer.
      SCROLLINFO info = {};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      if (!GetScrollInfo(bar, SB_CTL, &info)) info.nTrackPos = HIWORD(wParam);
      return TScrollRequest{TScrollRequest::Position, info.nTrackPos};
    }
    default:
      return std::nullopt;
  }
}

int TWheelLines::Lines(WPARAM wParam) {
  UINT perNotch = 3;
  SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
  const int lines = perNotch == WHEEL_PAGESCROLL ? kLinesForPageSetting : static_cast<int>(perNotch);
  // Turned away from the user the wheel sends a positive delta: up the page.
  rest_ -= GET_WHEEL_DELTA_WPARAM(wParam) * lines;
  const int whole = rest_ / WHEEL_DELTA;
  rest_ -= whole * WHEEL_DELTA;
  return whole;
}
