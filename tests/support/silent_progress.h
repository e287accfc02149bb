// A progress sink for installation runs whose progress a test does not look at.
#pragma once

#include <string>

#include "setuplogic/install_progress.h"

class TSilentProgress : public IInstallProgress {
 public:
  void SetProgress(int) override {}
  void SetCopyProgress(double) override {}
  void KeepResponsive() override {}
  void SetStatusText(const std::string&) override {}
};
