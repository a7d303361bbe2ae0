#!/usr/bin/env bash
# Runs the on-screen window checks under Wine, in a prefix made here as a Japanese user's
# would be, with the program's font mapped to IPAGothic: once at 96 DPI and once at 144 DPI
# (LogPixels). Needs an X display and a window manager (with_display.sh).
#
#   window_checks.sh WINDOW_CHECKS_EXE [GTEST_ARGUMENTS...]
#
# Exits 0 when both runs passed; a missing Wine is a failure.
set -u

checks="$(readlink -f "${1:?usage: window_checks.sh WINDOW_CHECKS_EXE}")"
shift
for tool in wine wineboot wineserver; do
  command -v "$tool" >/dev/null 2>&1 || { echo "window-checks: FAIL: no $tool (scripts/install-deps.sh)"; exit 1; }
done

work="$(mktemp -d)"
cleanup() {
  wineserver -k 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

export LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="$work/prefix"
"$(dirname "$0")/make_wine_prefix.sh" || exit 1

failed=0
for dpi in 96 144; do
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    >/dev/null 2>&1
  wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  # The DPI is read when the Wine server starts.
  wineserver -k 2>/dev/null
  wineserver -w
  echo "--- $dpi DPI"
  FOKURO_EXPECTED_DPI="$dpi" wine "$checks" "$@" || failed=1
done
exit "$failed"
