// Breaking a text into lines that a multi-line box shows as they are. A box
// that wraps a long line itself measures the rest of that line again for
// every line it makes, so a licence of one long line takes minutes to show;
// lines broken beforehand, in one pass, leave it nothing to wrap.
#pragma once

#include <array>
#include <string>

// How a box lays out the characters of its font, in pixels.
struct TTextMetrics {
  // The widest line the box shows without wrapping it.
  int LineWidth = 0;
  // The advance of each character of the ANSI code page; for the first byte
  // of a double-byte character, the advance of the whole character.
  std::array<int, 256> CharWidths{};
  // The first bytes of double-byte characters, which are never split.
  std::array<bool, 256> LeadBytes{};
  // Tab stops lie every TabWidth pixels from the line's start.
  int TabWidth = 1;
};

// The text with CR LF inserted wherever a line would grow wider than
// LineWidth, blanks included: before the word that does not fit, or inside
// a word (or a run of blanks) that is wider than a line on its own. The
// text's own line breaks (CR, LF or both) stay as they are, and nothing is
// taken away, so only line breaks separate the result from the text. A line
// holds at least one character, however narrow LineWidth is. Linear in the
// text's length.
std::string BreakIntoLines(const std::string& text, const TTextMetrics& metrics);
