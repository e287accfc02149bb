// The wizard's License page under measurement, for wizard_start_bench: a
// setup is started and shown with its Welcome page before the clock runs;
// timed is the click on Next until the License page is drawn, or until its
// box holds the whole licence.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "support/interleaved_rounds.h"

// Until the License page is drawn and idle.
TContender LicencePageShown(const std::string& name, const std::filesystem::path& setup);

// Until the box holds the whole licence, which is one line of licenceBytes
// (the box's lines, each but the last two ending with a line break that the
// wizard put in, and the licence's own line end). Each round adds to
// longestWaits the longest that the window kept a message to its box
// waiting meanwhile: how long the page seemed to hang at worst.
TContender LicenceWhole(const std::string& name, const std::filesystem::path& setup, size_t licenceBytes,
                        std::vector<double>& longestWaits);
