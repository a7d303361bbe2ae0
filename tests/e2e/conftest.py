"""Fixtures of the user-level suite: one driver (its own display) per test session, and
copies of the program that every scenario leaves ended."""

from __future__ import annotations

import os
import tempfile
from pathlib import Path

import pytest

from driver import Driver


def _x11_driver(config, program: Path, work: Path) -> Driver:
    from linux_driver import LinuxDriver
    from x_server import missing_tools

    rects_tool = _path_option(config, "--rects-tool", "FOKURO_RECTS_TOOL")
    if missing := missing_tools():
        pytest.fail(f"not installed: {' '.join(missing)} (scripts/install-deps.sh)")
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        raise pytest.UsageError("AT-SPI needs a session bus: run under dbus-run-session")
    return LinuxDriver(program, rects_tool, work)


def _wine_driver(config, program: Path, work: Path) -> Driver:
    import wine_driver
    import x_server

    if missing := x_server.missing_tools() + wine_driver.missing_tools():
        pytest.fail(f"not installed: {' '.join(missing)} (scripts/install-deps.sh)")
    return wine_driver.WineDriver(
        program,
        probe=_path_option(config, "--probe", "FOKURO_PROBE"),
        help_recorder=_path_option(config, "--help-recorder", "FOKURO_HELP_RECORDER"),
        work=work,
        locale=config.getoption("--wine-locale"),
        code_page=config.getoption("--wine-code-page"),
        folder=config.getoption("--wine-folder"),
        font_replacement=config.getoption("--wine-font-replacement") == "yes",
    )


# A driver per platform the program runs on; each makes its own display and reads its own way.
DRIVERS = {"x11": _x11_driver, "wine": _wine_driver}


def pytest_addoption(parser):
    parser.addoption("--program", help="the program under test (or FOKURO_PROGRAM, which wins)")
    parser.addoption("--driver", choices=sorted(DRIVERS), default="x11")
    parser.addoption("--rects-tool",
                     help="x11: fokuro-e2e-rects, which prints the controls' places")
    parser.addoption("--probe", help="wine: fokuro-probe.exe, which reads the window")
    parser.addoption("--help-recorder", help="wine: fokuro-help-recorder.exe")
    parser.addoption("--wine-locale", default="ja_JP.UTF-8",
                     help="wine: the prefix's locale, which sets its code page")
    parser.addoption("--wine-code-page", type=int, default=932,
                     help="wine: the ANSI code page the locale must give")
    parser.addoption("--wine-folder", default="表示テスト",
                     help="wine: the folder under C:\\ the program runs from")
    parser.addoption("--wine-font-replacement", choices=("yes", "no"), default="yes",
                     help="wine: whether the prefix maps the template's face to an installed one")


def _path_option(config, option: str, environment: str) -> Path:
    value = os.environ.get(environment) or config.getoption(option)
    if not value:
        raise pytest.UsageError(f"give {option} or set {environment}")
    return Path(value).resolve()


@pytest.fixture(scope="session")
def driver(pytestconfig):
    program = _path_option(pytestconfig, "--program", "FOKURO_PROGRAM")
    if not program.is_file():
        raise pytest.UsageError(f"no program at {program}")
    with tempfile.TemporaryDirectory(prefix="fokuro-e2e-") as work:
        made = DRIVERS[pytestconfig.getoption("--driver")](pytestconfig, program, Path(work))
        try:
            yield made
        finally:
            made.stop()


class Starter:
    """Starts copies for one scenario and ends whatever is left of them afterwards."""

    def __init__(self, driver: Driver):
        self.driver = driver
        self._programs = []

    def __call__(self, *args, **options):
        program = self.driver.start(*args, **options)
        self._programs.append(program)
        return program

    def end_all(self):
        for program in self._programs:
            program.end()


@pytest.fixture
def start(driver):
    starter = Starter(driver)
    try:
        yield starter
    finally:
        starter.end_all()
