#!/bin/bash
# Start-up benchmark: time from exec to the program's top-level window mapped, first painted
# and focused, and peak resident memory, beside two floors measured in the same session under
# Xvfb and openbox: a raw Xlib window (xlib_floor.c) and a bare Qt window (qt_floor.cpp).
#
#   tools/startup/bench-startup.sh [--runs N] [--out FILE] [--before PROGRAM] [--phases] [PROGRAM]
#
# PROGRAM defaults to build/release/bin/fokuro (built when missing). --before adds the rows of
# a second build (the program before a change). Each round runs every row once, in turn, so
# that load from other work on the machine hits all rows alike. The Qt rows run on three
# desktops: "plain" (no session bus), "bus" (a session bus of its own, what dbus-run-session
# starts) and "gtk" (the bus and XDG_CURRENT_DESKTOP=GNOME, where Qt loads its GTK 3 theme
# when qt6-gtk-platformtheme is installed). The bus runs the accessibility launcher, as a
# desktop's does; the report says whether it has accessibility on.
#
# X cannot see Qt's focus inside the window: the measure ends at the later of the first
# damage after the map and the top-level's FocusIn; that the focus is then in 3010 is what the
# window tests check. With --phases, one extra run under strace gives a timeline of where the
# program's start-up goes.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
here="$root/tools/startup"
bench="bench-startup"
# shellcheck source-path=SCRIPTDIR source=bench_common.sh
source "$here/bench_common.sh"

runs=30
warmup=3
out=""
phases=0
program=""
before=""
command_line="tools/startup/bench-startup.sh $*"
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --phases) phases=1; shift ;;
    --before) before="$(realpath "$2")"; shift 2 ;;
    -*) echo "bench-startup: unknown option $1" >&2; exit 2 ;;
    *) program="$1"; shift ;;
  esac
done
if [ "$runs" -lt 20 ]; then
  echo "bench-startup: at least 20 runs" >&2
  exit 2
fi
if [ -z "$program" ]; then
  program="$root/build/release/bin/fokuro"
  if [ ! -x "$program" ]; then
    (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target fokuro)
  fi
fi
program="$(realpath "$program")"

work="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
bus_pid=""
# Whatever a run left on the benchmark's display (a bus started for it) goes too.
end_display_leftovers() {
  local entry pid
  [ -n "${DISPLAY:-}" ] || return 0
  for entry in /proc/[0-9]*; do
    pid="${entry#/proc/}"
    case "$pid" in "$xvfb_pid" | "$wm_pid" | "$$" | "$BASHPID") continue ;; esac
    if { tr '\0' '\n' <"$entry/environ"; } 2>/dev/null | grep -qx "DISPLAY=$DISPLAY"; then
      kill "$pid" 2>/dev/null || true
    fi
  done
}
cleanup() {
  if [ -n "$bus_pid" ]; then kill "$bus_pid" 2>/dev/null || true; fi
  end_display_leftovers
  if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

cc=${CC:-cc}
$cc -O2 -Wall -Wextra -Werror -o "$work/xlib_floor" "$here/xlib_floor.c" -lX11
$cc -O2 -Wall -Wextra -Werror -o "$work/startup_probe" "$here/startup_probe.c" -lXdamage -lX11
# shellcheck disable=SC2046 # pkg-config prints several words on purpose
${CXX:-g++} -std=c++20 -O2 -fPIC -Wall -Wextra -Wpedantic -Werror -o "$work/qt_floor" \
  "$here/qt_floor.cpp" $(pkg-config --cflags --libs Qt6Widgets)

load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
start_display
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP DESKTOP_SESSION FONTCONFIG_FILE
unset DBUS_SESSION_BUS_ADDRESS

# The session bus of the "bus" and "gtk" rows, for the whole benchmark as a desktop has it.
dbus-daemon --session --fork --nosyslog --print-address=3 --print-pid=4 3>"$work/bus" \
  4>"$work/bus.pid"
bus_address="$(head -n 1 "$work/bus")"
bus_pid="$(head -n 1 "$work/bus.pid")"
gtk_theme="$(find /usr/lib/*/qt6/plugins/platformthemes -name 'libqgtk3.so' 2>/dev/null | head -n 1)"
# A desktop runs the accessibility launcher; GTK would start it in the first gtk row. Started
# here, every round's bus rows meet the same desktop. Qt connects its programs to the
# accessibility bus when the launcher reports accessibility on.
accessibility="no accessibility launcher (at-spi2-core not installed)"
if DBUS_SESSION_BUS_ADDRESS="$bus_address" dbus-send --session --print-reply \
  --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; then
  enabled="$(DBUS_SESSION_BUS_ADDRESS="$bus_address" dbus-send --session --print-reply \
    --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Get \
    string:org.a11y.Status string:IsEnabled 2>/dev/null | awk '/boolean/ { print $NF }')"
  accessibility="accessibility launcher running on the bus, IsEnabled ${enabled:-unknown}"
fi

failed=0
# A run whose window was mapped before the probe watched it, or that failed, is tried again.
probe() {
  local try line
  for try in 1 2 3; do
    if line="$("$work/startup_probe" "$@")"; then
      echo "$line"
      return 0
    fi
    failed=$((failed + 1))
    [ "$try" -lt 3 ] || { echo "bench-startup: $* failed three times" >&2; return 1; }
  done
}

# on DESKTOP PROGRAM: the program started on one of the three desktops.
on() {
  local desktop="$1"
  shift
  case "$desktop" in
    plain) probe "$@" ;;
    bus) DBUS_SESSION_BUS_ADDRESS="$bus_address" probe "$@" ;;
    gtk) DBUS_SESSION_BUS_ADDRESS="$bus_address" XDG_CURRENT_DESKTOP=GNOME probe "$@" ;;
  esac
}

