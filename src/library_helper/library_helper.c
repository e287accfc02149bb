/* The 64-bit library helper: a 32-bit setup cannot load a 64-bit library, so
   it writes this program into a folder of its own and has it call the
   library's function (see library_helper.h for the command line and the exit
   codes).

   It is carried inside every setup program, so it is kept tiny: no C
   runtime, only kernel32, an entry point of its own. The library is loaded
   as the setup loads a 32-bit one in its own process: libraries it depends
   on come from its own folder and the system folder, never from the current
   directory or PATH. */
#include "library_helper/library_helper.h"

#include <windows.h>

typedef BOOL(WINAPI* TSetDefaultDllDirectories)(DWORD);
typedef void (*TInitFunction)(void);

/* The text after the program's own name, which the command line begins with
   (in double quotes, or up to the first blank). */
static const WCHAR* SkipProgramName(const WCHAR* line) {
  if (*line == L'"') {
    ++line;
    while (*line != 0 && *line != L'"') ++line;
    if (*line == L'"') ++line;
  } else {
    while (*line != 0 && *line != L' ' && *line != L'\t') ++line;
  }
  while (*line == L' ' || *line == L'\t') ++line;
  return line;
}

static WCHAR* CopyText(const WCHAR* from, const WCHAR* to) {
  WCHAR* copy = (WCHAR*)HeapAlloc(GetProcessHeap(), 0, (SIZE_T)(to - from + 1) * sizeof(WCHAR));
  if (copy == NULL) return NULL;
  WCHAR* out = copy;
  while (from != to) *out++ = *from++;
  *out = 0;
  return copy;
}

/* "X:\..." or "\\server\...": the library brings its folder into the search. */
static BOOL IsFullPath(const WCHAR* path) {
  return (path[0] != 0 && path[1] == L':' && path[2] == L'\\') || (path[0] == L'\\' && path[1] == L'\\');
}

static HMODULE LoadTheLibrary(const WCHAR* path) {
  TSetDefaultDllDirectories setDefaultDllDirectories =
      (TSetDefaultDllDirectories)(void*)GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories");
  const BOOL restricted = setDefaultDllDirectories != NULL && setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  SetDllDirectoryW(L"");
  if (!IsFullPath(path)) return LoadLibraryW(path);
  if (restricted)
    return LoadLibraryExW(path, NULL, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
  return LoadLibraryExW(path, NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
}

static UINT CallExport(const WCHAR* arguments) {
  if (*arguments != L'"') return SETUP_LIBRARY_HELPER_BAD_COMMAND_LINE;
  const WCHAR* pathEnd = arguments + 1;
  while (*pathEnd != 0 && *pathEnd != L'"') ++pathEnd;
  if (*pathEnd != L'"' || pathEnd[1] != L' ') return SETUP_LIBRARY_HELPER_BAD_COMMAND_LINE;
  WCHAR* path = CopyText(arguments + 1, pathEnd);
  /* Export names are looked up as the setup read them: in the ANSI code page. */
  const WCHAR* exportName = pathEnd + 2;
  const int size = WideCharToMultiByte(CP_ACP, 0, exportName, -1, NULL, 0, NULL, NULL);
  char* name = size > 0 ? (char*)HeapAlloc(GetProcessHeap(), 0, (SIZE_T)size) : NULL;
  if (path == NULL || name == NULL || WideCharToMultiByte(CP_ACP, 0, exportName, -1, name, size, NULL, NULL) != size)
    return SETUP_LIBRARY_HELPER_BAD_COMMAND_LINE;

  HMODULE library = LoadTheLibrary(path);
  if (library == NULL) return SETUP_LIBRARY_HELPER_NOT_LOADED;
  FARPROC function = GetProcAddress(library, name);
  if (function == NULL) {
    FreeLibrary(library);
    return SETUP_LIBRARY_HELPER_NO_EXPORT;
  }
  ((TInitFunction)(void*)function)();
  FreeLibrary(library);
  return SETUP_LIBRARY_HELPER_CALLED;
}

/* The entry point: there is no C runtime to call a main. The error mode is
   the setup's, inherited. */
void HelperMain(void) { ExitProcess(CallExport(SkipProgramName(GetCommandLineW()))); }
