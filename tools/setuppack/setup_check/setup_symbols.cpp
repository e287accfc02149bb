/*
 * Lists the setup's symbols by kind and works with them in texts and paths. Each kind's list is
 * filtered once from SetupSymbols() and cached, so it keeps the table's order. The bundle item
 * helpers detect, expand or remove $BundleItem and $BundleItemProductName. FolderSymbolsIn
 * reports, in text order, the folder symbols and "%" custom folders that a text names.
 */
#include "setup_check/setup_symbols.h"

#include <algorithm>

#include "common/text.h"

namespace {

// Keeps the table's order, which the header gives as the order of replacement; an unknown kind
// yields an empty list.
std::vector<std::string> NamesOf(TSymbolKind kind) {
  std::vector<std::string> names;
  for (const TSymbol& symbol : SetupSymbols())
    if (symbol.Kind == kind) names.push_back(symbol.Name);
  return names;
}

}  // namespace

const std::vector<std::string>& TextSymbols() {
  // The function-local static is filled on the first call only and then shared by every caller.
  static const std::vector<std::string> names = NamesOf(TSymbolKind::Text);
  return names;
}

const std::vector<std::string>& FolderSymbols() {
  static const std::vector<std::string> names = NamesOf(TSymbolKind::Folder);
  return names;
}

const std::vector<std::string>& ItemSymbols() {
  static const std::vector<std::string> names = NamesOf(TSymbolKind::BundleItem);
  return names;
}

using namespace setup_symbol;

bool UsesItemSymbols(std::string_view text) {
  for (const std::string& symbol : ItemSymbols())
    if (text.find(symbol) != std::string::npos) return true;
  return false;
}

std::string ExpandItemSymbols(std::string_view text, const TCheckedBundleItem& item) {
  // $BundleItemProductName must go first: it begins with $BundleItem, so replacing $BundleItem
  // first would leave the item's name followed by "ProductName".
  return ReplaceAll(ReplaceAll(std::string(text), kBundleItemProductName, item.ProductName), kBundleItem, item.Name);
}

std::string WithoutItemSymbols(const std::string& text) {
  std::string result = text;
  for (const std::string& symbol : ItemSymbols()) result = ReplaceAll(result, symbol, "");
  return result;
}

std::vector<std::string> FolderSymbolsIn(std::string_view text, const std::vector<std::string>& customFolders) {
  std::vector<std::pair<size_t, std::string>> found;
  for (const std::string& symbol : FolderSymbols())
    if (const size_t at = text.find(symbol); at != std::string::npos) found.emplace_back(at, symbol);
  for (const std::string& name : customFolders)
    if (const size_t at = text.find("%" + name); !name.empty() && at != std::string::npos) found.emplace_back(at, "%" + name);
  // Stable sort keeps built-in symbols ahead of custom folders found at the same position, e.g. a
  // symbol at 0 and "%Data" at 5 give [symbol, "%Data"].
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> symbols;
  for (const auto& [at, symbol] : found) symbols.push_back(symbol);
  return symbols;
}
