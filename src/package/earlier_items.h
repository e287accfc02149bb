// What an installation carries forward from the ones before it in the same
// place: the record of this product's earlier uninstaller and the journal of
// a run that never finished.
//
// A reinstallation, an upgrade and the repair of an interrupted run all find
// folders the earlier run made, and files it wrote that this run does not
// write again (an upgrade that no longer ships one). Recorded as they look
// now, they would be "existing" folders and nothing at all; the earlier
// items say what they are, and the new record keeps them, ahead of its own,
// so that its uninstaller leaves nothing of either run.
#pragma once

#include <string>
#include <vector>

class FileSystem;

// The record to write: the earlier items that still mean something, then
// the run's own items.
//   - a file ("F") that still exists and that the run did not write again;
//   - a folder ("D", "E", "T") that still exists: once, in the place it is
//     first named, and as made ("D") when either run made it;
//   - registry keys, once each (a key that is gone is simply not found when
//     it is removed);
//   - nothing of a kind this program does not know.
// File paths and keys compare without regard to letter case, folders with
// or without their trailing backslash.
std::vector<std::string> MergeEarlierItems(const std::vector<std::string>& earlier,
                                           const std::vector<std::string>& own, FileSystem& files);
