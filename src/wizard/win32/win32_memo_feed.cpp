#include "wizard/win32/win32_memo_feed.h"

#include <algorithm>
#include <chrono>

namespace {

// The first piece: some fifteen hundred lines, laid out in about a tenth of
// a second under Wine, far more than the box shows.
constexpr size_t kFirstPieceBytes = 64 * 1024;
// A tick's piece grows while the box takes less than kQuickTick for it and
// shrinks when it takes more than kSlowTick: the user sees no pause while
// the text is fed, and a long text is whole in as few ticks as that allows.
constexpr auto kQuickTick = std::chrono::milliseconds(40);
constexpr auto kSlowTick = std::chrono::milliseconds(120);
constexpr size_t kSmallestPieceBytes = 16 * 1024;
constexpr size_t kLargestPieceBytes = 4 * 1024 * 1024;

}  // namespace

void TWin32MemoFeed::Start(HWND edit, std::string text) {
  edit_ = edit;
  text_ = std::move(text);
  fed_ = 0;
  pieceBytes_ = kFirstPieceBytes;
  interval_ = USER_TIMER_MINIMUM;
  const size_t end = PieceEnd(kFirstPieceBytes);
  SetWindowTextA(edit_, text_.substr(0, end).c_str());
  fed_ = end;
  UpdateTimer();
}

void TWin32MemoFeed::SetRunning(bool running) {
  running_ = running;
  UpdateTimer();
}

void TWin32MemoFeed::Tick() {
  if (running_ && fed_ < text_.size()) {
    const auto started = std::chrono::steady_clock::now();
    Append(PieceEnd(pieceBytes_));
    const auto taken = std::chrono::steady_clock::now() - started;
    if (taken < kQuickTick) pieceBytes_ = std::min(pieceBytes_ * 2, kLargestPieceBytes);
    if (taken > kSlowTick) pieceBytes_ = std::max(pieceBytes_ / 2, kSmallestPieceBytes);
    // As long a rest as the piece took: the box takes longer for each piece
    // as its text grows, and whoever else asks the window something (the
    // user, a screen reader, a test's driver) finds it free half the time.
    interval_ = static_cast<UINT>(std::max<long long>(
        USER_TIMER_MINIMUM, std::chrono::duration_cast<std::chrono::milliseconds>(taken).count()));
    ticking_ = false;
  }
  UpdateTimer();
}

size_t TWin32MemoFeed::PieceEnd(size_t bytes) const {
  if (text_.size() - fed_ <= bytes) return text_.size();
  const size_t lineEnd = text_.find('\n', fed_ + bytes);
  return lineEnd == std::string::npos ? text_.size() : lineEnd + 1;
}

void TWin32MemoFeed::Append(size_t end) {
  const std::string piece = text_.substr(fed_, end - fed_);
  // Adding text moves the caret to its end and scrolls the box there; the
  // line the user reads and what he selected are put back, before the box
  // is drawn again.
  const auto firstLine = static_cast<int>(SendMessageA(edit_, EM_GETFIRSTVISIBLELINE, 0, 0));
  DWORD selectionStart = 0, selectionEnd = 0;
  SendMessageA(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart), reinterpret_cast<LPARAM>(&selectionEnd));
  const bool drawn = IsWindowVisible(edit_) != FALSE;
  if (drawn) SendMessageA(edit_, WM_SETREDRAW, FALSE, 0);
  const LRESULT length = SendMessageA(edit_, WM_GETTEXTLENGTH, 0, 0);
  SendMessageA(edit_, EM_SETSEL, static_cast<WPARAM>(length), length);
  SendMessageA(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(piece.c_str()));
  SendMessageA(edit_, EM_SETSEL, selectionStart, static_cast<LPARAM>(selectionEnd));
  const auto nowFirst = static_cast<int>(SendMessageA(edit_, EM_GETFIRSTVISIBLELINE, 0, 0));
  SendMessageA(edit_, EM_LINESCROLL, 0, firstLine - nowFirst);
  if (drawn) {
    SendMessageA(edit_, WM_SETREDRAW, TRUE, 0);
    // The frame too: the scroll bar's thumb shrinks as the text grows.
    RedrawWindow(edit_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE);
  }
  fed_ = end;
}

void TWin32MemoFeed::UpdateTimer() {
  const bool wanted = running_ && edit_ != nullptr && fed_ < text_.size();
  // Setting the timer again replaces it, with the interval of now.
  if (wanted && !ticking_) ticking_ = SetTimer(owner_, timerId_, interval_, nullptr) != 0;
  if (!wanted) StopTimer();
}

void TWin32MemoFeed::StopTimer() {
  if (!ticking_) return;
  KillTimer(owner_, timerId_);
  ticking_ = false;
}
