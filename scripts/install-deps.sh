#!/bin/sh
# Installs the Debian 12 packages that building, running and testing Fokuro need.
# Packages already present are not asked for again; pass --update to refresh the lists first.
set -eu

packages="
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  fonts-ipafont-gothic
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  g++-mingw-w64-x86-64 googletest wine wine64 locales wixl msitools
  xvfb openbox xdotool xclip x11-utils xdg-utils libx11-dev libxdamage-dev time
  python3 python3-pytest python3-xlib python3-pyatspi at-spi2-core dbus dbus-bin dbus-daemon
  dbus-x11 python3-dbus python3-gi
  desktop-file-utils appstream appstream-compose dpkg-dev file jq lintian
  weston qt6-wayland
  libxcb1-dev libfontconfig-dev qt6-gtk-platformtheme libglib2.0-bin
"

if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1; then
  as_root="sudo"
else
  echo "install-deps: run as root or install sudo" >&2
  exit 1
fi

missing=""
for package in $packages; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done

if [ "${1:-}" = "--update" ] || [ -n "$missing" ]; then
  $as_root apt-get update -qq
fi
if [ -n "$missing" ]; then
  echo "install-deps: installing$missing"
  DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -qq --no-install-recommends $missing
fi

# The locales the fault tests run the program in (C and POSIX are always there; German writes
# a decimal comma), and the Japanese (code page 932) and English (1252) ones Wine takes its
# code page from.
wanted_locales="ja_JP.UTF-8 UTF-8
ja_JP.EUC-JP EUC-JP
en_US.UTF-8 UTF-8
de_DE.UTF-8 UTF-8"
generate=false
printf '%s\n' "$wanted_locales" | while IFS= read -r line; do
  grep -qxF "$line" /etc/locale.gen 2>/dev/null || echo "$line" | $as_root tee -a /etc/locale.gen >/dev/null
done
for name in ja_JP.utf8 ja_JP.eucjp en_US.utf8 de_DE.utf8; do
  locale -a 2>/dev/null | grep -qx "$name" || generate=true
done
if [ "$generate" = true ]; then
  echo "install-deps: generating locales"
  $as_root locale-gen >/dev/null
fi
