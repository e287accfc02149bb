// The licence box over the real edit control: the lines that the box's own
// metrics give are shown as they are, none wrapped by the box itself (which
// would be slow for a long line), at every resolution and in the design and
// the display font.
#include <windows.h>

#include <gtest/gtest.h>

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
      window.SetText(ControlId::LicenseMemo, lines);
      long breaks = 0;
      for (size_t at = 0; (at = lines.find("\r\n", at)) != std::string::npos; at += 2) ++breaks;
      EXPECT_GT(breaks, 100);
      EXPECT_EQ(SendMessageA(MemoOf(window), EM_GETLINECOUNT, 0, 0), breaks + 1);
    }
  }
}

}  // namespace
