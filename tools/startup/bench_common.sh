# shellcheck shell=bash
# shellcheck disable=SC2034,SC2154 # shares variables with the script that sources it
# Sourced by the start-up benchmarks: an X display of their own with openbox on it, and the
# figures of their reports. Expects $work (the benchmark's folder) and $bench (its name, for
# messages).

# Starts Xvfb and openbox and exports DISPLAY; sets xvfb_pid and wm_pid for the caller's
# cleanup. A display of our own, so that a concurrent Xvfb of the tests is not disturbed.
start_display() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
  done
  [ -s "$work/display" ] || { echo "$bench: Xvfb did not start" >&2; exit 1; }
  DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
  export DISPLAY
  for _ in $(seq 400); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.05
  done
  mkdir "$work/home"
  HOME="$work/home" openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 400); do
    if [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *"window id"* ]]; then
      return 0
    fi
    sleep 0.05
  done
  echo "$bench: openbox did not start: $(tail -n 3 "$work/openbox.log")" >&2
  exit 1
}

# stat FILE COLUMN QUANTILE: the nearest-rank quantile of one column of a row's runs.
stat() {
  cut -d' ' -f"$2" "$1" | sort -n | awk -v q="$3" '{ v[NR] = $1 }
    END { r = int(q * NR); if (r < q * NR) r++; if (r < 1) r = 1; print v[r] }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
