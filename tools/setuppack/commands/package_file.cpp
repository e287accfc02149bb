/*
 * Opens a setup package for reading. A file that starts with the "MZ" executable signature goes to
 * LocateAppendedData, which also gets a way to open the side file kSideFileName beside it; any
 * other file is read from its start, and VerifyPackage checks whichever stream results.
 */
#include "commands/package_file.h"

#include "package/package_format.h"
#include "package/package_locator.h"
#include "host/host_file_stream.h"

TOpenedPackage OpenPackageFile(const std::filesystem::path& file) {
  auto stream = std::make_unique<THostFileStream>(file, THostFileStream::Mode::Read);
  char magic[2] = {};
  const bool executable = stream->Read(magic, 2) == 2 && magic[0] == 'M' && magic[1] == 'Z';
  TOpenedPackage opened;
  if (executable) {
    opened.Stream = LocateAppendedData(std::move(stream), [&] {
      return std::make_unique<THostFileStream>(file.parent_path() / package_format::kSideFileName,
                                               THostFileStream::Mode::Read);
    });
  } else {
    // Reading the signature moved the position by up to two bytes.
    stream->SetPosition(0);
    opened.Stream = std::move(stream);
  }
  opened.Info = VerifyPackage(*opened.Stream);
  return opened;
}
