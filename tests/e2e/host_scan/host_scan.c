/* A 64-bit plug-in host's scan, written for the tests: it looks where 64-bit
 * hosts look for each format's plug-ins, loads every binary it finds into
 * its own 64-bit process and finds the entry point the format defines.
 *
 *   VST 3  Common Files\VST3, searched through: a folder NAME.vst3 is a
 *          bundle whose binary is Contents\x86_64-win\NAME.vst3; a file
 *          NAME.vst3 is the binary. Entry point GetPluginFactory, whose
 *          factory names its vendor.
 *   CLAP   Common Files\CLAP, searched through, files NAME.clap. Entry
 *          point clap_entry, whose init and plug-in factory are called.
 *   AAX    Common Files\Avid\Audio\Plug-Ins, searched through: a folder
 *          NAME.aaxplugin is a bundle whose binary is Contents\x64\
 *          NAME.aaxplugin. Entry point ACFRegisterPlugin.
 *
 * It prints one line for each plug-in, tab-separated, in UTF-8:
 *   FORMAT  the plug-in (file or bundle folder)  the binary  "loaded ENTRY"
 *   or "not loaded: WHY"
 * and exits with 0; 2 when the Common Files folder is unknown. */
#include <shlobj.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>

typedef enum { kVst3, kClap, kAax } Format;
static const wchar_t* const kFormatNames[] = {L"VST3", L"CLAP", L"AAX"};
static const wchar_t* const kExtensions[] = {L".vst3", L".clap", L".aaxplugin"};

static void PrintLine(Format format, const wchar_t* plugin, const wchar_t* binary, const wchar_t* outcome) {
  wchar_t line[4 * MAX_PATH];
  _snwprintf(line, sizeof line / sizeof *line - 1, L"%ls\t%ls\t%ls\t%ls\n", kFormatNames[format], plugin, binary,
             outcome);
  line[sizeof line / sizeof *line - 1] = 0;
  char utf8[16 * MAX_PATH];
  const int size = WideCharToMultiByte(CP_UTF8, 0, line, -1, utf8, sizeof utf8, NULL, NULL);
  if (size > 1) fwrite(utf8, 1, size - 1, stdout);
}

static int EndsWith(const wchar_t* name, const wchar_t* ending) {
  const size_t length = wcslen(name), endingLength = wcslen(ending);
  return length >= endingLength && _wcsicmp(name + length - endingLength, ending) == 0;
}

typedef struct {
  char vendor[64];
  char url[256];
  char email[128];
  int32_t flags;
} Vst3FactoryInfo;
typedef struct Vst3Factory {
  void* const* vtbl;
} Vst3Factory;

typedef struct {
  uint32_t major, minor, revision;
  int (*init)(const char* path);
  void (*deinit)(void);
  const void* (*get_factory)(const char* id);
} ClapEntry;
typedef struct ClapFactory {
  uint32_t (*get_plugin_count)(const struct ClapFactory*);
} ClapFactory;

/* Calls into the loaded binary as its format's host would at first; writes
 * the outcome. */
static void TryEntry(Format format, HMODULE module, const wchar_t* binary, wchar_t* outcome, size_t size) {
  if (format == kVst3) {
    typedef Vst3Factory* (*GetPluginFactory)(void);
    GetPluginFactory get = (GetPluginFactory)(void (*)(void))GetProcAddress(module, "GetPluginFactory");
    if (!get) {
      _snwprintf(outcome, size, L"not loaded: no GetPluginFactory");
      return;
    }
    Vst3Factory* factory = get();
    Vst3FactoryInfo info;
    memset(&info, 0, sizeof info);
    typedef int32_t (*GetFactoryInfo)(Vst3Factory*, Vst3FactoryInfo*);
    if (!factory || ((GetFactoryInfo)factory->vtbl[3])(factory, &info) != 0) {
      _snwprintf(outcome, size, L"not loaded: GetPluginFactory gave no factory");
      return;
    }
    info.vendor[sizeof info.vendor - 1] = 0;
    _snwprintf(outcome, size, L"loaded GetPluginFactory, vendor %hs", info.vendor);
  } else if (format == kClap) {
    const ClapEntry* entry = (const ClapEntry*)GetProcAddress(module, "clap_entry");
    if (!entry || entry->major < 1) {
      _snwprintf(outcome, size, L"not loaded: no clap_entry of CLAP 1");
      return;
    }
    char path[4 * MAX_PATH];
    WideCharToMultiByte(CP_UTF8, 0, binary, -1, path, sizeof path, NULL, NULL);
    if (!entry->init(path)) {
      _snwprintf(outcome, size, L"not loaded: clap_entry's init failed");
      return;
    }
    const ClapFactory* factory = (const ClapFactory*)entry->get_factory("clap.plugin-factory");
    const uint32_t count = factory ? factory->get_plugin_count(factory) : 0;
    entry->deinit();
    if (!factory) {
      _snwprintf(outcome, size, L"not loaded: no plug-in factory");
      return;
    }
    _snwprintf(outcome, size, L"loaded clap_entry %u.%u.%u, %u plug-ins", entry->major, entry->minor, entry->revision,
               count);
  } else {
    if (!GetProcAddress(module, "ACFRegisterPlugin")) {
      _snwprintf(outcome, size, L"not loaded: no ACFRegisterPlugin");
      return;
    }
    _snwprintf(outcome, size, L"loaded ACFRegisterPlugin");
  }
}

