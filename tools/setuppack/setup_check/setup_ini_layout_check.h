// Checks how "Setup.ini" is written, line by line: its encoding and NUL
// bytes, lines the setup skips, sections and keys it does not read, sections
// and keys given twice, list entries without "=", and booleans that are no
// integers.
#pragma once

#include <string>

#include "setup_check/setup_finding.h"
#include "setuplogic/ini_file.h"

// file: the name of Setup.ini as staged; ini: the file as the setup reads
// it, whose text gives the lines as written.
void CheckIniLayout(const std::string& file, const TIniFile& ini, TFindingList& findings);
