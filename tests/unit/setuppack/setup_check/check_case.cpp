#include "check_case.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "setup_check/setup_files_check.h"

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.what; }

std::string CaseName(const char* what) {
  std::string name;
  for (const char c : std::string(what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

void ExpectExactFindings(const CheckCase& c) {
  const std::vector<TSetupFinding> findings = CheckSetupFiles(TopLevel(c.files));
  std::vector<bool> matched(findings.size());
  for (const TExpected& expected : c.expected) {
    bool found = false;
    for (size_t i = 0; i < findings.size() && !found; ++i) {
      if (matched[i] || WhereOf(findings[i]) != expected.Where || findings[i].Severity != expected.Severity ||
          findings[i].Message.find(expected.Fragment) == std::string::npos)
        continue;
      matched[i] = found = true;
    }
    EXPECT_TRUE(found) << "missing: " << expected.Where << " " << expected.Fragment << "\nfound:" << Listed(findings);
  }
  EXPECT_EQ(findings.size(), c.expected.size()) << Listed(findings);
}

std::string Ini(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string Sound(std::initializer_list<std::string> more) {
  std::string text = Ini({"[Setup]", "ProductName=Tool", "ProductVersion=1.00", "RegistryRoot=Software\\Maker\\Tool",
                          "DefaultFolder=Maker\\Tool %d", "[Components]", "Main=$ProgramFolder"});
  return text + Ini(more);
}

std::string SoundWith(const std::string& line5) {
  return Ini({"[Setup]", "ProductName=Tool", "ProductVersion=1.00", "RegistryRoot=Software\\Maker\\Tool", line5,
              "[Components]", "Main=$ProgramFolder"});
}

const std::string kBundleHead = Ini({"[Setup]", "IsBundle=1", "ProductName=Suite", "RegistryRoot=Software\\Maker\\Suite",
                                     "DefaultFolder=Maker\\Suite", "BundleRegistryRoot=Software\\Maker"});

TStagingFiles Product(const std::string& setupIni, TStagingFiles changes, std::initializer_list<const char*> remove) {
  TStagingFiles files = SupportFiles(setupIni);
  files["Main/"] = "";
  for (auto& [name, content] : changes) files[name] = content;
  for (const char* name : remove) files.erase(name);
  return files;
}

std::vector<TPackageItem> TopLevel(const TStagingFiles& files) {
  std::vector<TPackageItem> items;
  for (const auto& [name, content] : files) {
    // Down the folders of "Main/Bin/Init.dll", made as they are met.
    std::vector<TPackageItem>* level = &items;
    size_t start = 0;
    for (size_t slash = name.find('/'); slash != std::string::npos && slash + 1 < name.size();
         slash = name.find('/', start)) {
      const std::string folder = name.substr(start, slash - start);
      auto it = std::find_if(level->begin(), level->end(),
                             [&](const TPackageItem& item) { return item.IsFolder && item.Name == folder; });
      if (it == level->end()) it = level->insert(level->end(), TPackageItem::Folder(folder));
      level = &it->Children;
      start = slash + 1;
    }
    const std::string last = name.substr(start);
    if (last.back() != '/') level->push_back(TPackageItem::File(last, content));
    else if (std::none_of(level->begin(), level->end(), [&](const TPackageItem& item) {
               return item.IsFolder && item.Name == last.substr(0, last.size() - 1);
             }))
      level->push_back(TPackageItem::Folder(last.substr(0, last.size() - 1)));
  }
  return items;
}

std::string WhereOf(const TSetupFinding& finding) {
  return finding.Line > 0 ? finding.File + ":" + std::to_string(finding.Line) : finding.File;
}

std::string Listed(const std::vector<TSetupFinding>& findings) {
  std::ostringstream text;
  for (const TSetupFinding& finding : findings) text << "\n  " << FormatFinding(finding, finding.File);
  return text.str();
}