static void Load(Format format, const wchar_t* plugin, const wchar_t* binary) {
  wchar_t outcome[512];
  outcome[sizeof outcome / sizeof *outcome - 1] = 0;
  const DWORD attributes = GetFileAttributesW(binary);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    PrintLine(format, plugin, binary, L"not loaded: no binary");
    return;
  }
  HMODULE module = LoadLibraryExW(binary, NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!module) {
    _snwprintf(outcome, sizeof outcome / sizeof *outcome - 1, L"not loaded: LoadLibrary error %lu", GetLastError());
  } else {
    TryEntry(format, module, binary, outcome, sizeof outcome / sizeof *outcome - 1);
    FreeLibrary(module);
  }
  PrintLine(format, plugin, binary, outcome);
}

/* The binary of a bundle folder: Contents\ARCH\NAME, NAME being the bundle's
 * own name. */
static void LoadBundle(Format format, const wchar_t* bundle, const wchar_t* name, const wchar_t* architecture) {
  wchar_t binary[2 * MAX_PATH];
  _snwprintf(binary, sizeof binary / sizeof *binary, L"%ls\\Contents\\%ls\\%ls", bundle, architecture, name);
  binary[sizeof binary / sizeof *binary - 1] = 0;
  Load(format, bundle, binary);
}

static void Scan(Format format, const wchar_t* folder) {
  wchar_t pattern[2 * MAX_PATH];
  _snwprintf(pattern, sizeof pattern / sizeof *pattern, L"%ls\\*", folder);
  pattern[sizeof pattern / sizeof *pattern - 1] = 0;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (wcscmp(found.cFileName, L".") == 0 || wcscmp(found.cFileName, L"..") == 0) continue;
    wchar_t path[2 * MAX_PATH];
    _snwprintf(path, sizeof path / sizeof *path, L"%ls\\%ls", folder, found.cFileName);
    path[sizeof path / sizeof *path - 1] = 0;
    const int isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const int named = EndsWith(found.cFileName, kExtensions[format]);
    if (isFolder && named && format == kVst3) {
      LoadBundle(format, path, found.cFileName, L"x86_64-win");
    } else if (isFolder && named && format == kAax) {
      LoadBundle(format, path, found.cFileName, L"x64");
    } else if (isFolder) {
      Scan(format, path);
    } else if (named && format != kAax) {
      Load(format, path, path);
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

int main(void) {
  wchar_t commonFiles[MAX_PATH];
  if (SHGetFolderPathW(NULL, CSIDL_PROGRAM_FILES_COMMON, NULL, 0, commonFiles) != S_OK) {
    fputs("host_scan: the Common Files folder is unknown\n", stderr);
    return 2;
  }
  static const wchar_t* const kFolders[] = {L"VST3", L"CLAP", L"Avid\\Audio\\Plug-Ins"};
  for (int format = kVst3; format <= kAax; ++format) {
    wchar_t folder[2 * MAX_PATH];
    _snwprintf(folder, sizeof folder / sizeof *folder, L"%ls\\%ls", commonFiles, kFolders[format]);
    folder[sizeof folder / sizeof *folder - 1] = 0;
    Scan((Format)format, folder);
  }
  fflush(stdout);
  return 0;
}
