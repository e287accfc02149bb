// The machine's file system, registry and shell as an installation run sees
// them: while the run's journal is active, every change goes into it before
// it is made, and a file that is replaced or removed is moved aside instead
// (see run_journal.h). Without an active journal everything passes through.
//
// The installation engine and the setup logic are built on these; so they
// need not know of the journal at all, and nothing they write escapes it.
#pragma once

#include <memory>
#include <string>

#include "package/run_journal.h"
#include "platform/platform.h"

class TJournalledFileSystem : public FileSystem {
 public:
  TJournalledFileSystem(FileSystem& inner, TRunJournal& journal) : inner_(inner), journal_(journal) {}

  // Before a file is written at path: an existing one the run did not make
  // is moved aside (in use: EFCreateError with InUse), a new one journalled.
  void PrepareToWrite(const std::string& path);

  std::unique_ptr<TStream> OpenRead(const std::string& path) override { return inner_.OpenRead(path); }
  std::unique_ptr<TStream> Create(const std::string& path) override;
  bool FileExists(const std::string& path) override { return inner_.FileExists(path); }
  bool FolderExists(const std::string& path) override { return inner_.FolderExists(path); }
  FolderCreation CreateFolder(const std::string& path) override;
  bool RemoveFolder(const std::string& path) override;
  // A file the run removes is moved aside, to come back should the run fail.
  bool RemoveFile(const std::string& path) override;
  // The file that arrives at to is journalled like one written there.
  TMoveResult RenameFile(const std::string& from, const std::string& to) override;
  bool RemoveFileAtRestart(const std::string& path) override { return inner_.RemoveFileAtRestart(path); }
  bool GetAttributes(const std::string& path, uint32_t& attributes) override {
    return inner_.GetAttributes(path, attributes);
  }
  bool SetAttributes(const std::string& path, uint32_t attributes) override;
  bool GetLastWriteTime(const std::string& path, uint32_t& dosDateTime) override {
    return inner_.GetLastWriteTime(path, dosDateTime);
  }
  bool SetLastWriteTime(TStream& createdFile, uint32_t dosDateTime) override {
    return inner_.SetLastWriteTime(createdFile, dosDateTime);
  }
  std::unique_ptr<FileSearch> FindFirst(const std::string& mask) override { return inner_.FindFirst(mask); }
  bool FreeBytes(const std::string& root, uint64_t& bytes) override { return inner_.FreeBytes(root, bytes); }
  bool ClusterSize(const std::string& root, uint64_t& bytes) override { return inner_.ClusterSize(root, bytes); }
  std::string TempFolder() override { return inner_.TempFolder(); }
  std::string ExecutablePath() override { return inner_.ExecutablePath(); }

 private:
  // Whether nothing can be at path: its folder is one the run made (and
  // so holds only what the run put there) and the run has not made path.
  // Such a name needs no lookup, which costs under Wine a scan of the
  // whole folder for a name that does not exist.
  bool CertainlyNew(const std::string& path) const;

  FileSystem& inner_;
  TRunJournal& journal_;
};

class TJournalledRegistry : public Registry {
 public:
  TJournalledRegistry(Registry& inner, TRunJournal& journal) : inner_(inner), journal_(journal) {}

  // A key the run creates is journalled with each key on its way that did
  // not exist; the values written through a key opened with full access are
  // journalled with what they held before.
  std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, const std::string& path, KeyAccess access,
                                       bool create) override;
  // A key the run deletes is journalled with everything below it first.
  bool DeleteKey(RegistryRoot root, const std::string& path) override;
  bool DeleteEmptyKey(RegistryRoot root, const std::string& path) override;
  void UseView(WindowsView view) override { inner_.UseView(view); }

 private:
  void JournalTree(RegistryRoot root, const std::string& path);

  Registry& inner_;
  TRunJournal& journal_;
};

class TJournalledShell : public Shell {
 public:
  TJournalledShell(Shell& inner, TJournalledFileSystem& files) : inner_(inner), files_(files) {}

  std::optional<std::string> SpecialFolder(int csidl) override { return inner_.SpecialFolder(csidl); }
  void UseView(WindowsView view) override { inner_.UseView(view); }
  TBrowseOutcome BrowseForFolder(WindowHandle owner, const std::string& title, unsigned flags,
                                 const BrowseCallback& callback) override {
    return inner_.BrowseForFolder(owner, title, flags, callback);
  }
  // The link file is journalled like any file the run writes.
  void WriteLink(const std::string& linkFile, const TShellLink& link) override;
  bool ReadLink(const std::string& linkFile, TShellLink& link) override { return inner_.ReadLink(linkFile, link); }
  bool Open(const std::string& file, bool hidden, WindowHandle owner, const std::string& workingFolder) override {
    return inner_.Open(file, hidden, owner, workingFolder);
  }

 private:
  Shell& inner_;
  TJournalledFileSystem& files_;
};

// The journal and the three services around the machine's, bundled with the
// services that change nothing a run must undo.
class TJournalledPlatform {
 public:
  explicit TJournalledPlatform(Platform& machine);

  Platform& Bundle() { return bundle_; }
  TRunJournal& Journal() { return journal_; }
  // The machine's own services, unjournalled.
  Platform& Machine() { return machine_; }

 private:
  Platform& machine_;
  TRunJournal journal_;
  TJournalledFileSystem files_;
  TJournalledRegistry registry_;
  TJournalledShell shell_;
  Platform bundle_;
};
