#!/usr/bin/env bash
# What the program's start leaves as it was: the window's pixels (with the program's own
# fontconfig configuration, and on a GNOME desktop where Qt would load its GTK theme), and
# the processes on the machine (nothing left running, with or without a session bus).
#
#   run-startup-checks.sh PROGRAM SHOT_TOOL
#
# The accessibility case needs joins-accessibility-bus.sh beside this script.
#
# SHOT_TOOL is fokuro-window-shot. Prints one line per case and "N passed, N failed"; exits 0
# only when every case passed. A missing tool or an X server that does not start is a failure.
set -u

program="$(readlink -f "${1:-}")"
shot_tool="$(readlink -f "${2:-}")"
if [ ! -x "$program" ] || [ ! -x "$shot_tool" ]; then
  echo "usage: run-startup-checks.sh PROGRAM SHOT_TOOL" >&2
  exit 2
fi
export LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP DESKTOP_SESSION FONTCONFIG_FILE

work="$(mktemp -d)"
started=()
cleanup() {
  local pid
  for pid in "${started[@]}"; do
    kill "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT
cannot_run() {
  echo "startup: FAIL: $*"
  exit 1
}

for tool in Xvfb openbox xdotool dbus-run-session cmp; do
  command -v "$tool" >/dev/null 2>&1 || cannot_run "$tool is not installed (scripts/install-deps.sh)"
done
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
started+=($!)
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || cannot_run "Xvfb did not start: $(tail -n 3 "$work/xvfb.log")"
DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export DISPLAY
mkdir "$work/home"
HOME="$work/home" openbox >"$work/openbox.log" 2>&1 &
started+=($!)
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

passed=0
failed=0
pass() {
  echo "PASS $1"
  passed=$((passed + 1))
}
fail() {
  echo "FAIL $1: $2"
  failed=$((failed + 1))
}

# Processes that carry this test's display, other than its own X server, window manager and
# shell: what a run left behind.
leftovers() {
  local entry pid
  for entry in /proc/[0-9]*; do
    pid="${entry#/proc/}"
    case "$pid" in "$xvfb_pid" | "$wm_pid" | "$$" | "$BASHPID") continue ;; esac
    if { tr '\0' '\n' <"$entry/environ"; } 2>/dev/null | grep -qx "DISPLAY=$DISPLAY"; then
      echo "$pid $({ tr '\0' ' ' <"$entry/cmdline"; } 2>/dev/null)"
    fi
  done
}
# Ends them, also what they start while they end (a bus launcher forks its watcher).
end_leftovers() {
  local pid left
  for _ in $(seq 20); do
    left="$(leftovers | cut -d' ' -f1)"
    [ -n "$left" ] || return 0
    for pid in $left; do
      kill "$pid" 2>/dev/null
    done
    sleep 0.2
  done
}

# shot NAME MODE [ENV...]: a picture of the window under a session bus, and the theme loaded.
shot() {
  local name="$1" mode="$2"
  shift 2
  env "$@" dbus-run-session -- "$shot_tool" "$mode" "$work/$name.png" >"$work/$name.out" \
    2>"$work/$name.err"
}
theme_of() { sed -n 's/^theme: //p' "$work/$1.out"; }

gnome=(XDG_CURRENT_DESKTOP=GNOME)
# shellcheck disable=SC2034 # read through a name reference below
explicit_theme=(XDG_CURRENT_DESKTOP=GNOME QT_QPA_PLATFORMTHEME=gtk3)

# ------------------------------------------------------------------- the window's pixels
if shot own program && shot qt toolkit-defaults; then
  if cmp -s "$work/own.png" "$work/qt.png"; then
    pass "the window with the program's own fonts is the window with the system's"
  else
    fail "own fonts" "the pictures differ (with the system's whole fontconfig configuration)"
  fi
else
  fail "own fonts" "no picture: $(cat "$work/own.err" "$work/qt.err" | tail -n 3)"
fi

if shot qt-gnome toolkit-defaults "${gnome[@]}" && [ "$(theme_of qt-gnome)" = "libqgtk3.so" ]; then
  for row in gnome explicit_theme; do
    declare -n settings="$row"
    if ! shot "own-$row" program "${settings[@]}"; then
      fail "theme ($row)" "no picture: $(tail -n 3 "$work/own-$row.err")"
    elif [ "$(theme_of "own-$row")" != "none" ]; then
      fail "theme ($row)" "the program loaded $(theme_of "own-$row")"
    elif ! cmp -s "$work/own-$row.png" "$work/own.png"; then
      fail "theme ($row)" "the window looks different"
    else
      pass "no platform theme and the same window on a GNOME desktop ($row: ${settings[*]})"
    fi
    unset -n settings
  done
