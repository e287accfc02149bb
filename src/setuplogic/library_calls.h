// The [CallLibraries] step of the installation run: the functions that
// installed libraries export for their own set-up, called without arguments.
//
// For library authors: the function is looked up by its name exactly as
// written in Setup.ini, so export it under its plain, undecorated name (a
// 32-bit stdcall function needs a .def file or --kill-at, or it is exported
// as "Name@0"). It takes no arguments and may be stdcall (WINAPI) or cdecl:
// without arguments both are called alike. Whatever it returns is ignored.
// The library is loaded from its installed path, so libraries it depends on
// may lie beside it, and it is unloaded again right after the call.
#pragma once

class TSetupInstaller;

// How the run calls the libraries. The setup is a 32-bit program and cannot
// load a 64-bit library; a 64-bit product's libraries are called by the
// 64-bit helper (Libraries::CallIn64BitHelper) instead.
struct TLibraryCallMode {
  // The 64-bit install mode on 64-bit Windows: an x64 (AMD64) library's
  // function is called in the helper. Off, every library is loaded in-process.
  bool Native64 = false;
};

// Each entry FUNCTION=LIBRARY in file order, LIBRARY expanded without an
// item (a declined plug-in's library is left out). A 32-bit library, and in
// the 32-bit mode every library, is loaded in-process and its function
// called; in the 64-bit mode an x64 library goes to the helper, and any
// other file to the loader as before. A library that does not load or lacks
// the function is skipped without a word, whichever way it was called. A
// helper that cannot be written or started raises EOSError naming the
// library; the run is then undone.
void CallLibraryFunctions(TSetupInstaller& setup, TLibraryCallMode mode);
