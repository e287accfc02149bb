// bench_staging ROOT: makes the benchmarks' product tree at ROOT unless a
// complete one of the current layout is there already.
// bench_staging --long-licence ROOT VARIANT: makes the same product at
// VARIANT with a licence of one line of a megabyte, unless it is there.
#include <cstdio>
#include <exception>
#include <string>

#include "support/staging_generator.h"
#include "support/staging_layout.h"
#include "support/throughput_report.h"

int main(int argc, char** argv) {
  const bool variant = argc == 4 && std::string(argv[1]) == "--long-licence";
  if (argc != 2 && !variant) {
    std::fprintf(stderr, "Usage: bench_staging ROOT | bench_staging --long-licence ROOT VARIANT\n");
    return 2;
  }
  try {
    if (variant) {
      const bool made = EnsureLongLicenceVariant(argv[2], argv[3]);
      std::printf("%s the staging tree %s: %s with a licence of one line of %s bytes\n", made ? "Made" : "Reusing",
                  argv[3], argv[2], Grouped(kLongLicenceBytes).c_str());
      return 0;
    }
    const bool made = EnsureStagingTree(argv[1]);
    const TStagingTotals totals = TotalsOf(StagingLayout());
    std::printf("%s the staging tree %s: %s files in %s folders, %s bytes (%s incompressible)\n",
                made ? "Generated" : "Reusing", argv[1], Grouped(totals.Files).c_str(),
                Grouped(totals.Folders).c_str(), Grouped(totals.Bytes).c_str(),
                Grouped(totals.IncompressibleBytes).c_str());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_staging: %s\n", error.what());
    return 1;
  }
}
