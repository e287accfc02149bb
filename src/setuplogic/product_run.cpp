#include "setuplogic/product_run.h"

#include <algorithm>

#include "common/text.h"
#include "platform/system.h"

namespace {
// Kernel object names stay well within MAX_PATH with their namespace.
constexpr size_t kMaxNameLength = 200;
}  // namespace

std::string ProductRunName(const std::string& productName) {
  std::string name = "Setup run of " + UpperCaseAscii(productName);
  // A backslash would name a namespace of its own.
  std::replace(name.begin(), name.end(), '\\', '/');
  if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
  return name;
}

TProductRun::TProductRun(System& system, const std::string& productName)
    : system_(system), name_(ProductRunName(productName)), claimed_(system.ClaimRunName(name_)) {}

TProductRun::~TProductRun() {
  if (claimed_) system_.ReleaseRunName(name_);
}
