#!/usr/bin/env bash
# The main job: packs the demo product under examples/demo with setuppack and
# runs its setup under Wine; then does the same with the modern example
# (examples/modern: an x64 product with VST 3, CLAP and AAX plug-ins), whose
# setup needs a 64-bit Windows: it runs in the 64-bit Wine prefix, under
# WoW64 as on every 64-bit Windows, or, where this machine runs no 32-bit
# code, as the setup built for x86-64. With a display of your own each
# wizard opens there, and you install (and later remove) the products as a
# user would. Without one (or with CI set) the wizards are walked on a
# virtual display: each product is installed, a screenshot of every page
# goes to build/demo/ (the modern one's to build/demo/modern/), and the
# product is uninstalled again.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
cd "$SETUP_ROOT"

"$SETUP_ROOT/scripts/bootstrap.sh"
arch=$(wine_arch)
presets=(native win32)
[ "$arch" = win64 ] && presets+=(win64)
"$SETUP_ROOT/scripts/build.sh" "${presets[@]}"

out=$BUILD_ROOT/demo
mkdir -p "$out"
setuppack=$BUILD_ROOT/native/tools/setuppack/setuppack
log "packing examples/demo with the 32-bit setup program"
"$setuppack" build examples/demo -o "$out/DemoSetup.exe" --stub "$BUILD_ROOT/win32/src/setup/Setup.exe"
"$setuppack" verify "$out/DemoSetup.exe"
"$setuppack" list "$out/DemoSetup.exe"
run=$out/DemoSetup.exe
if [ "$arch" = win64 ]; then
  log "this machine cannot run 32-bit code; running the same setup built for x86-64"
  "$setuppack" build examples/demo -o "$out/DemoSetup-x64.exe" --stub "$BUILD_ROOT/win64/src/setup/Setup.exe"
  run=$out/DemoSetup-x64.exe
fi

# The modern example's staging folder, its binaries included, is built with
# the Windows presets; its x64 setup is shown on 64-bit Windows only.
log "packing the modern example (build/$arch/examples/modern)"
"$setuppack" build "$BUILD_ROOT/$arch/examples/modern" -o "$out/ModernSetup.exe" \
  --stub "$BUILD_ROOT/$arch/src/setup/Setup.exe"
modern_prefix=
if [ "$arch" = win64 ]; then
  modern_prefix=win64
else
  reason=$(wow64_unavailable)
  if [ -z "$reason" ]; then
    modern_prefix=wow64
  else
    log "the modern example is an x64 setup, which runs on 64-bit Windows only, and $reason:" \
      "it is not shown (on this 32-bit Windows it would say so and stop)"
  fi
fi

if [ -n "${DISPLAY:-}" ] && [ -z "${CI:-}" ]; then
  # The tests' prefixes keep their windows from window managers (a virtual
  # display has none); on the user's desktop the wizard is a window like any
  # other, which the window manager moves and lists.
  managed() { "$WINELOADER" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$1" /f >/dev/null 2>&1 || true; }
  show() {
    ensure_wine_prefix "$1"
    managed Y
    log "starting $2 under Wine ($1 prefix) on $DISPLAY"
    "$WINELOADER" "$2" || true
    managed N
  }
  show "$arch" "$run"
  if [ -n "$modern_prefix" ]; then show "$modern_prefix" "$out/ModernSetup.exe"; fi
  exit 0
fi

trap 'stop_wine; stop_display' EXIT
ensure_display
ensure_wine_prefix "$arch"
log "walking the demo's wizard on the virtual display $DISPLAY"
python3 "$SETUP_ROOT/scripts/lib/walk_wizard.py" --arch "$arch" --with-hosts "$run" "$out"
log "screenshots of every page: $out"
if [ -n "$modern_prefix" ]; then
  ensure_wine_prefix "$modern_prefix"
  log "walking the modern example's wizard in the $modern_prefix prefix, a 64-bit Windows"
  python3 "$SETUP_ROOT/scripts/lib/walk_wizard.py" --arch "$modern_prefix" "$out/ModernSetup.exe" "$out/modern"
  log "screenshots of every page: $out/modern"
fi
