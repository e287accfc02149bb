// The journal of one installation run: every change the run makes to the
// machine, written to a file before the change is made (journal_entry.h
// gives the format). A run that fails is undone from it at once; one that is
// ended midway (a crash, a power cut, the task manager) is undone by the
// next run of the product or by its uninstaller, which find the file beside
// the uninstaller's place. A file the run replaces or removes is moved aside
// on its own volume, and only deleted once the run is complete.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "package/journal_entry.h"
#include "platform/windows_view.h"

class FileSystem;
class Registry;
class TStream;
struct Platform;

// What undoing a journal left.
struct TUndoOutcome {
  bool Complete = true;                 // every change was undone
  std::vector<std::string> NotUndone;   // the paths and keys that could not be
};

class TRunJournal {
 public:
  // files and registry are the machine's own services: the journal writes
  // its file and undoes through them, unjournalled.
  TRunJournal(FileSystem& files, Registry& registry);
  ~TRunJournal();
  TRunJournal(const TRunJournal&) = delete;
  TRunJournal& operator=(const TRunJournal&) = delete;

  // Journalling goes on from Begin until Commit or Rollback; entries are
  // kept in memory until the file is opened.
  // view: the registry view the run's keys are written in.
  void Begin(const std::string& productName, WindowsView view = WindowsView::Own);
  bool Active() const { return active_; }
  // Writes the journal file at path: the entries so far first; they have
  // reached the disk when this returns. Raises the file layer's errors.
  void Open(const std::string& path);
  const std::string& Path() const { return path_; }

  // Records a change that is about to be made. Every 256 entries the file
  // is made to reach the disk, so that a power cut loses few of them.
  void Add(TJournalEntry entry);
  // Makes the entries so far reach the disk.
  void Checkpoint();

  // A free name beside path, for the file while it is moved aside.
  std::string BackupName(const std::string& path);
  // Whether the run made this file itself (NoteMade): writing it again
  // replaces nothing of the machine's, and needs no entry.
  bool Made(const std::string& path) const;
  void NoteMade(const std::string& path);

  // The run is complete: marked so on disk first (the file layer's errors
  // here leave the run to be undone), then the files moved aside and the
  // journal are deleted, which raises nothing. Nothing is journalled
  // afterwards.
  void Commit();
  // Undoes every change, the last first, and deletes the journal when all
  // of them could be undone (else it stays, for the next run to finish).
  TUndoOutcome Rollback();

  // A journal that a run of productName left at path: undone, or, when that
  // run was complete, its files moved aside deleted; nullopt when there is
  // no journal there, or it is another product's (left alone). A journal
  // that never got its first line is deleted, and the empty folders it lay
  // in with it. The keys are undone in the view the run wrote them in; the
  // registry is in ownView, the caller's, again afterwards.
  static std::optional<TUndoOutcome> Recover(Platform& platform, const std::string& path,
                                             const std::string& productName,
                                             WindowsView ownView = WindowsView::Own);
  // The product whose run left the journal at path; nullopt when there is
  // none or it does not read.
  static std::optional<std::string> ProductOf(FileSystem& files, const std::string& path);

 private:
  void WriteLine(const std::string& line);
  void Close();

  FileSystem& files_;
  Registry& registry_;
  bool active_ = false;
  std::string product_;
  WindowsView view_ = WindowsView::Own;
  std::string path_;
  std::unique_ptr<TStream> file_;
  std::vector<TJournalEntry> entries_;
  std::set<std::string> made_;  // upper-case paths of the files the run made
  size_t unflushed_ = 0;
  unsigned backups_ = 0;
};

// The journal's place for an uninstaller: "Uninst.exe" keeps its journal in
// "Uninst.journal" beside it.
std::string JournalPathFor(const std::string& uninstallerPath);
