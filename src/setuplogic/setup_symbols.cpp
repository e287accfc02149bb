/*
 * Builds the table of "$" symbols in replacement order, each entry holding a function that
 * computes its value from the installer and, for bundle item symbols, from the item. Three helpers
 * fix, by kind, whether every occurrence or only the first is replaced, and for folders which
 * plug-in choice governs them. ReplaceSymbol applies one entry's occurrence rule to a text.
 */
#include "setuplogic/setup_symbols.h"

#include "common/text.h"
#include "setuplogic/setup_installer.h"

namespace {

using namespace setup_symbol;
using S = TSetupInstaller;
using I = TSetupBundleItem;

TSymbol Text(const char* name, std::string (*value)(const S&, const I*)) {
  return TSymbol{name, TSymbolKind::Text, true, value, nullptr};
}

// With no wanted flag, the folder always applies. $Vst3ProgramFolder yields ProgramFolder but is
// governed by InstallVst3Plugin.
TSymbol Folder(const char* name, std::string (*value)(const S&, const I*), bool S::*wanted = nullptr) {
  return TSymbol{name, TSymbolKind::Folder, false, value, wanted};
}

// Their value functions dereference item, so they may only be called during a bundle item's pass,
// when item is non-null.
TSymbol Item(const char* name, std::string (*value)(const S&, const I*)) {
  return TSymbol{name, TSymbolKind::BundleItem, true, value, nullptr};
}

}  // namespace

// $BundleItemProductName must come before $BundleItem. Otherwise an item named "Foo" would turn
// "$BundleItemProductName" into "FooProductName".
const std::vector<TSymbol>& SetupSymbols() {
  static const std::vector<TSymbol> symbols = {
      Text(kProductName, [](const S& s, const I*) { return s.ProductName; }),
      Text(kFullProductName, [](const S& s, const I*) { return s.FullProductName(); }),
      Text(kProductVersion, [](const S& s, const I*) { return s.ProductVersion().VersionText(); }),
      Text(kPersonalizeInfo, [](const S& s, const I*) { return s.PersonalizeInfo; }),
      Text(kInstallDescription, [](const S& s, const I*) { return s.InstallDescription; }),
      Text(kBundleSelectHeading, [](const S& s, const I*) { return s.BundleSelectHeading; }),
      Text(kBundleSelectDescription, [](const S& s, const I*) { return s.BundleSelectDescription; }),
      Folder(kDocuments, [](const S& s, const I*) { return s.DocumentsFolder; }),
      Folder(kProgramFolder, [](const S& s, const I*) { return s.ProgramFolder; }),
      Folder(kVstPluginFolder, [](const S& s, const I*) { return s.VstPluginFolder; }, &S::InstallVstPlugin),
      Folder(kVst3ProgramFolder, [](const S& s, const I*) { return s.ProgramFolder; }, &S::InstallVst3Plugin),
      Folder(kVst3PluginFolder, [](const S& s, const I*) { return s.Vst3PluginFolder; }, &S::InstallVst3Plugin),
      Folder(kDigiPluginFolder, [](const S& s, const I*) { return s.DigiPluginFolder; }, &S::InstallDigiPlugin),
      Folder(kPhotoshopPluginFolder, [](const S& s, const I*) { return s.PhotoshopPluginFolder; },
             &S::InstallPhotoshopPlugin),
      Folder(kClapPluginFolder, [](const S& s, const I*) { return s.ClapPluginFolder; }),
      Folder(kAaxPluginFolder, [](const S& s, const I*) { return s.AaxPluginFolder; }),
      Folder(kApplicationData, [](const S& s, const I*) { return s.ApplicationDataFolder; }),
      Item(kBundleItemProductName, [](const S&, const I* item) { return item->ProductName; }),
      Item(kBundleItem, [](const S&, const I* item) { return item->Name; }),
  };
  return symbols;
}

// For a folder symbol, "$ProgramFolder\a;$ProgramFolder" has only its first occurrence replaced; a
// text or item symbol replaces both.
std::string ReplaceSymbol(const std::string& text, const TSymbol& symbol, const std::string& value) {
  return symbol.EveryOccurrence ? ReplaceAll(text, symbol.Name, value) : ReplaceFirst(text, symbol.Name, value);
}