# Rows: name, desktop, program. Written to $work/<name>.txt, one line per run.
rows=("xlib plain $work/xlib_floor")
for desktop in plain bus gtk; do
  rows+=("qt-$desktop $desktop $work/qt_floor" "fokuro-$desktop $desktop $program")
  if [ -n "$before" ]; then
    rows+=("before-$desktop $desktop $before")
  fi
done
round() {
  local row name desktop path
  for row in "${rows[@]}"; do
    read -r name desktop path <<<"$row"
    on "$desktop" "$path" >>"$work/$1$name.txt"
  done
}
for _ in $(seq "$warmup"); do
  round warmup-
done
for _ in $(seq "$runs"); do
  round ""
done

ready_med() { stat "$work/$1.txt" 4 0.5; }
ready_p90() { stat "$work/$1.txt" 4 0.9; }
line() {
  printf '%-13s %7s %7s %7s %7s %6s %7s %6s %6s %6s %6s %6s %6s\n' "$@"
}
row() {
  local name="$1" desktop="${1#*-}" file="$work/$1.txt"
  local qt="qt-$desktop"
  [ "$name" = "xlib" ] && qt="qt-plain"
  line "$name" "$(stat "$file" 1 0.5)" "$(stat "$file" 2 0.5)" "$(stat "$file" 4 0.5)" \
    "$(stat "$file" 4 0.9)" "$(stat "$file" 7 0.5)" "$(stat "$file" 5 0.5)" \
    "$(ratio "$(ready_med "$name")" "$(ready_med xlib)")" \
    "$(ratio "$(ready_p90 "$name")" "$(ready_p90 xlib)")" \
    "$(ratio "$(ready_med "$name")" "$(ready_med "$qt")")" \
    "$(ratio "$(ready_p90 "$name")" "$(ready_p90 "$qt")")" \
    "$(ratio "$(stat "$file" 7 0.5)" "$(stat "$work/$qt.txt" 7 0.5)")" \
    "$(ratio "$(stat "$file" 5 0.5)" "$(stat "$work/$qt.txt" 5 0.5)")"
}
goal() {
  local verdict
  verdict="$(awk -v a="$2" -v b="$3" -v g="$4" 'BEGIN { r = a / b; printf "%.2fx (%s)", r, (r <= g ? "met" : "not met") }')"
  echo "  $1: $verdict, goal at most ${4}x"
}

