"""The desktop's colours on the real window, read back as its pixels: KDE's scheme, GTK's
dark theme, the settings portal (a stand-in on a session bus of the test's own), high
contrast, and changes that reach the open window while it keeps what the user typed."""
import os
import subprocess
import time
from pathlib import Path

import pytest
from Xlib import X, display as xdisplay

from conftest import CONVERT, TELE, WIDE, WIDE_RESULT, wait_until

PORTAL = Path(__file__).with_name("portal_stand_in.py")
BREEZE_WINDOW = (49, 54, 59)
ADWAITA_DARK = (0x35, 0x35, 0x35)
BLACK, WHITE = (0, 0, 0), (255, 255, 255)
# The classic look's own face, where the desktop asks for nothing.
CLASSIC = (212, 208, 200)

BREEZE_DARK = """[General]
ColorScheme=BreezeDark
[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=252,252,252
[Colors:View]
BackgroundNormal=35,38,41
ForegroundNormal=239,240,241
[Colors:Window]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
"""

YELLOW_ON_BLACK = """[General]
ColorScheme=HighContrastYellow
[Colors:Window]
BackgroundNormal=0,0,0
ForegroundNormal=255,255,0
[Colors:Button]
BackgroundNormal=0,0,0
ForegroundNormal=255,255,0
[Colors:View]
BackgroundNormal=0,0,0
ForegroundNormal=255,255,0
[Colors:Selection]
BackgroundNormal=255,255,0
ForegroundNormal=0,0,0
"""


def luminance(rgb):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(first, second):
    a, b = sorted((luminance(first), luminance(second)))
    return (b + 0.05) / (a + 0.05)


class Screen:
    """The window's pixels as the X server shows them."""

    def __init__(self, desktop):
        self.connection = xdisplay.Display(desktop.display)
        self.window = self.connection.create_resource_object("window", int(desktop.window))

    def pixels(self, left, top, right, bottom):
        image = self.window.get_image(left, top, right - left, bottom - top, X.ZPixmap,
                                      0xFFFFFFFF)
        data = image.data
        return [(data[i + 2], data[i + 1], data[i]) for i in range(0, len(data), 4)]

    def face(self):
        return self.pixels(2, 2, 3, 3)[0]

    def close(self):
        self.connection.close()


def most_common(pixels):
    return max(set(pixels), key=pixels.count)


def text_contrast(screen, rect):
    """Text against its background inside a control: the pixel that stands out most."""
    inside = screen.pixels(rect[0] + 3, rect[1] + 3, rect[2] - 3, rect[3] - 3)
    background = most_common(inside)
    return max(contrast(pixel, background) for pixel in inside)


def edge_contrast(screen, rect, face):
    """The strongest line of a control's bevel (its outer two pixels) against the face."""
    left, top, right, bottom = rect
    edges = (screen.pixels(left, top, right, top + 2) + screen.pixels(left, bottom - 2, right, bottom)
             + screen.pixels(left, top, left + 2, bottom)
             + screen.pixels(right - 2, top, right, bottom))
    return max(contrast(pixel, face) for pixel in edges)


@pytest.fixture
def session_bus():
    daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                              stdout=subprocess.PIPE, text=True)
    address = daemon.stdout.readline().strip()
    yield address
    daemon.kill()
    daemon.wait()


