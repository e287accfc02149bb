/*
 * Parses a 32-bit integer in one pass: blanks, sign, hex prefix, then digits summed in 64 bits so
 * that overflow is caught before it can wrap.
 */
#include "common/integer_text.h"

namespace {

// Answers -1 for a byte that is no hex digit, which fails the parse.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool TryParseInteger(std::string_view text, int32_t& value, HexPrefixes prefixes) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // The "0x" form needs the whole text, blanks and sign included, to be longer than two
  // characters.
  bool hex = false;
  if (i < text.size() && text[i] == '$') {
    hex = true;
    ++i;
  } else if (prefixes == HexPrefixes::DollarAndZeroX && text.size() > 2 && i + 1 < text.size() &&
             text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  if (i >= text.size()) return false;

  uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = hex ? HexDigitValue(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (digit < 0) return false;
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
    // Checked after each digit, so the sum never goes past 0xFFFFFFFF times 16 plus 15, which 64
    // bits hold.
    if (magnitude > 0xFFFFFFFFull) return false;
  }
  // Hex keeps the 32 bits as two's complement: "$FFFFFFFF" and "-$1" both give -1.
  if (hex) {
    const uint32_t bits = static_cast<uint32_t>(magnitude);
    value = static_cast<int32_t>(negative ? 0u - bits : bits);
    return true;
  }
  // One more is allowed below zero: "-2147483648" fits, "2147483648" fails.
  if (negative ? magnitude > 0x80000000ull : magnitude > 0x7FFFFFFFull) return false;
  value = negative ? static_cast<int32_t>(0 - static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
  return true;
}
