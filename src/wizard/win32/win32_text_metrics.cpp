#include "wizard/win32/win32_text_metrics.h"

TTextMetrics EditTextMetrics(HWND edit) {
  TTextMetrics metrics;
  HDC dc = GetDC(edit);
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(edit, WM_GETFONT, 0, 0)));
  TEXTMETRICA font = {};
  GetTextMetricsA(dc, &font);
  // The average character of the dialog units, by which an edit box sets
  // its tab stops: the alphabet's width in halves, rounded.
  SIZE alphabet = {};
  GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &alphabet);
  const int averageWidth = (alphabet.cx / 26 + 1) / 2;
  INT widths[256] = {};
  if (!GetCharWidth32A(dc, 0, 255, widths))
    for (INT& width : widths) width = font.tmMaxCharWidth;
  for (int byte = 0; byte < 256; ++byte) {
    metrics.LeadBytes[byte] = IsDBCSLeadByte(static_cast<BYTE>(byte)) != FALSE;
    // A double-byte character is given the widest width of the font.
    metrics.CharWidths[byte] = metrics.LeadBytes[byte] ? font.tmMaxCharWidth : widths[byte];
  }
  SelectObject(dc, previous);
  ReleaseDC(edit, dc);

  RECT format = {};
  SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  // The characters are measured one by one, in whole pixels, where the box
  // lays out a line as one run; one average character to spare keeps the
  // sum's rounding from making a line the box would wrap after all.
  metrics.LineWidth = format.right - format.left - font.tmAveCharWidth;
  // An edit box's tab stops lie every 32 dialog units: eight average
  // characters.
  metrics.TabWidth = averageWidth > 0 ? 8 * averageWidth : 1;
  return metrics;
}
