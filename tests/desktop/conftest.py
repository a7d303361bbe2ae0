"""Fixtures for the desktop-identity tests: the program and its desktop entry, an X server
and a Wayland compositor of the test's own."""

import configparser
import os
import subprocess
import tempfile
from pathlib import Path

import pytest

from desktop_helpers import require_tool, stop, wait_until


def _path_from_environment(variable):
    value = os.environ.get(variable)
    if not value:
        pytest.fail(f"{variable} is not set (CTest sets it; see tests/desktop/CMakeLists.txt)")
    path = Path(value)
    if not path.exists():
        pytest.fail(f"{variable}={value} does not exist")
    return path


@pytest.fixture
def program():
    return _path_from_environment("FOKURO_PROGRAM")


@pytest.fixture
def desktop_entry_path():
    return _path_from_environment("FOKURO_DESKTOP_ENTRY")


@pytest.fixture
def icon_theme_dir():
    return _path_from_environment("FOKURO_ICON_THEME_DIR")


@pytest.fixture
def desktop_entry(desktop_entry_path):
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str  # keys are case-sensitive
    parser.read(desktop_entry_path, encoding="utf-8")
    return parser["Desktop Entry"]


@pytest.fixture
def desktop_id(desktop_entry_path):
    name = desktop_entry_path.name
    assert name.endswith(".desktop"), name
    return name[: -len(".desktop")]


@pytest.fixture
def runtime_dir():
    with tempfile.TemporaryDirectory(prefix="fokuro-desktop-") as path:
        os.chmod(path, 0o700)
        yield Path(path)


@pytest.fixture
def x_display():
    """A private Xvfb; yields its display name (":N")."""
    xvfb = require_tool("Xvfb")
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        [xvfb, "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        with os.fdopen(read_end) as displayfd:
            number = displayfd.readline().strip()
        if not number:
            pytest.fail("Xvfb did not report its display")
        yield f":{number}"
    finally:
        stop(server)


@pytest.fixture
def wayland_compositor(runtime_dir):
    """A headless weston logging the protocol; yields (environment, log path)."""
    weston = require_tool("weston")
    log = runtime_dir / "weston.log"
    environment = dict(os.environ, XDG_RUNTIME_DIR=str(runtime_dir))
    environment.pop("DISPLAY", None)
    socket = "fokuro-wayland"
    server = subprocess.Popen(
        [weston, "--backend=headless-backend.so", f"--socket={socket}", "--idle-time=0",
         f"--log={log}", "--logger-scopes=log,proto"],
        env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_until(lambda: (runtime_dir / socket).exists() or server.poll() is not None,
                   "weston's socket")
        if server.poll() is not None:
            pytest.fail(f"weston ended at start with status {server.returncode}: "
                        f"{log.read_text(errors='replace') if log.exists() else ''}")
        yield dict(environment, WAYLAND_DISPLAY=socket), log
    finally:
        stop(server)
