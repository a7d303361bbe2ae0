#!/usr/bin/env bash
# Makes the Wine prefix WINEPREFIX for the tests that run Fokuro.exe, under the locale of
# the caller's LC_ALL: Wine's own set-up, "ＭＳ ゴシック" mapped to the Japanese Gothic
# face that is installed (Wine has none of that name) unless --without-font-replacement asks
# for a system like a Western Windows, where the face is missing, and a handler for web
# addresses that appends each address it is given to C:\opened.txt instead of starting a
# browser. Says which step failed.
#
#   WINEPREFIX=... LC_ALL=... make_wine_prefix.sh [--without-font-replacement]
set -u
: "${WINEPREFIX:?set WINEPREFIX}"
replace_font=true
case "${1:-}" in
  "") ;;
  --without-font-replacement) replace_font=false ;;
  *) echo "make_wine_prefix: unknown option $1" >&2; exit 2 ;;
esac
run() {  # run STEP COMMAND...: the command's output only when it fails
  local out
  out="$("${@:2}" 2>&1)" || { echo "make_wine_prefix: $1 failed: $out" >&2; exit 1; }
}
run "wineboot" wineboot --init
if [ "$replace_font" = true ]; then
  run "the font replacement" wine reg add 'HKCU\Software\Wine\Fonts\Replacements' \
    /v 'ＭＳ ゴシック' /t REG_SZ /d IPAGothic /f
fi
for protocol in http https; do
  run "the $protocol handler" \
    wine reg add "HKLM\\Software\\Classes\\$protocol\\shell\\open\\command" /ve \
    /d 'C:\windows\system32\cmd.exe /c echo %1>>C:\opened.txt' /f
done
