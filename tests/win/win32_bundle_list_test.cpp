// The bundle page's list on the real window: its scroll bar takes the range
// the page flow gives it, what the user does to the bar and with the mouse
// wheel reaches the page flow as requests, and the keyboard reaches the bar
// after the list's boxes.
#include <windows.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "wizard/win32/win32_wizard_window.h"

namespace {

using R = TScrollRequest;

class TRecordedEvents : public WizardEvents {
 public:
  void ControlClicked(ControlId) override {}
  void ScrollRequested(ControlId id, TScrollRequest request) override { Requests.emplace_back(id, request); }
  void WheelTurned(int lines) override { WheelLines.push_back(lines); }
  void CloseRequested() override {}

  std::vector<std::pair<ControlId, TScrollRequest>> Requests;
  std::vector<int> WheelLines;
};

HWND ControlWindow(TWin32WizardWindow& window, ControlId id) {
  return GetDlgItem(static_cast<HWND>(window.Handle()), ControlIdNumber(id));
}

// A window with nine boxes on the bundle page and a scroll bar over thirty
// items, its events recorded.
class Win32BundleList : public testing::Test {
 protected:
  Win32BundleList() {
    window.Connect(events);
    for (int slot = 0; slot < 9; ++slot)
      window.AddBundleCheckBox(slot, {8, 60 + 28 * slot, 284, 24}, "Item " + std::to_string(slot), true);
    window.SetScrollBar(ControlId::BundleScrollBar, 30, 9, 12);
    window.SelectPage(wizard_page::kBundleItems);
    bar = ControlWindow(window, ControlId::BundleScrollBar);
  }

  TWin32WizardWindow window{96};
  TRecordedEvents events;
  HWND bar = nullptr;
};

TEST_F(Win32BundleList, TheScrollBarTakesTheRangeOfTheList) {
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &info));
  EXPECT_EQ((std::vector<int>{info.nMin, info.nMax, static_cast<int>(info.nPage), info.nPos}),
            (std::vector<int>{0, 29, 9, 12}));
}

// Clicks on the bar's arrows and track and the thumb let go, as the bar
// reports them, and its keys: the requests of the page flow. The end of a
// scroll moves nothing.
TEST_F(Win32BundleList, WhatIsDoneToTheBarReachesThePageFlow) {
  for (const int code : {SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_TOP, SB_BOTTOM, SB_THUMBPOSITION,
                         SB_ENDSCROLL})
    SendMessageA(static_cast<HWND>(window.Handle()), WM_VSCROLL, MAKEWPARAM(code, 12), reinterpret_cast<LPARAM>(bar));
  for (const WPARAM key : {VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR, VK_END, VK_HOME}) {
    SendMessageA(bar, WM_KEYDOWN, key, 0);
    SendMessageA(bar, WM_KEYUP, key, 0);
  }
  std::vector<TScrollRequest> requests;
  for (const auto& [id, request] : events.Requests) {
    EXPECT_EQ(id, ControlId::BundleScrollBar);
    requests.push_back(request);
  }
  const std::vector<TScrollRequest> expected = {
      {R::Lines, -1}, {R::Lines, 1}, {R::Pages, -1}, {R::Pages, 1}, {R::Top, 0}, {R::Bottom, 0}, {R::Position, 12},
      {R::Lines, 1},  {R::Lines, -1}, {R::Pages, 1}, {R::Pages, -1}, {R::Bottom, 0}, {R::Top, 0}};
  EXPECT_EQ(requests, expected);
}

// The wheel turned over a box reaches the window through the box, as many
// lines a notch as the user's setting says; a fine wheel's small steps add
// up to lines.
TEST_F(Win32BundleList, TheWheelOverTheListReachesThePageFlow) {
  UINT perNotch = 0;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0));
  ASSERT_GT(perNotch, 0u);
  HWND box = ControlWindow(window, BundleCheckId(4));
  auto turn = [&](int delta) {
    SendMessageA(box, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))), 0);
  };
  turn(-WHEEL_DELTA);
  turn(2 * WHEEL_DELTA);
  turn(-WHEEL_DELTA / 2);
  turn(-WHEEL_DELTA / 2);
  const int lines = static_cast<int>(perNotch);
  ASSERT_GE(events.WheelLines.size(), 2u);
  EXPECT_EQ(events.WheelLines[0], lines);
  EXPECT_EQ(events.WheelLines[1], -2 * lines);
  // Two halves make a notch, whatever each one gave.
  int halves = 0;
  for (size_t i = 2; i < events.WheelLines.size(); ++i) halves += events.WheelLines[i];
  EXPECT_EQ(halves, lines);
}

// The boxes come before the scroll bar in the order of the tabs, and after
// the controls of the pages before.
TEST_F(Win32BundleList, TheBoxesAndThenTheBarAreTabStopsInTheirOrder) {
  HWND before = GetWindow(ControlWindow(window, BundleCheckId(0)), GW_HWNDPREV);
  EXPECT_EQ(before, ControlWindow(window, ControlId::LicenseMemo));
  for (int slot = 0; slot < 9; ++slot) {
    SCOPED_TRACE(slot);
    HWND box = ControlWindow(window, BundleCheckId(slot));
    EXPECT_NE(GetWindowLongA(box, GWL_STYLE) & WS_TABSTOP, 0);
    HWND next = slot < 8 ? ControlWindow(window, BundleCheckId(slot + 1)) : bar;
    EXPECT_EQ(GetWindow(box, GW_HWNDNEXT), next);
  }
  EXPECT_NE(GetWindowLongA(bar, GWL_STYLE) & WS_TABSTOP, 0);
}

}  // namespace
