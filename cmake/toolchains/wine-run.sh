#!/bin/sh
# Runs a cross-built Windows program under Wine, quietly, in a prefix of the build tree
# unless WINEPREFIX names one. The prefix is made on first use; Wine's Mono and Gecko
# installers are turned off, as nothing here needs them.
set -eu
: "${WINEPREFIX:=${FOKURO_WINE_PREFIX:-$PWD/wine-prefix}}"
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot --init >/dev/null 2>&1 || true
fi
exec wine "$@"
