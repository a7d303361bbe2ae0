"""Under Wayland the compositor ties a window to its desktop entry by the app id the window
gives its toplevel; weston's protocol log shows the request as the compositor received it."""

import glob
import re

import pytest

from desktop_helpers import start_program, stop, wait_until


def wayland_plugin_present():
    return bool(glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so"))


def test_app_id_names_the_desktop_entry(program, wayland_compositor, desktop_id):
    assert wayland_plugin_present(), \
        "Qt's Wayland platform plugin is not installed (qt6-wayland, scripts/install-deps.sh)"
    environment, log = wayland_compositor
    process = start_program(program, dict(environment, QT_QPA_PLATFORM="wayland"))
    try:
        def app_ids():
            if process.poll() is not None:
                return ["<ended>"]
            return re.findall(r'xdg_toplevel@\d+\.set_app_id\("([^"]*)"\)',
                              log.read_text(errors="replace"))
        found = wait_until(app_ids, "an xdg_toplevel.set_app_id request in weston's log")
        assert process.poll() is None, process.stderr.read().decode(errors="replace")
        assert found == [desktop_id]
    finally:
        stop(process)
