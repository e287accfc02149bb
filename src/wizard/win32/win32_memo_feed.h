// Showing a long text in a multi-line edit box without holding the window
// while the box lays the text out. The box takes its time for every line
// (under Wine some twenty microseconds), so a licence of 20 MB, some half a
// million lines, would take the window away for a quarter of a minute. The
// first piece goes in at once; the others follow, one on each tick of a
// timer, whose messages come only when no input or painting waits: the user
// reads, scrolls and moves on meanwhile.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

class TWin32MemoFeed {
 public:
  // The ticks come to owner as WM_TIMER with timerId, for Tick.
  TWin32MemoFeed(HWND owner, UINT_PTR timerId) : owner_(owner), timerId_(timerId) {}
  ~TWin32MemoFeed() { StopTimer(); }
  TWin32MemoFeed(const TWin32MemoFeed&) = delete;
  TWin32MemoFeed& operator=(const TWin32MemoFeed&) = delete;

  // The box's text becomes text: its first piece now, the rest on the ticks
  // while the feed runs.
  void Start(HWND edit, std::string text);
  // Whether the pieces go on coming: only while the box can be seen, so that
  // the other pages respond as quickly as ever.
  void SetRunning(bool running);
  // The next piece.
  void Tick();

  // The box being fed, and the whole of its text; nullptr and empty before Start.
  HWND Edit() const { return edit_; }
  const std::string& Text() const { return text_; }

 private:
  // Where a piece of about that many bytes from fed_ on ends: after a line
  // break, so that no character and no line is cut in two.
  size_t PieceEnd(size_t bytes) const;
  void Append(size_t end);
  void UpdateTimer();
  void StopTimer();

  HWND owner_;
  UINT_PTR timerId_;
  HWND edit_ = nullptr;
  std::string text_;
  size_t fed_ = 0;
  size_t pieceBytes_ = 0;
  UINT interval_ = USER_TIMER_MINIMUM;
  bool running_ = false;
  bool ticking_ = false;
};
