/*
 * Builds contenders that start a setup and wait, untimed, for its wizard's Welcome page. The timed
 * part is a click on Next until the License page shows, or until its box holds the whole licence.
 * In AfterNext one TRunningSetup is shared by the three phases: set-up starts the child and finds
 * its window, the timed phase clicks and waits, and tidy-up resets the child.
 */
#include "licence_page.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

#include "support/win32/child_program.h"
#include "wizard/win32/win32_wizard_window.h"

namespace fs = std::filesystem;

namespace {

// Far more than a start-up or a licence of a megabyte takes; only a wizard
// that hangs reaches it.
constexpr double kTimeoutSeconds = 60;
// The pause between polls of the licence box, so the loop does not spin while the wizard fills it.
constexpr DWORD kPollMilliseconds = 5;

constexpr const char* kWizardClass = "TMainForm";

int IdOf(ControlId id) { return ControlIdNumber(id); }

struct TRunningSetup {
  std::unique_ptr<TChildProgram> Child;
  HWND Window = nullptr;
};

// A message to the control and its answer, with the seconds it waited.
DWORD_PTR Ask(HWND control, UINT message, double& waited) {
  const TStopwatch watch;
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutA(control, message, 0, 0, SMTO_NORMAL, static_cast<UINT>(kTimeoutSeconds * 1000), &answer))
    throw std::runtime_error("the licence box did not answer");
  waited = watch.Seconds();
  return answer;
}

TContender AfterNext(const std::string& name, const fs::path& setup, std::function<void(HWND)> until) {
  // This is shared through the lambdas' copies of the pointer, so the window found before the
  // clock runs is the one clicked in the timed phase.
  auto running = std::make_shared<TRunningSetup>();
  return {name,
          [running, setup] {
            running->Child = std::make_unique<TChildProgram>(setup);
            running->Window =
                WaitForShownWindow(*running->Child, kWizardClass, IdOf(ControlId::WelcomeHeadingLabel), kTimeoutSeconds);
          },
          [running, until] {
            PostClick(ControlOf(running->Window, IdOf(ControlId::NextButton)));
            WaitForShownControl(running->Window, IdOf(ControlId::LicenseHeadingLabel), kTimeoutSeconds);
            if (until) until(running->Window);
          },
          [running] { running->Child.reset(); }};
}

}  // namespace

TContender LicencePageShown(const std::string& name, const fs::path& setup) { return AfterNext(name, setup, {}); }

TContender LicenceWhole(const std::string& name, const fs::path& setup, size_t licenceBytes,
                        std::vector<double>& longestWaits) {
  return AfterNext(name, setup, [licenceBytes, &longestWaits](HWND window) {
    HWND memo = ControlOf(window, IdOf(ControlId::LicenseMemo));
    const TStopwatch watch;
    double longest = 0;
    for (;;) {
      double waited = 0;
      const DWORD_PTR length = Ask(memo, WM_GETTEXTLENGTH, waited);
      longest = std::max(longest, waited);
      const DWORD_PTR lines = Ask(memo, EM_GETLINECOUNT, waited);
      longest = std::max(longest, waited);
      // The wizard adds a two-character break to each line but the last two, and the licence ends
      // with its own two-character line end. For a 1,000,000-byte licence shown as 5 lines, that
      // gives 1,000,000 + 2 + 2*3 = 1,000,008 characters.
      if (lines >= 2 && length == licenceBytes + 2 + 2 * (lines - 2)) break;
      if (watch.Seconds() > kTimeoutSeconds) throw std::runtime_error("the licence was not whole in time, or its box wrapped a line itself");
      Sleep(kPollMilliseconds);
    }
    // One entry is added per round: the slowest reply the box gave while it was being polled.
    longestWaits.push_back(longest);
  });
}
