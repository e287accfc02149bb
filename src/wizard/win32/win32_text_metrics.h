// How a multi-line edit box lays out its text, for breaking a long text into
// lines that the box shows without wrapping them itself.
#pragma once

#include <windows.h>

#include "wizard/line_breaking.h"

// The box's formatting width and the widths of the characters of the ANSI
// code page in its current font.
TTextMetrics EditTextMetrics(HWND edit);
