"""The session around the program: no home, no runtime folder, no bus, the display gone,
no Japanese font, any locale."""
import os
import signal
import subprocess
import time
from pathlib import Path

import pytest

from conftest import (AUTHOR_WEB, HELP_FAILED, TITLE, FakeOpener, wait_until)


def snapshot(*roots):
    """Every path under the roots with its kind, size and modification time."""
    seen = {}
    for root in roots:
        root = Path(root)
        if not root.exists():
            seen[str(root)] = "absent"
            continue
        for path in [root, *root.rglob("*")]:
            info = path.lstat()
            seen[str(path)] = (info.st_mode, info.st_size, info.st_mtime_ns)
    return seen


def bus_daemons_on(display):
    """Bus daemons started for this display (D-Bus autolaunch)."""
    found = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            command = (entry / "cmdline").read_bytes()
            environment = (entry / "environ").read_bytes().split(b"\0")
        except OSError:
            continue
        if b"dbus-daemon" in command or b"dbus-launch" in command:
            if f"DISPLAY={display}".encode() in environment:
                found.append(int(entry.name))
    return found


def test_the_bus_watch_sees_a_bus_started_for_the_display(desktop, tmp_path):
    """The control of the watch below: any D-Bus client of this session without an address
    or runtime folder autolaunches a bus for the display, and the watch must see it."""
    home = tmp_path / "user-home"
    home.mkdir()
    environment = {key: value for key, value in desktop.env.items()
                   if key not in ("XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS")}
    environment.update(HOME=str(home), PATH="/usr/bin:/bin")
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                    "/org/freedesktop/DBus", "org.freedesktop.DBus.GetId"],
                   env=environment, capture_output=True, timeout=10)
    started = bus_daemons_on(desktop.display)
    for pid in started:
        os.kill(pid, signal.SIGKILL)
    # Gone before the display's number is free for the next case's X server.
    assert wait_until(lambda: bus_daemons_on(desktop.display) == [])
    assert started, "dbus-send autolaunched no bus the watch can see (dbus-x11 installed?)"


@pytest.mark.parametrize("home", ["missing", "read_only", "empty"])
def test_without_a_runtime_folder_or_bus_nothing_is_created_anywhere(desktop, tmp_path, home):
    home_path = tmp_path / "user-home"
    if home != "missing":
        home_path.mkdir()
    if home == "read_only":
        home_path.chmod(0o555)
    temporary = tmp_path / "tmp"
    temporary.mkdir()
    cwd = tmp_path / "cwd"
    cwd.mkdir()
    opener = FakeOpener(tmp_path / "opener", "answers")
    watched = (home_path, temporary, cwd)
    before = snapshot(*watched)
    desktop.start(env={"HOME": str(home_path), "TMPDIR": str(temporary),
                       "PATH": f"{opener.folder}:/usr/bin:/bin"},
                  unset=("XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS", "XDG_CONFIG_HOME",
                         "XDG_CACHE_HOME", "XDG_DATA_HOME"),
                  cwd=cwd)
    assert desktop.typical_request() == "44.8"
    desktop.click(AUTHOR_WEB)
    desktop.key("F1")
    assert wait_until(lambda: len(opener.calls()) == 2)
    desktop.key("Escape")
    assert desktop.wait_for_exit() == 0
    time.sleep(0.3)
    assert bus_daemons_on(desktop.display) == []
    assert snapshot(*watched) == before
    if home == "read_only":
        home_path.chmod(0o755)


def test_a_lost_display_ends_the_program_at_once_with_a_failure_and_writes_nothing(
        desktop, tmp_path):
    cwd = tmp_path / "cwd"
    cwd.mkdir()
    home = tmp_path / "home"
    desktop.start(cwd=cwd)
    assert desktop.typical_request() == "44.8"
    before = snapshot(cwd, home)
    desktop.xvfb.kill()
    desktop.xvfb.wait()
    lost_at = time.monotonic()
    status = desktop.wait_for_exit(timeout=5)
    ended_after = time.monotonic() - lost_at
    assert status is not None, "the program runs on without its display"
    assert ended_after < 1.0
    # Ended by itself with a failure status: no signal, so no core dump.
    assert status > 0, f"status {status}"
    assert snapshot(cwd, home) == before


FONTS_WITHOUT_JAPANESE = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>{cache}</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d/45-latin.conf</include>
  <include ignore_missing="yes">/etc/fonts/conf.d/60-latin.conf</include>
  <include ignore_missing="yes">/etc/fonts/conf.d/49-sansserif.conf</include>
</fontconfig>
"""


def test_without_a_japanese_font_the_window_lays_out_by_the_font_it_gets(desktop, tmp_path):
    fonts = tmp_path / "fonts.conf"
    fonts.write_text(FONTS_WITHOUT_JAPANESE.format(cache=tmp_path / "font-cache"))
    no_japanese = {"FONTCONFIG_FILE": str(fonts)}
    listed = subprocess.run(["fc-list", ":lang=ja", "family"], env={**os.environ, **no_japanese},
                            capture_output=True, text=True).stdout
    assert listed.strip() == "", f"the font setting still offers {listed}"
    rects = desktop.control_rects(no_japanese)
    assert rects["client"] != desktop.control_rects()["client"], \
        "the fallback font lays out as the Japanese one: nothing was taken away"
    desktop.start(env=no_japanese)
    name = desktop.tool("xprop", "-id", desktop.window, "-notype", "_NET_WM_NAME")
    assert name.strip() == f'_NET_WM_NAME = "{TITLE}"'
    client = desktop.client_geometry()
    assert (client["width"], client["height"]) == rects["client"]
    assert desktop.typical_request(rects=rects) == "44.8"


# German writes a decimal comma: the results must keep their full stop.
LOCALES = ["C", "POSIX", "ja_JP.UTF-8", "ja_JP.eucJP", "en_US.UTF-8", "de_DE.UTF-8"]


def installed_locales():
    names = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    return {n.lower().replace("-", "") for n in names}


@pytest.mark.parametrize("locale", LOCALES)
def test_every_locale_shows_the_same_texts_and_results(desktop, tmp_path, locale):
    wanted = locale.lower().replace("-", "")
    assert locale in ("C", "POSIX") or wanted in installed_locales(), \
        f"{locale} is not generated (scripts/install-deps.sh)"
    empty = tmp_path / "empty-bin"
    empty.mkdir()
    desktop.start(env={"LC_ALL": locale, "LANG": locale, "PATH": str(empty)})
    # The title as the window manager reads it, from the new property and from the old.
    for title_property in ("_NET_WM_NAME", "WM_NAME"):
        name = desktop.tool("xprop", "-id", desktop.window, "-notype", title_property)
        assert name.strip() == f'{title_property} = "{TITLE}"'
    assert desktop.typical_request() == "44.8"
    desktop.click(3011)
    desktop.key("ctrl+a", "BackSpace", "1", "0", "5")
    desktop.click(1001)
    desktop.click(2008)
    assert desktop.field_text(4017) == "105."
    # A text of the program's own in a box: help cannot start without an opener.
    desktop.key("F1")
    box = desktop.wait_for_window("fokuro")
    assert box
    assert wait_until(lambda: desktop.active_window() == box)
    desktop.set_clipboard("sentinel")
    desktop.key("ctrl+c")
    assert wait_until(lambda: HELP_FAILED in (desktop.clipboard() or ""))
    desktop.key("Return")
    assert wait_until(lambda: desktop.active_window() == desktop.window)
    desktop.key("Escape")
    assert desktop.wait_for_exit() == 0
