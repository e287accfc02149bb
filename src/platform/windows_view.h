// The two sides of a 64-bit Windows that a 32-bit program can work in.
#pragma once

enum class WindowsView {
  // The program's own: what Windows shows a 32-bit program, that is "Program
  // Files (x86)" and the registry's 32-bit view (Software\Wow6432Node) on a
  // 64-bit Windows, and the only side there is on a 32-bit one.
  Own,
  // The native 64-bit side: "Program Files" and the registry's 64-bit view.
  // On a 32-bit Windows it is the same as Own.
  Native64,
};
