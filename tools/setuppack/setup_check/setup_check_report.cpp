/*
 * Prints the findings with their paths in the staging folder, counts them by severity, and turns
 * the counts into a build decision and a summary line.
 */
#include "setup_check/setup_check_report.h"

#include "host/host_file_stream.h"

namespace {

std::string Counted(int count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

TFindingCount PrintFindings(const std::vector<TSetupFinding>& findings, const std::filesystem::path& staging,
                            std::ostream& out) {
  TFindingCount count;
  for (const TSetupFinding& finding : findings) {
    // The finding's file name is taken byte for byte as UTF-8 and joined to the staging folder.
    const std::filesystem::path file = staging / std::filesystem::path(std::u8string(finding.File.begin(), finding.File.end()));
    out << FormatFinding(finding, PathText(file)) << "\n";
    ++(finding.Severity == TFindingSeverity::Error ? count.Errors : count.Warnings);
  }
  return count;
}

bool StopsBuild(const TFindingCount& count, bool strict) { return count.Errors > 0 || (strict && count.Warnings > 0); }

std::string FindingSummary(const TFindingCount& count, bool strict) {
  std::string text;
  if (count.Errors > 0) text = Counted(count.Errors, "error");
  // With 1 error and 3 warnings the text reads "1 error and 3 warnings in the setup files"; with
  // neither it reads "no findings in the setup files".
  if (count.Errors > 0 && count.Warnings > 0) text += " and ";
  if (count.Warnings > 0) text += Counted(count.Warnings, "warning");
  if (text.empty()) text = "no findings";
  text += " in the setup files";
  if (strict && count.Warnings > 0) text += " (--strict makes warnings errors)";
  return text;
}
