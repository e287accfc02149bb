/* The CLAP module of the modern example: the clap_entry that a CLAP host
 * looks up, laid out as the CLAP headers publish it, with a plug-in factory
 * that offers no plug-ins, so that a host lists the module without a plug-in
 * to open. */
#include <stdbool.h>
#include <stdint.h>
#include <windows.h>

typedef struct {
  uint32_t major, minor, revision;
} clap_version_t;

typedef struct clap_plugin_factory {
  uint32_t (*get_plugin_count)(const struct clap_plugin_factory* factory);
  const void* (*get_plugin_descriptor)(const struct clap_plugin_factory* factory, uint32_t index);
  const void* (*create_plugin)(const struct clap_plugin_factory* factory, const void* host, const char* plugin_id);
} clap_plugin_factory_t;

typedef struct {
  clap_version_t clap_version;
  bool (*init)(const char* plugin_path);
  void (*deinit)(void);
  const void* (*get_factory)(const char* factory_id);
} clap_plugin_entry_t;

static uint32_t GetPluginCount(const clap_plugin_factory_t* factory) { return 0; }
static const void* GetPluginDescriptor(const clap_plugin_factory_t* factory, uint32_t index) { return 0; }
static const void* CreatePlugin(const clap_plugin_factory_t* factory, const void* host, const char* plugin_id) {
  return 0;
}
static const clap_plugin_factory_t pluginFactory = {GetPluginCount, GetPluginDescriptor, CreatePlugin};

static bool Init(const char* plugin_path) { return true; }
static void Deinit(void) {}
static const void* GetFactory(const char* factory_id) {
  return lstrcmpA(factory_id, "clap.plugin-factory") == 0 ? &pluginFactory : 0;
}

__declspec(dllexport) const clap_plugin_entry_t clap_entry = {{1, 2, 2}, Init, Deinit, GetFactory};

BOOL WINAPI ModuleEntry(HINSTANCE module, DWORD reason, void* reserved) { return TRUE; }
