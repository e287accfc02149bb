// A machine as the setup finds it and products of one maker to install on
// it, with the real engine, the real uninstaller and the fakes of the
// platform: for tests that follow a machine through installations,
// failures, reinstallations and removals.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "package_fixture.h"
#include "setuplogic/setup_installer.h"
#include "test_platform.h"

inline constexpr const char* kMachinePrograms = "C:\\Users\\Tester\\Start Menu\\Programs";

// One version of a product of the maker: its program folder's files (a
// name ending in "/" is a folder), its settings, a Start-menu link, and
// whatever Extra adds to its Setup.ini and ExtraComponents to its package.
struct TProduct {
  std::string Name;
  std::string Version;
  std::vector<std::string> Files;
  std::string Extra = {};
  std::vector<TPackageItem> ExtraComponents = {};
  std::string Architecture = {};  // [Setup] Architecture, when given

  std::string SetupIni() const;
  TPackageItem Main() const;
};

class TMachine {
 public:
  TMachine();

  // Each run is a new process of its own, in the program's own view of
  // Windows until its settings choose another.
  // The product's setup, written as C:\Setup\Setup.exe and started: the
  // logic object as the wizard's first page has it.
  std::unique_ptr<TSetupInstaller> Start(const TProduct& product);
  // Installs the product into folder as a user who accepts every page;
  // prepare may change the setup's settings first. The setup's errors go on.
  void Install(const TProduct& product, const std::string& folder,
               const std::function<void(TSetupInstaller&)>& prepare = {});
  // Installs the product as Install does, but the process is gone just
  // before the run's write number "write" (counted from 1): the machine is
  // left as it was at that moment. False when the run makes fewer writes.
  bool InstallEndedAt(uint64_t write, const TProduct& product, const std::string& folder);
  // Runs the uninstaller at path, then does what its batch file does.
  void Uninstall(const std::string& uninstaller);

  // Every file with its content and every key and value. Unless exact, an
  // uninstaller shows by its name only (its record differs with the way the
  // product got there), and the sizes in the list of programs, which count
  // the uninstaller, are left out.
  std::string State(bool exact = false);

  TTestPlatform platform;
  Platform bundle = platform.Bundle();
};
