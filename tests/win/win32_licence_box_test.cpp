// The licence box over the real edit control: the lines that the box's own
// metrics give are shown as they are, none wrapped by the box itself (which
// would be slow for a long line), at every resolution and in the design and
// the display font; and a long licence comes into the box piece by piece
// while the event loop runs, without moving what the user looks at.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "common/apply_display_font.h"
#include "common/display.h"
#include "fake_libraries.h"
#include "fake_system.h"
#include "wizard/line_breaking.h"
#include "wizard/win32/win32_wizard_window.h"

namespace {

HWND MemoOf(TWin32WizardWindow& window) {
  return GetDlgItem(static_cast<HWND>(window.Handle()), ControlIdNumber(ControlId::LicenseMemo));
}

int MemoLength(TWin32WizardWindow& window) { return GetWindowTextLengthA(MemoOf(window)); }

// Runs the event loop until done() holds; false when it never did (a limit
// that only a feed that stopped reaches, not a measure of its speed).
bool RunEventsUntil(const std::function<bool()>& done) {
  const DWORD limit = GetTickCount() + 120000;
  while (!done()) {
    if (static_cast<LONG>(GetTickCount() - limit) > 0) return false;
    MSG message;
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
  }
  return true;
}

// The events of a while, whatever they bring.
void RunEventsFor(DWORD milliseconds) {
  const DWORD end = GetTickCount() + milliseconds;
  RunEventsUntil([end] { return static_cast<LONG>(GetTickCount() - end) > 0; });
}

// A licence of many short lines, each numbered.
std::string NumberedLines(size_t bytes) {
  std::string text;
  for (int line = 0; text.size() < bytes; ++line) text += "Line " + std::to_string(line) + " of the licence.\r\n";
  return text;
}

// Words of narrow and wide letters, digits and punctuation, with tabs and a
// few words longer than a line, in one line of about 200 KB.
std::string OneLongLine() {
  std::mt19937 random(15);
  const std::string letters = "aeilmnorstwW.,;:-()0123456789ABCDEFGHMQRSTUVWXYZ";
  std::string text;
  for (int word = 0; text.size() < 200000; ++word) {
    const int length = std::uniform_int_distribution<int>(1, word % 97 == 0 ? 400 : 12)(random);
    for (int i = 0; i < length; ++i)
      text += letters[std::uniform_int_distribution<size_t>(0, letters.size() - 1)(random)];
    text += word % 41 == 40 ? "\t" : " ";
  }
  return text;
}

TEST(Win32LicenceBox, ShowsTheLinesItsMetricsGiveWithoutWrappingAny) {
  const std::string licence = OneLongLine();
  for (const int pixelsPerInch : {96, 120, 144}) {
    for (const bool displayFont : {false, true}) {
      SCOPED_TRACE(std::to_string(pixelsPerInch) + (displayFont ? " display font" : " design font"));
      TWin32WizardWindow window(pixelsPerInch);
      if (displayFont) {
        TFakeLibraries libraries;
        TFakeSystem system;
        system.SetWindowsMajorVersion(5);
        system.SetInstalledFonts({"Tahoma"});
        TDisplay display(libraries, system);
        ApplyDisplayFont(window.Fonts(), display);
      }
      const TTextMetrics metrics = window.TextMetrics(ControlId::LicenseMemo);
      RECT format = {};
      SendMessageA(MemoOf(window), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
      // Lines about as wide as the box: a character or so to spare.
      EXPECT_GT(metrics.LineWidth, (format.right - format.left) * 8 / 10);
      EXPECT_LE(metrics.LineWidth, format.right - format.left);

      const std::string lines = BreakIntoLines(licence, metrics);
      window.SelectPage(wizard_page::kLicense);
      window.SetText(ControlId::LicenseMemo, lines);
      ASSERT_TRUE(RunEventsUntil([&] { return MemoLength(window) == static_cast<int>(lines.size()); }));
      long breaks = 0;
      for (size_t at = 0; (at = lines.find("\r\n", at)) != std::string::npos; at += 2) ++breaks;
      EXPECT_GT(breaks, 100);
      EXPECT_EQ(SendMessageA(MemoOf(window), EM_GETLINECOUNT, 0, 0), breaks + 1);
    }
  }
}

// The first piece at once, ending with a line; the rest while the event loop
// runs, until the box holds the whole text. The view answers the whole text
// from the start.
TEST(Win32LicenceBox, ALongTextComesPieceByPieceAndWhole) {
  const std::string text = NumberedLines(1'000'000);
  TWin32WizardWindow window(96);
  window.SelectPage(wizard_page::kLicense);
  window.SetText(ControlId::LicenseMemo, text);
  const int first = MemoLength(window);
  EXPECT_GT(first, 0);
  EXPECT_LT(first, static_cast<int>(text.size()));
  EXPECT_EQ(text.compare(static_cast<size_t>(first) - 2, 2, "\r\n"), 0);
  EXPECT_EQ(window.Text(ControlId::LicenseMemo), text);

  ASSERT_TRUE(RunEventsUntil([&] { return MemoLength(window) == static_cast<int>(text.size()); }));
  std::string shown(text.size() + 1, '\0');
  shown.resize(static_cast<size_t>(GetWindowTextA(MemoOf(window), shown.data(), static_cast<int>(shown.size()))));
  EXPECT_EQ(shown, text);

  // A new text starts afresh.
  window.SetText(ControlId::LicenseMemo, "Short.\r\n");
  RunEventsFor(300);
  EXPECT_EQ(window.Text(ControlId::LicenseMemo), "Short.\r\n");
  EXPECT_EQ(MemoLength(window), 8);
}

// The user reads and selects while the text comes: the line at the top of
// the box and the selection stay as he left them.
TEST(Win32LicenceBox, ThePlaceAndTheSelectionOfTheReaderStay) {
  const std::string text = NumberedLines(500'000);
  TWin32WizardWindow window(96);
  window.SelectPage(wizard_page::kLicense);
  window.SetText(ControlId::LicenseMemo, text);
  HWND memo = MemoOf(window);
  SendMessageA(memo, EM_SETSEL, 40, 70);
  SendMessageA(memo, EM_LINESCROLL, 0, 25);
  ASSERT_EQ(SendMessageA(memo, EM_GETFIRSTVISIBLELINE, 0, 0), 25);
  ASSERT_TRUE(RunEventsUntil([&] { return MemoLength(window) == static_cast<int>(text.size()); }));
  EXPECT_EQ(SendMessageA(memo, EM_GETFIRSTVISIBLELINE, 0, 0), 25);
  DWORD start = 0, end = 0;
  SendMessageA(memo, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 40u);
  EXPECT_EQ(end, 70u);
}

// On another page the other controls have the window to themselves: the
// text waits until its page is shown again.
TEST(Win32LicenceBox, TheTextWaitsWhileItsPageIsNotShown) {
  const std::string text = NumberedLines(500'000);
  TWin32WizardWindow window(96);
  window.SelectPage(wizard_page::kWelcome);
  window.SetText(ControlId::LicenseMemo, text);
  const int first = MemoLength(window);
  RunEventsFor(1000);
  EXPECT_EQ(MemoLength(window), first);
  window.SelectPage(wizard_page::kLicense);
  ASSERT_TRUE(RunEventsUntil([&] { return MemoLength(window) == static_cast<int>(text.size()); }));
}

}  // namespace
