// The rows of the tables of the setup files' check: a staging folder's top
// level and every finding it must give, no more: the file and line, the
// severity and a part of the message.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "package/package_writer.h"
#include "setup_check/setup_finding.h"
#include "setuppack_test_support.h"

inline constexpr TFindingSeverity kError = TFindingSeverity::Error;
inline constexpr TFindingSeverity kWarning = TFindingSeverity::Warning;

struct TExpected {
  std::string Where;  // "Setup.ini:7", or "Setup.lic" for the file as a whole
  TFindingSeverity Severity;
  std::string Fragment;
};

struct CheckCase {
  const char* what;
  TStagingFiles files;  // support files, folders as "Name/", files in them as "Name/File"
  std::vector<TExpected> expected;
};

void PrintTo(const CheckCase& c, std::ostream* os);

// The row's description as a test name.
std::string CaseName(const char* what);

// Checks the row's top level; a failure for each expected finding missing
// and for any finding more.
void ExpectExactFindings(const CheckCase& c);

// The lines, each ended with CR LF.
std::string Ini(std::initializer_list<std::string> lines);

// Lines 1 to 7 of a sound Setup.ini that installs the folder Main; the
// lines given follow from line 8 on.
std::string Sound(std::initializer_list<std::string> more = {});

// The same product with line 5 replaced.
std::string SoundWith(const std::string& line5);

// Lines 1 to 6 of a sound bundle's Setup.ini, up to [Setup] BundleRegistryRoot.
extern const std::string kBundleHead;

// A product: the support files with that Setup.ini, the folder Main, and the
// changes given (an empty name in "remove" takes a file away).
TStagingFiles Product(const std::string& setupIni, TStagingFiles changes = {},
                      std::initializer_list<const char*> remove = {});

std::vector<TPackageItem> TopLevel(const TStagingFiles& files);

// "Setup.ini:7", or "Setup.lic" for a finding about the whole file.
std::string WhereOf(const TSetupFinding& finding);

// The findings, one a line, for failure messages.
std::string Listed(const std::vector<TSetupFinding>& findings);