@pytest.fixture
def portal(session_bus):
    started = []

    def start(color_scheme=0, contrast_setting=0):
        process = subprocess.Popen(
            ["/usr/bin/python3", str(PORTAL), str(color_scheme), str(contrast_setting)],
            env={**os.environ, "DBUS_SESSION_BUS_ADDRESS": session_bus},
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        started.append(process)
        assert process.stdout.readline().strip() == "ready"
        return process

    yield start
    for process in started:
        process.kill()
        process.wait()


def config_folder(tmp_path, kdeglobals=None, gtk_settings=None):
    folder = tmp_path / "config"
    folder.mkdir(exist_ok=True)
    if kdeglobals is not None:
        (folder / "kdeglobals").write_text(kdeglobals)
    if gtk_settings is not None:
        (folder / "gtk-3.0").mkdir()
        (folder / "gtk-3.0" / "settings.ini").write_text(gtk_settings)
    return folder



# name: (kdeglobals, settings.ini, environment, portal (scheme, contrast) or None,
#        face, least text contrast, least bevel contrast)
LOOKS = {
    "kde_breeze_dark": (BREEZE_DARK, None, {"XDG_CURRENT_DESKTOP": "KDE"}, None,
                        BREEZE_WINDOW, 4.5, 3),
    "kde_high_contrast": (YELLOW_ON_BLACK, None, {"XDG_CURRENT_DESKTOP": "KDE"}, None,
                          BLACK, 7, 7),
    "gtk_theme_dark": (None, None, {"GTK_THEME": "Adwaita:dark"}, None, ADWAITA_DARK, 4.5, 3),
    "gtk_settings_prefer_dark": (None, "[Settings]\ngtk-application-prefer-dark-theme=1\n",
                                 {"XDG_CURRENT_DESKTOP": "GNOME"}, None, ADWAITA_DARK, 4.5, 3),
    "portal_high_contrast": (None, None, {"XDG_CURRENT_DESKTOP": "GNOME"}, (0, 1), WHITE, 7, 7),
    "portal_dark": (None, None, {"XDG_CURRENT_DESKTOP": "GNOME"}, (1, 0), ADWAITA_DARK, 4.5, 3),
}


@pytest.mark.parametrize("look", LOOKS.values(), ids=LOOKS.keys())
def test_the_window_takes_the_desktops_colours_and_stays_readable(
        desktop, tmp_path, portal, session_bus, look):
    kdeglobals, gtk_settings, env, portal_values, face, least_text, least_bevel = look
    config = config_folder(tmp_path, kdeglobals, gtk_settings)
    if portal_values is not None:
        portal(*portal_values)
        env = {**env, "DBUS_SESSION_BUS_ADDRESS": session_bus}
    desktop.start(env={"XDG_CONFIG_HOME": str(config), **env})
    screen = Screen(desktop)
    try:
        assert wait_until(lambda: screen.face() == face, timeout=3), screen.face()
        assert desktop.typical_request() == "44.8"
        desktop.click(WIDE)
        rects = desktop.rects
        # Labels of the radio, the buttons, the typed text and the result on the face.
        for control in (1007, CONVERT, 2009, 2010, 2011, WIDE, WIDE_RESULT):
            assert text_contrast(screen, rects[control]) >= least_text, control
        for control in (CONVERT, WIDE, WIDE_RESULT):
            assert edge_contrast(screen, rects[control], face) >= least_bevel, control
        # The crop group's etched frame, left of the first radio button.
        left, top, _, bottom = rects[1001]
        frame = screen.pixels(0, (top + bottom) // 2, left, (top + bottom) // 2 + 1)
        assert max(contrast(pixel, face) for pixel in frame) >= least_bevel
    finally:
        screen.close()


def test_without_desktop_colours_the_window_is_the_classic_light_one(desktop, tmp_path):
    # The same program with a KDE scheme file on another desktop, and with nothing at all.
    config = config_folder(tmp_path, BREEZE_DARK)
    desktop.start(env={"XDG_CONFIG_HOME": str(config), "XDG_CURRENT_DESKTOP": "GNOME"})
    screen = Screen(desktop)
    try:
        face = screen.face()
    finally:
        screen.close()
    assert face == CLASSIC


def keep_typing_state(desktop):
    """Types a conversion and leaves "55" selected in the tele input."""
    assert desktop.typical_request() == "44.8"
    desktop.click(TELE)
    desktop.key("ctrl+a", "BackSpace", "1", "5", "5", "shift+Left", "shift+Left")


def assert_typing_state_kept(desktop):
    desktop.set_clipboard("sentinel")
    desktop.key("ctrl+c")
    assert wait_until(lambda: desktop.clipboard() == "55"), desktop.clipboard()
    assert desktop.field_text(WIDE) == "28"
    assert desktop.field_text(WIDE_RESULT) == "44.8"
    assert desktop.field_text(TELE) == "155"


def seconds_until(condition):
    began = time.monotonic()
    assert wait_until(condition, timeout=5)
    return time.monotonic() - began


def test_a_change_of_the_portals_settings_reaches_the_open_window(
        desktop, tmp_path, portal, session_bus):
    settings = portal(0, 0)
    desktop.start(env={"XDG_CONFIG_HOME": str(config_folder(tmp_path)),
                       "XDG_CURRENT_DESKTOP": "GNOME", "DBUS_SESSION_BUS_ADDRESS": session_bus})
    screen = Screen(desktop)
    try:
        assert screen.face() == CLASSIC
        keep_typing_state(desktop)
        for line, face in (("color-scheme 1", ADWAITA_DARK), ("contrast 1", BLACK),
                           ("color-scheme 0", WHITE), ("contrast 0", CLASSIC)):
            settings.stdin.write(line + "\n")
            settings.stdin.flush()
            assert seconds_until(lambda: screen.face() == face) <= 1.0, (line, screen.face())
        assert_typing_state_kept(desktop)
    finally:
        screen.close()


def test_a_change_of_the_kde_scheme_reaches_the_open_window(desktop, tmp_path):
    config = config_folder(tmp_path)
    desktop.start(env={"XDG_CONFIG_HOME": str(config), "XDG_CURRENT_DESKTOP": "KDE"})
    screen = Screen(desktop)
    try:
        assert screen.face() == CLASSIC
        keep_typing_state(desktop)
        # As KDE saves it: a new file put in the old one's place.
        written = config / "kdeglobals.new"
        written.write_text(BREEZE_DARK)
        written.rename(config / "kdeglobals")
        assert seconds_until(lambda: screen.face() == BREEZE_WINDOW) <= 1.0, screen.face()
        assert_typing_state_kept(desktop)
    finally:
        screen.close()
