/* The VST 3 module of the modern example: what a VST 3 host looks up in a
 * module (InitDll, ExitDll and GetPluginFactory) and a plug-in factory that
 * answers with its maker's name and offers no classes, so that a host lists
 * the module without a plug-in to open. The interface's layout is the one the
 * VST 3 SDK publishes (a COM-style vtable); no SDK is needed to build it. */
#include <stdint.h>
#include <windows.h>

typedef int32_t tresult;
enum { kResultOk = 0, kNoInterface = -2147467262 /* E_NOINTERFACE */, kInvalidArgument = -2147024809 };

typedef struct {
  char vendor[64];
  char url[256];
  char email[128];
  int32_t flags;
} PFactoryInfo;

typedef struct PluginFactory PluginFactory;
typedef struct {
  tresult (*queryInterface)(PluginFactory*, const char iid[16], void** object);
  uint32_t (*addRef)(PluginFactory*);
  uint32_t (*release)(PluginFactory*);
  tresult (*getFactoryInfo)(PluginFactory*, PFactoryInfo* info);
  int32_t (*countClasses)(PluginFactory*);
  tresult (*getClassInfo)(PluginFactory*, int32_t index, void* info);
  tresult (*createInstance)(PluginFactory*, const char* cid, const char* iid, void** object);
} PluginFactoryVtbl;
struct PluginFactory {
  const PluginFactoryVtbl* vtbl;
};

static tresult FactoryQueryInterface(PluginFactory* self, const char iid[16], void** object) {
  *object = 0;
  return kNoInterface;
}
/* The factory is static: counting references keeps nothing alive. */
static uint32_t FactoryAddRef(PluginFactory* self) { return 1; }
static uint32_t FactoryRelease(PluginFactory* self) { return 1; }
static tresult FactoryGetFactoryInfo(PluginFactory* self, PFactoryInfo* info) {
  /* No C runtime here: the few bytes are cleared and copied by hand. */
  char* bytes = (char*)info;
  for (unsigned i = 0; i < sizeof *info; ++i) bytes[i] = 0;
  lstrcpynA(info->vendor, "Modern Audio", sizeof info->vendor);
  info->flags = 1 << 4; /* kUnicode */
  return kResultOk;
}
static int32_t FactoryCountClasses(PluginFactory* self) { return 0; }
static tresult FactoryGetClassInfo(PluginFactory* self, int32_t index, void* info) { return kInvalidArgument; }
static tresult FactoryCreateInstance(PluginFactory* self, const char* cid, const char* iid, void** object) {
  *object = 0;
  return kNoInterface;
}

static const PluginFactoryVtbl factoryVtbl = {FactoryQueryInterface, FactoryAddRef,       FactoryRelease,
                                              FactoryGetFactoryInfo, FactoryCountClasses, FactoryGetClassInfo,
                                              FactoryCreateInstance};
static PluginFactory factory = {&factoryVtbl};

__declspec(dllexport) BOOL InitDll(void) { return TRUE; }
__declspec(dllexport) BOOL ExitDll(void) { return TRUE; }
__declspec(dllexport) PluginFactory* GetPluginFactory(void) { return &factory; }

BOOL WINAPI ModuleEntry(HINSTANCE module, DWORD reason, void* reserved) { return TRUE; }
