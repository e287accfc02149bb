// Breaking a licence into lines that its box shows without wrapping them:
// where the breaks go, and that nothing but breaks is added, for texts of
// every shape.
#include "wizard/line_breaking.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

namespace {

// Lines of 10 pixels; every character 1 pixel wide except W (3), tab stops
// every 4 pixels, and \x81 the first byte of a double-byte character 2
// pixels wide.
TTextMetrics Metrics(int lineWidth = 10) {
  TTextMetrics metrics;
  metrics.LineWidth = lineWidth;
  metrics.CharWidths.fill(1);
  metrics.CharWidths['W'] = 3;
  metrics.CharWidths[0x81] = 2;
  metrics.LeadBytes[0x81] = true;
  metrics.TabWidth = 4;
  return metrics;
}

struct TBreakCase {
  const char* Name;
  std::string Text;
  std::string Lines;
  int LineWidth = 10;
};

std::ostream& operator<<(std::ostream& out, const TBreakCase& c) { return out << c.Name; }

class LineBreakingTest : public testing::TestWithParam<TBreakCase> {};

TEST_P(LineBreakingTest, BreaksWhereALineWouldGrowTooWide) {
  const TBreakCase& c = GetParam();
  EXPECT_EQ(BreakIntoLines(c.Text, Metrics(c.LineWidth)), c.Lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreakingTest,
    testing::Values(
        TBreakCase{"Empty", "", ""},
        TBreakCase{"LineThatFitsExactly", "short line", "short line"},
        TBreakCase{"BeforeTheWordThatDoesNotFit", "aaaa bbbb cccc dd", "aaaa bbbb \r\ncccc dd"},
        // A blank that would stand out of the line takes its word along.
        TBreakCase{"TrailingBlanksMustFitToo", "aaaa bbbbb c", "aaaa \r\nbbbbb c"},
        TBreakCase{"AWordWiderThanALineIsBrokenWhereFull", "abcdefghijklmnopqrstuvwxy",
                   "abcdefghij\r\nklmnopqrst\r\nuvwxy"},
        TBreakCase{"AWordThatMovedIsStillBrokenWhenTooWide", "ab cdefghijklmnop", "ab \r\ncdefghijkl\r\nmnop"},
        TBreakCase{"BlanksWiderThanALine", "a              b", "a         \r\n     b"},
        TBreakCase{"TheTextsOwnLineEndsStartAFreshLine", "aaaaaaaaaa\r\nbbbbbbbbbb\ncccccccccc\rdd",
                   "aaaaaaaaaa\r\nbbbbbbbbbb\ncccccccccc\rdd"},
        TBreakCase{"ALineEndAfterAFullLine", "aaaaaaaaaaaa\r\n\r\nb", "aaaaaaaaaa\r\naa\r\n\r\nb"},
        TBreakCase{"WideCharacters", "WWW WWW", "WWW \r\nWWW"},
        TBreakCase{"TabsAdvanceToTheNextStop", "ab\tcd\tef", "ab\tcd\tef"},
        TBreakCase{"ATabIsABlank", "abcde\tfghij", "abcde\t\r\nfghij"},
        TBreakCase{"TabStopsCountFromTheLinesStart", "abcdefghij\tkl\tmnopq", "abcdefghij\r\n\tkl\t\r\nmnopq"},
        TBreakCase{"DoubleByteCharactersStayWhole", "\x81" "A\x81" "A\x81" "A\x81" "A\x81" "A\x81" "A",
                   "\x81" "A\x81" "A\x81" "A\x81" "A\x81" "A\r\n\x81" "A"},
        TBreakCase{"ALeadByteBeforeALineEndIsAByteOfItsOwn", "\x81\r\nab", "\x81\r\nab"},
        TBreakCase{"EveryLineHoldsACharacterHoweverNarrow", "a bc", "a\r\n \r\nb\r\nc", 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// Words and blanks of random lengths and widths, with a few line ends and
// words longer than a line: the breaks are the only change, every line fits
// unless it is one character, and a line is broken only when the next word
// (or the character that follows, inside a word) would not have fitted.
TEST(LineBreaking, LinesOfARandomTextFitAndAreFull) {
  std::mt19937 random(15);
  const std::string alphabet = "abcW\t";
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::string text;
    for (int word = 0; word < 400; ++word) {
      const int length = std::uniform_int_distribution<int>(1, word % 37 == 0 ? 25 : 6)(random);
      for (int i = 0; i < length; ++i) text += alphabet[std::uniform_int_distribution<size_t>(0, 3)(random)];
      text += word % 53 == 52 ? "\r\n" : std::string(std::uniform_int_distribution<size_t>(1, 2)(random), ' ');
    }
    const int lineWidth = 10 + round;
    const TTextMetrics metrics = Metrics(lineWidth);
    const std::string lines = BreakIntoLines(text, metrics);

    // Line by line: the breaks that were added are CR LF where the text has
    // none; what lies between them is the text.
    size_t from = 0, at = 0;
    std::string joined;
    for (size_t end; (end = lines.find("\r\n", at)) != std::string::npos; at = end + 2) {
      const std::string line = lines.substr(at, end - at);
      const bool own = text.compare(from + line.size(), 2, "\r\n") == 0;
      joined += line + (own ? "\r\n" : "");
      from += line.size() + (own ? 2 : 0);
      const int width = [&] {
        // Measured as the box would: the tab stops from the line's start.
        int w = 0;
        for (char c : line) w += c == '\t' ? 4 - w % 4 : metrics.CharWidths[static_cast<unsigned char>(c)];
        return w;
      }();
      EXPECT_TRUE(width <= lineWidth || line.size() == 1) << "line '" << line << "' is " << width << " wide";
      if (own || line.size() == 0) continue;
      // Broken by the breaker: the next character did not fit.
      const char next = lines[end + 2];
      const int nextWidth = next == '\t' ? 4 - width % 4 : metrics.CharWidths[static_cast<unsigned char>(next)];
      const bool inWord = line.back() != ' ' && line.back() != '\t';
      if (inWord) {
        EXPECT_GT(width + nextWidth, lineWidth) << "line '" << line << "' could take more";
      }
    }
    joined += lines.substr(at);
    EXPECT_EQ(joined, text);
  }
}

// A licence of one 20 MB line without a blank: all of it comes back, in
// lines as wide as the box.
TEST(LineBreaking, AHugeLineComesBackWhole) {
  const std::string text(20'000'000, 'x');
  const std::string lines = BreakIntoLines(text, Metrics(50));
  ASSERT_EQ(lines.size(), text.size() + 2 * (text.size() / 50 - 1));
  for (size_t at = 50; at < lines.size(); at += 52) ASSERT_EQ(lines.compare(at, 2, "\r\n"), 0) << at;
}

}  // namespace
