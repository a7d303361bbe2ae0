#!/usr/bin/env bash
# Fokuro.exe as a user meets it under Wine: its own Xvfb and openbox, a Wine prefix made here,
# once under a Japanese locale (code page 932) and once under an English one (1252), the
# program in a folder whose Japanese name holds 0x5C as a second byte in code page 932.
# Reads go through fokuro-probe, so they never move the focus.
#
#   wine_smoke.sh FOKURO_EXE PROBE_EXE
#
# Exits 0 when every check passed; a missing Wine or X tool is a failure.
set -u

program="$(readlink -f "${1:?usage: wine_smoke.sh FOKURO_EXE PROBE_EXE}")"
probe="$(readlink -f "${2:?usage: wine_smoke.sh FOKURO_EXE PROBE_EXE}")"
title='Fokuro（デジタル一眼レフなら何ミリ？）'
step_timeout="${WINE_STEP_TIMEOUT:-30}"

for tool in wine wineboot wineserver Xvfb openbox xdotool xprop; do
  command -v "$tool" >/dev/null 2>&1 || { echo "wine-smoke: FAIL: no $tool (scripts/install-deps.sh)"; exit 1; }
done

work="$(mktemp -d)"
pids_to_end=()
cleanup() {
  local pid
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
  for pid in "${pids_to_end[@]}"; do
    kill "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
check() {  # check NAME EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then
    echo "ok   $1"
  else
    echo "FAIL $1: expected [$2], got [$3]"
    failures=$((failures + 1))
  fi
}

# The one wait of this script: runs a command until it succeeds and, when EXPECTED is given,
# prints it; at most step_timeout seconds. Prints the last output either way.
#   wait_for [--expect EXPECTED] COMMAND...
wait_for() {
  local deadline=$((SECONDS + step_timeout)) out="" expect="" expecting=false
  if [ "$1" = "--expect" ]; then
    expecting=true
    expect="$2"
    shift 2
  fi
  while [ $SECONDS -lt $deadline ]; do
    if out="$("$@" 2>/dev/null)" && { ! $expecting || [ "$out" = "$expect" ]; }; then
      printf '%s\n' "$out"
      return 0
    fi
    sleep 0.2
  done
  printf '%s\n' "$out"
  return 1
}

probe() {
  wine "$probe" "$@" 2>/dev/null | tr -d '\r'
}

# Keys go to the X window that has the focus: make it the program's before typing.
activate_program_window() {
  local window
  window="$(xdotool search --name "$title" 2>/dev/null | head -n 1)"
  [ -n "$window" ] && xdotool windowactivate --sync "$window" 2>/dev/null
}

# ---------------------------------------------------------------- the X server and the WM
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
pids_to_end+=($!)
wait_for test -s "$work/display" >/dev/null || { echo "wine-smoke: FAIL: Xvfb did not start"; exit 1; }
sleep 0.2
DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export DISPLAY
mkdir "$work/openbox-home"
HOME="$work/openbox-home" openbox >"$work/openbox.log" 2>&1 &
pids_to_end+=($!)
wait_for xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null || echo "wine-smoke: no window manager"

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# ---------------------------------------------------------------- one run per locale
run_locale() {  # run_locale LOCALE CODE_PAGE
  local locale="$1" code_page="$2"
  echo "--- $locale"
  export LC_ALL="$locale" LANG="$locale"
  export WINEPREFIX="$work/prefix-$locale"
  "$(dirname "$(readlink -f "$0")")/make_wine_prefix.sh"
  check "$locale: system code page" "$code_page" "$(probe acp)"

  # 表 is 0x95 0x5C in code page 932.
  local folder="$WINEPREFIX/drive_c/表示テスト"
  mkdir -p "$folder"
  cp "$program" "$folder/Fokuro.exe"
  (cd "$folder" && exec wine ./Fokuro.exe --ignored "an argument") >"$work/run.log" 2>&1 &
  local pid=$!
  check "$locale: window title" "$title" "$(wait_for --expect "$title" probe title)"
  check "$locale: first focus in the wide input" 3010 "$(probe focus)"
  local frame_at_96_dpi
  frame_at_96_dpi="$(probe window)"
  check "$locale: crop class 1.6 checked" 1 "$(probe checked 1007)"

  activate_program_window
  xdotool type --delay 30 28
  local x y
  read -r x y < <(probe rect 2008)
  xdotool mousemove "$x" "$y" click 1
  check "$locale: typical request, wide result" 44.8 "$(wait_for --expect 44.8 probe text 4016)"
  check "$locale: typical request, tele result" "" "$(probe text 4017)"

  if [ "$code_page" = 932 ]; then
    # One click at a time: each starts a handler of its own that appends to the same file.
    local control opened="" address
    for control in 2011 2012; do
      address="https://fokuro.example/"
      [ "$control" = 2012 ] && address="https://fokuro.example/cameras/"
      opened="$opened${opened:+$'\n'}$address"
      read -r x y < <(probe rect "$control")
      xdotool mousemove "$x" "$y" click 1
      check "$locale: click of $control hands its address to the system's handler" "$opened" \
        "$(wait_for --expect "$opened" sh -c "tr -d '\r ' <'$WINEPREFIX/drive_c/opened.txt'")"
    done
    check "$locale: the window stays open" "$title" "$(probe title)"

    # The help request names the help file next to the program, the folder's 0x5C second
    # byte no separator; the help engine says the file is missing, as none comes with it.
    activate_program_window
    xdotool key F1
    check "$locale: help file next to the program" 'C:\表示テスト\Fokuro.HLP' \
      "$(wait_for --expect 'C:\表示テスト\Fokuro.HLP' sh -c \
        "wine '$probe' texts 2>/dev/null | tr -d '\r' | grep -o 'C:.*Fokuro\.HLP' | head -n 1")"
    wineserver -k 2>/dev/null
    wait "$pid" 2>/dev/null

    # Without a help engine: the framework's failure box, captioned with the program's name.
    (cd "$folder" && WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winhlp32.exe=d" exec wine ./Fokuro.exe) \
      >"$work/run.log" 2>&1 &
    pid=$!
    wait_for --expect "$title" probe title >/dev/null
    activate_program_window
    xdotool key F1
    # The box's caption, its button and its text.
    local failure='ﾍﾙﾌﾟの起動に失敗しました。'
    check "$locale: help failure box" "$(printf 'Fokuro\nOK\n%s' "$failure")" \
      "$(wait_for --expect "$(printf 'Fokuro\nOK\n%s' "$failure")" sh -c \
        "wine '$probe' texts 2>/dev/null | tr -d '\r' | grep -A2 -x Fokuro")"
    xdotool key Return
    check "$locale: focus back in the wide input after the box" 3010 \
      "$(wait_for --expect 3010 probe focus)"
  fi

  activate_program_window
  xdotool key Escape
  if ! wait_for sh -c "! kill -0 $pid 2>/dev/null" >/dev/null; then
    check "$locale: Escape ends the program" ended running
    kill "$pid" 2>/dev/null
  else
    wait "$pid"
    check "$locale: Escape ends the program with status 0" 0 "$?"
  fi
  if [ "$code_page" = 1252 ]; then
    check_two_copies_leave_no_trace "$folder"
    check_laid_out_at_144_dpi "$folder" "$frame_at_96_dpi"
  fi
  wineserver -k 2>/dev/null
  unset WINEPREFIX
}

# At 144 DPI the system lays the dialog out from its font at that DPI: the frame grows by
# about one and a half in both directions instead of keeping its 96-DPI size.
check_laid_out_at_144_dpi() {
  local folder="$1" frame_at_96="$2" pid
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
  wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
  wineserver -k 2>/dev/null
  wineserver -w
  (cd "$folder" && exec wine ./Fokuro.exe) >/dev/null 2>&1 &
  pid=$!
  wait_for --expect "$title" probe title >/dev/null
  local growth
  growth="$(printf '%s %s\n' "$frame_at_96" "$(probe window)" | awk '{
    w = ($3 - $1) ? ($7 - $5) / ($3 - $1) : 0; h = ($4 - $2) ? ($8 - $6) / ($4 - $2) : 0
    print (w >= 1.3 && w <= 1.7 && h >= 1.3 && h <= 1.7) ? "scaled" : "not scaled: " w " x " h }')"
  check "$locale: laid out at 144 DPI" scaled "$growth"
  activate_program_window
  xdotool key Escape
  wait "$pid"
}

# Registry keys of a prefix's hives, without Wine's timestamps.
registry_keys() {
  cat "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg" | sed -n 's/^\(\[.*\]\) [0-9]*$/\1/p' | sort
}

# Two copies run side by side, and neither leaves a registry key or a file behind.
check_two_copies_leave_no_trace() {
  local folder="$1" pids=() window pid
  wineserver -w
  registry_keys >"$work/keys-before"
  touch "$work/stamp"
  sleep 1
  (cd "$folder" && exec wine ./Fokuro.exe) >/dev/null 2>&1 &
  pids+=($!)
  (cd "$folder" && exec wine ./Fokuro.exe /second) >/dev/null 2>&1 &
  pids+=($!)
  check "$locale: two copies at once" 2 \
    "$(wait_for --expect 2 sh -c "xdotool search --name '$title' | wc -l")"
  # Escape on each window in turn; a window may vanish between search and key.
  local deadline=$((SECONDS + step_timeout))
  while kill -0 "${pids[@]}" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
    window="$(xdotool search --name "$title" 2>/dev/null | head -n 1)"
    [ -n "$window" ] && xdotool windowactivate --sync "$window" key Escape 2>/dev/null
    sleep 0.5
  done
  local both_ended=yes
  for pid in "${pids[@]}"; do
    if kill -0 "$pid" 2>/dev/null; then
      both_ended=no
      kill "$pid" 2>/dev/null
    fi
  done
  check "$locale: Escape ends both copies" yes "$both_ended"
  wineserver -w
  check "$locale: no new registry key" "" "$(registry_keys | comm -13 "$work/keys-before" -)"
  check "$locale: no new file" "" \
    "$(find "$WINEPREFIX/drive_c" -newer "$work/stamp" -type f -not -path '*/windows/*')"
}

run_locale ja_JP.UTF-8 932
run_locale en_US.UTF-8 1252

echo "wine-smoke: $failures failed"
[ "$failures" -eq 0 ]
