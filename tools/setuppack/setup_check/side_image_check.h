// What the wizard shows of the side image "Setup.jpg".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "setup_check/setup_finding.h"

// Runs the setup's own decoder, with its limits, on the bytes. Reports a
// picture the decoder refuses (the setup shows an empty frame where the
// picture goes) and one cut short or damaged (it shows only part of it);
// nothing when the setup shows the whole picture.
void CheckSideImage(const std::string& file, std::vector<uint8_t> jpeg, TFindingList& findings);
