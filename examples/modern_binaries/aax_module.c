/* The AAX module of the modern example: the ACF entry points that Pro Tools
 * looks up in an AAX plug-in's binary. It describes no effects: registering
 * it answers that it has nothing to offer. */
#include <stdint.h>
#include <windows.h>

typedef int32_t ACFRESULT;
enum { kAcfOk = 0, kAcfNotImplemented = -2147467263 /* E_NOTIMPL */ };

__declspec(dllexport) ACFRESULT ACFRegisterPlugin(void* host, void** definition) {
  *definition = 0;
  return kAcfNotImplemented;
}
__declspec(dllexport) ACFRESULT ACFRegisterComponent(void* host, uint32_t index, void** definition) {
  *definition = 0;
  return kAcfNotImplemented;
}
__declspec(dllexport) ACFRESULT ACFGetClassFactory(void* host, const void* clsid, const void* iid, void** factory) {
  *factory = 0;
  return kAcfNotImplemented;
}
__declspec(dllexport) ACFRESULT ACFCanUnloadNow(void* host) { return kAcfOk; }
__declspec(dllexport) ACFRESULT ACFStartup(void* host) { return kAcfOk; }
__declspec(dllexport) ACFRESULT ACFShutdown(void* host) { return kAcfOk; }

BOOL WINAPI ModuleEntry(HINSTANCE module, DWORD reason, void* reserved) { return TRUE; }
