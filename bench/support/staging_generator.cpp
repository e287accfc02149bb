/*
 * Builds the staging tree from StagingLayout, filling each file according to its content kind.
 * Each file's random source is seeded from its own path. EnsureStagingTree writes everything into
 * "<root>.partial", renames it to root and only then writes the sibling marker holding the layout
 * version, so the marker never appears before the tree is whole. EnsureLongLicenceVariant needs
 * that complete tree; it mirrors it by hard links (copies where linking fails) and writes only
 * Setup.lic anew.
 */
#include "support/staging_generator.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/c_file.h"
#include "support/deterministic_random.h"
#include "support/side_picture.h"
#include "support/staging_layout.h"
#include "support/synthetic_text.h"

namespace fs = std::filesystem;

namespace {

// Extends the last component instead of adding one: "/data/tree" with ".complete" gives
// "/data/tree.complete".
fs::path Sibling(const fs::path& root, const char* suffix) {
  fs::path name = root.filename();
  name += suffix;
  return root.parent_path() / name;
}

// Raising kStagingLayoutVersion changes this text, so IsStagingTreeComplete rejects every older
// tree.
std::string MarkerText() { return "staging layout version " + std::to_string(kStagingLayoutVersion) + "\n"; }

void WriteBinary(TCFile& out, uint64_t size, TDeterministicRandom& random) {
  // Fills and writes at most 1 MiB at a time: a 2.5 MiB file goes out as 1, 1 and 0.5 MiB.
  std::vector<uint8_t> chunk(1 << 20);
  while (size > 0) {
    const size_t count = static_cast<size_t>(std::min<uint64_t>(size, chunk.size()));
    random.Fill(chunk.data(), count);
    out.WriteAll(chunk.data(), count);
    size -= count;
  }
}

void WriteFile(const fs::path& root, const TStagingFile& file) {
  const fs::path path = root / fs::path(file.Path);
  fs::create_directories(path.parent_path());
  TCFile out(path, "wb");
  TDeterministicRandom random(SeedOf(file.Path));
  // The text cases write exactly Size bytes from their source, so the layout's Size must not
  // exceed what that source holds.
  const size_t size = static_cast<size_t>(file.Size);
  switch (file.Content) {
    case TFileContent::Binary:
      WriteBinary(out, file.Size, random);
      break;
    case TFileContent::Prose:
      out.WriteAll(SyntheticText(TTextKind::Prose, size, random).data(), size);
      break;
    case TFileContent::Log:
      out.WriteAll(SyntheticText(TTextKind::Log, size, random).data(), size);
      break;
    case TFileContent::Source:
      out.WriteAll(SyntheticText(TTextKind::Source, size, random).data(), size);
      break;
    case TFileContent::SetupIni:
      out.WriteAll(kSetupIniText, size);
      break;
    case TFileContent::SetupLicence:
      out.WriteAll(kSetupLicenceText, size);
      break;
    case TFileContent::SidePicture:
      out.WriteAll(SidePictureJpeg().data(), size);
      break;
  }
  out.Close();
}

}  // namespace

bool IsStagingTreeComplete(const fs::path& root) {
  std::error_code error;
  // The error_code overloads make a missing or unreadable path count as incomplete instead of
  // throwing.
  if (!fs::is_directory(root, error)) return false;
  const fs::path marker = Sibling(root, ".complete");
  if (!fs::is_regular_file(marker, error)) return false;
  TCFile in(marker, "rb");
  // At most 127 bytes are read; any other text fails the comparison below.
  char text[128] = {};
  const size_t got = std::fread(text, 1, sizeof text - 1, in.Get());
  return std::string(text, got) == MarkerText();
}

bool EnsureStagingTree(const fs::path& root) {
  if (IsStagingTreeComplete(root)) return false;
  const fs::path partial = Sibling(root, ".partial");
  const fs::path marker = Sibling(root, ".complete");
  // The marker goes first, so a failure anywhere below leaves no marker and the next call
  // rebuilds.
  fs::remove(marker);
  fs::remove_all(root);
  fs::remove_all(partial);
  fs::create_directories(partial);
  for (const TStagingFile& file : StagingLayout()) WriteFile(partial, file);
  fs::rename(partial, root);
  TCFile out(marker, "wb");
  const std::string text = MarkerText();
  out.WriteAll(text.data(), text.size());
  out.Close();
  return true;
}

bool EnsureLongLicenceVariant(const fs::path& root, const fs::path& variantRoot) {
  if (!IsStagingTreeComplete(root)) throw std::runtime_error("no complete staging tree at " + root.string());
  const fs::path marker = Sibling(variantRoot, ".complete");
  std::error_code error;
  // A rebuilt main tree has a newer marker, which forces the variant to be remade.
  if (fs::is_regular_file(marker, error) &&
      fs::last_write_time(marker) >= fs::last_write_time(Sibling(root, ".complete")))
    return false;
  fs::remove(marker);
  fs::remove_all(variantRoot);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const fs::path target = variantRoot / fs::relative(entry.path(), root);
    if (entry.is_directory()) {
      fs::create_directories(target);
      continue;
    }
    fs::create_directories(target.parent_path());
    // Its directory is still made above; the file is written fresh below.
    if (entry.path().filename() == "Setup.lic") continue;
    // Where no link can be made, the error_code overload reports it and the file is copied
    // instead.
    fs::create_hard_link(entry.path(), target, error);
    if (error) fs::copy_file(entry.path(), target);
  }
  // Prose as a licence has it, its line ends made blanks: one line.
  TDeterministicRandom random(SeedOf("long licence"));
  std::string licence = SyntheticText(TTextKind::Prose, kLongLicenceBytes, random);
  // Replacing each CR and LF with a space keeps the length unchanged while leaving one line.
  std::replace_if(licence.begin(), licence.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  TCFile out(variantRoot / "Setup.lic", "wb");
  out.WriteAll(licence.data(), licence.size());
  out.Close();
  // The variant's marker is empty; only its write time counts, compared against the main tree's
  // marker when the next call decides whether to rebuild.
  TCFile done(marker, "wb");
  done.Close();
  return true;
}
