/* The program of the modern example: a 64-bit Windows program that says
 * what it is. */
#include <windows.h>

void ProgramMain(void) {
  MessageBoxW(0, L"Modern Synth 2.0\n\nA 64-bit program with VST 3, CLAP and AAX plug-ins.", L"Modern Synth",
              MB_OK | MB_ICONINFORMATION);
  ExitProcess(0);
}
