#!/usr/bin/env bash
# joins-accessibility-bus.sh PROGRAM: run inside a session bus (dbus-run-session). Starts the
# accessibility bus as a desktop does, with accessibility switched on, starts PROGRAM and
# exits 0 when PROGRAM has joined the accessibility bus within 10 s (where screen readers
# find it), 1 when not, 77 when the accessibility bus cannot be started.
set -u
program="$1"
launcher=/usr/libexec/at-spi-bus-launcher
command -v gdbus >/dev/null 2>&1 || exit 77
[ -x "$launcher" ] || exit 77
"$launcher" --launch-immediately >/dev/null 2>&1 &
launcher_pid=$!
program_pid=""
finish() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null
  kill "$launcher_pid" 2>/dev/null
  wait 2>/dev/null
}
trap finish EXIT

bus_call() {
  gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus "$@" 2>/dev/null
}
address=""
for _ in $(seq 50); do
  address="$(bus_call --method org.a11y.Bus.GetAddress | sed -n "s/^('\(.*\)',)$/\1/p")"
  [ -n "$address" ] && break
  sleep 0.1
done
[ -n "$address" ] || exit 77
bus_call --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' \
  >/dev/null

"$program" >/dev/null 2>&1 &
program_pid=$!
on_bus() {
  gdbus call --address "$address" --dest org.freedesktop.DBus \
    --object-path /org/freedesktop/DBus "$@" 2>/dev/null
}
for _ in $(seq 100); do
  for name in $(on_bus --method org.freedesktop.DBus.ListNames | grep -o "':[0-9.]*'" |
    tr -d "'"); do
    pid="$(on_bus --method org.freedesktop.DBus.GetConnectionUnixProcessID "$name" |
      sed -n 's/.*uint32 \([0-9]*\).*/\1/p')"
    [ "$pid" = "$program_pid" ] && exit 0
  done
  sleep 0.1
done
exit 1