{
  echo "Start-up: exec to the top-level mapped, first painted and focused"
  echo "command: $command_line"
  echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores ($(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1)), $(uname -r)"
  echo "load average before: $load_before, after: $(cut -d' ' -f1-3 /proc/loadavg) (the machine is shared; rows are interleaved, so load hits them alike)"
  echo "Xvfb + openbox, $runs rounds after $warmup warm-up; every round runs each row once, in turn"
  echo "program: $program"
  [ -z "$before" ] || echo "before: $before"
  [ -n "$gtk_theme" ] && echo "GTK theme plugin: $gtk_theme" || echo "GTK theme plugin: not installed (gtk rows equal bus rows)"
  echo "bus and gtk rows: $accessibility"
  echo
  line "" "map" "paint" "ready" "ready" "cpu" "VmHWM" "ready" "ready" "ready" "ready" "cpu" "VmHWM"
  line "" "med ms" "med ms" "med ms" "p90 ms" "med ms" "med kB" "/xlib" "/xlib" "/qt" "/qt" "/qt" "/qt"
  line "" "" "" "" "" "" "" "med" "p90" "med" "p90" "med" "med"
  row xlib
  for desktop in plain bus gtk; do
    row "qt-$desktop"
    row "fokuro-$desktop"
    [ -z "$before" ] || row "before-$desktop"
  done
  echo
  echo "rows: xlib = raw Xlib window (xlib_floor.c); qt = QApplication, a QWidget and a focused"
  echo "QLineEdit (qt_floor.cpp); fokuro = the program; before = --before. Desktops: plain = no"
  echo "session bus; bus = a session bus (dbus-daemon --session, as dbus-run-session starts it);"
  echo "gtk = the bus and XDG_CURRENT_DESKTOP=GNOME. /qt columns: against the bare Qt window on"
  echo "the same desktop. cpu: processor time of the program from exec to its end (closing"
  echo "included), less disturbed by other work on the machine than the clock times."
  echo "goals (ready medians):"
  goal "fokuro / bare Qt, plain" "$(ready_med fokuro-plain)" "$(ready_med qt-plain)" 0.8
  goal "fokuro / bare Qt, bus" "$(ready_med fokuro-bus)" "$(ready_med qt-bus)" 0.8
  # The gtk desktop has the bus too: against the bus row only the theme differs.
  goal "fokuro gtk / fokuro bus" "$(ready_med fokuro-gtk)" "$(ready_med fokuro-bus)" 1.1
  goal "fokuro gtk / fokuro plain" "$(ready_med fokuro-gtk)" "$(ready_med fokuro-plain)" 1.1
  cpu_ratio() { ratio "$(stat "$work/$1.txt" 7 0.5)" "$(stat "$work/$2.txt" 7 0.5)"; }
  echo "  in processor time: fokuro / bare Qt plain $(cpu_ratio fokuro-plain qt-plain)x, bus $(cpu_ratio fokuro-bus qt-bus)x; fokuro gtk / bus $(cpu_ratio fokuro-gtk fokuro-bus)x, / plain $(cpu_ratio fokuro-gtk fokuro-plain)x"
  if [ -n "$before" ]; then
    echo "  fokuro / before: plain $(ratio "$(ready_med fokuro-plain)" "$(ready_med before-plain)")x, bus $(ratio "$(ready_med fokuro-bus)" "$(ready_med before-bus)")x, gtk $(ratio "$(ready_med fokuro-gtk)" "$(ready_med before-gtk)")x"
  fi
  echo "runs tried again: $failed"
} >"$work/report.txt"

if [ "$phases" -eq 1 ] && command -v strace >/dev/null 2>&1; then
  # One traced run: tracing slows every system call, so read shares, not absolute times.
  line="$(DBUS_SESSION_BUS_ADDRESS="$bus_address" probe -a strace -f -ttt -e trace=execve,openat,connect -o "$work/trace.txt" "$program")"
  t0="$(awk 'NR == 1 { print $2; exit }' "$work/trace.txt")"
  mark() {
    awk -v t0="$t0" -v re="$2" -v n="$1" \
      '$0 ~ re { printf "%.1f\t%s\n", ($2 - t0) * 1000, n; exit }' "$work/trace.txt"
  }
  {
    echo
    echo "one run on the bus desktop under strace (slower; ready at $(echo "$line" | cut -d' ' -f4) ms), first time each:"
    {
      mark "libQt6Core opened" "libQt6Core"
      mark "libQt6Widgets opened" "libQt6Widgets"
      mark "libGLX/libOpenGL opened" "libGLX|libOpenGL"
      mark "platform plugin folder read" "plugins/platforms"
      mark "xcb platform plugin opened" "libqxcb"
      mark "X server connected" "connect\\(.*X11-unix"
      mark "GLX integration plugin opened" "xcbglintegrations/"
      mark "fontconfig configuration read" "fonts\\.conf"
      mark "fontconfig cache read" "fontconfig/.*cache"
      mark "IPA Gothic font opened" "ipag"
    } | sort -n | awk -F'\t' '{ printf "  %-34s %8s ms\n", $2, $1 }'
    echo "  files opened: $(grep -c 'openat(' "$work/trace.txt"), of which shared libraries: $(grep 'openat(' "$work/trace.txt" | grep -v ENOENT | grep -c '\.so')"
  } >>"$work/report.txt"
fi

cat "$work/report.txt"
if [ -n "$out" ]; then
  cp "$work/report.txt" "$out"
fi
