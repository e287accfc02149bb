/*
 * Picks the product version text from the command-line option, or else from Setup.ini, and parses
 * it, naming where the text came from in any error.
 */
#include "packing/product_version.h"

#include <utility>

#include "common/errors.h"
#include "setuplogic/ini_file.h"
#include "setuplogic/setup_ini_schema.h"
#include "usage_error.h"

TProgramVersion ChooseProductVersion(const std::optional<std::string>& option, std::string setupIni) {
  std::string text, origin;
  if (option) {
    text = *option;
    origin = "--product-version";
  } else {
    using namespace setup_ini;
    text = TIniFile(std::move(setupIni)).ReadString(kSetup, kProductVersion, "");
    origin = "Setup.ini " + KeyReference(kSetup, kProductVersion);
    if (text.empty())
      throw Exception(std::string("Setup.ini names no product version: add ") + kProductVersion + "=1.00 (say) to its [" +
                      kSetup + "] section, or give --product-version");
  }
  TProgramVersion version;
  try {
    version.ParseVersion(text);
  } catch (const EProgramVersionError& e) {
    // A bad option text is a usage error, while a bad Setup.ini value is a plain Exception, so the
    // caller can tell the two apart.
    if (option) throw EUsageError(origin + ": " + e.Message());
    throw Exception(origin + ": " + e.Message());
  }
  return version;
}
