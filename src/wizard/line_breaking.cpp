#include "wizard/line_breaking.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// One character of the text: its bytes and its advance where the line has
// reached the width `at`.
struct TCharacter {
  size_t Length;
  int Width;
};

class TLineBreaker {
 public:
  TLineBreaker(const std::string& text, const TTextMetrics& metrics) : text_(text), metrics_(metrics) {}

  TCharacter CharacterAt(size_t index, int at) const {
    const auto byte = static_cast<unsigned char>(text_[index]);
    if (byte == '\t') {
      const int stop = metrics_.TabWidth > 0 ? metrics_.TabWidth : 1;
      return {1, stop - at % stop};
    }
    // A damaged double-byte character (its second byte missing or a line
    // end) is taken byte by byte, so that the line end still counts.
    const bool pair = metrics_.LeadBytes[byte] && index + 1 < text_.size() && !IsLineEnd(text_[index + 1]);
    return {pair ? size_t{2} : size_t{1}, metrics_.CharWidths[byte]};
  }

  int WidthOf(size_t from, size_t to) const {
    int width = 0;
    for (size_t i = from; i < to;) {
      const TCharacter character = CharacterAt(i, width);
      width += character.Width;
      i += character.Length;
    }
    return width;
  }

  std::string Lines() const {
    std::string lines;
    lines.reserve(text_.size() + text_.size() / 16 + 2);
    size_t copied = 0;     // the text before it is in lines
    size_t lineStart = 0;  // where the line being laid out starts
    size_t wordStart = 0;  // the last word's start in that line; lineStart while it has none
    int width = 0;         // of the line up to i
    for (size_t i = 0; i < text_.size();) {
      const char c = text_[i];
      if (IsLineEnd(c)) {
        lineStart = wordStart = ++i;
        width = 0;
        continue;
      }
      if (!IsBlank(c) && i > lineStart && IsBlank(text_[i - 1])) wordStart = i;
      const TCharacter character = CharacterAt(i, width);
      if (i > lineStart && width + character.Width > metrics_.LineWidth) {
        // The word that does not fit begins the next line; a line that is
        // one word (or blanks) only is broken where it is full. The
        // character at i is then laid out again on the new line: what moves
        // there is never moved again, so every byte is measured at most twice.
        const size_t at = wordStart > lineStart ? wordStart : i;
        lines.append(text_, copied, at - copied);
        lines += "\r\n";
        copied = lineStart = wordStart = at;
        width = WidthOf(at, i);
        continue;
      }
      width += character.Width;
      i += character.Length;
    }
    lines.append(text_, copied, std::string::npos);
    return lines;
  }

 private:
  const std::string& text_;
  const TTextMetrics& metrics_;
};

}  // namespace

std::string BreakIntoLines(const std::string& text, const TTextMetrics& metrics) {
  return TLineBreaker(text, metrics).Lines();
}