else
  fail "theme" "Qt loads no GTK theme on GNOME here (qt6-gtk-platformtheme, scripts/install-deps.sh): $(theme_of qt-gnome)"
fi

# ---------------------------------------------------------- nothing left running
# run_program [PREFIX...]: starts the program, waits for its window, closes it with Escape.
# The display is this test's own, so the window is found by its title.
run_program() {
  "$@" "$program" >"$work/program.log" 2>&1 &
  local pid=$! window=""
  for _ in $(seq 100); do
    window="$(xdotool search --onlyvisible --name '^Fokuro' 2>/dev/null | head -n 1)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  if [ -n "$window" ]; then
    sleep 0.3
    xdotool windowactivate --sync "$window" key Escape 2>/dev/null
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    wait "$pid" 2>/dev/null
    return 1
  fi
  wait "$pid" 2>/dev/null
  [ -n "$window" ]
}

# The check can see a left-over bus: Qt's own start under no session bus leaves one.
env -u DBUS_SESSION_BUS_ADDRESS "$shot_tool" toolkit-defaults "$work/control.png" \
  >/dev/null 2>&1
sleep 0.5
control="$(leftovers)"
end_leftovers
if [ -z "$control" ]; then
  fail "leftovers" "the check cannot see what a bare Qt start leaves without a session bus"
elif ! run_program env -u DBUS_SESSION_BUS_ADDRESS; then
  fail "no session bus" "the program did not show its window or did not end on Escape"
else
  sleep 0.5
  left="$(leftovers)"
  end_leftovers
  if [ -n "$left" ]; then
    fail "no session bus" "left running: $left"
  else
    pass "nothing left running without a session bus (a bare Qt start left: $(echo "$control" | cut -d' ' -f2 | sort -u | tr '\n' ' '))"
  fi
fi

# The check can see what a run under a session bus leaves: a child that outlives the bus.
dbus-run-session -- sh -c 'setsid sleep 30 </dev/null >/dev/null 2>&1 &'
sleep 0.3
control="$(leftovers)"
end_leftovers
if [ -z "$control" ]; then
  fail "leftovers" "the check cannot see a child left behind by a run under a session bus"
elif ! run_program dbus-run-session --; then
  fail "session bus" "the program did not show its window or did not end on Escape"
else
  sleep 0.5
  left="$(leftovers)"
  end_leftovers
  if [ -n "$left" ]; then
    fail "session bus" "left running: $left"
  else
    pass "nothing left running under a session bus"
  fi
fi

# Screen readers reach the program through the accessibility bus of the session.
dbus-run-session -- "$(dirname "$0")/joins-accessibility-bus.sh" "$program" 2>/dev/null
case $? in
  0) pass "the program joins the accessibility bus under a session bus" ;;
  77) fail "accessibility" "no accessibility bus (at-spi2-core and libglib2.0-bin, scripts/install-deps.sh)" ;;
  *) fail "accessibility" "the program did not join the accessibility bus within 10 s" ;;
esac
end_leftovers

# Where no address is named, D-Bus finds the user's session bus in the runtime folder.
user_bus="$XDG_RUNTIME_DIR/bus"
if ! dbus-daemon --session --address="unix:path=$user_bus" --fork --print-pid=3 \
  3>"$work/user-bus.pid" >/dev/null 2>&1; then
  fail "user bus" "dbus-daemon did not start on $user_bus"
else
  env -u DBUS_SESSION_BUS_ADDRESS "$(dirname "$0")/joins-accessibility-bus.sh" "$program" \
    2>/dev/null
  case $? in
    0) pass "the program joins the accessibility bus of a user bus named by no address" ;;
    77) fail "user bus" "no accessibility bus on the user bus" ;;
    *) fail "user bus" "the program did not join the accessibility bus of the user bus within 10 s" ;;
  esac
  kill "$(cat "$work/user-bus.pid")" 2>/dev/null
  rm -f "$user_bus"
fi
end_leftovers

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
