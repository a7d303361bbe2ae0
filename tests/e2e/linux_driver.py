"""The program on an X server of its own: real input through XTEST, window properties through
python3-xlib, and every control read through AT-SPI, so reading never moves the focus or the
selection. Needs a D-Bus session of its own for AT-SPI: run under dbus-run-session."""

from __future__ import annotations

import json
import subprocess
import sys
from pathlib import Path
from typing import Sequence

import at_spi
from driver import (Accessible, Capability, Driver, HelpOpener, MessageBox, ProcessLifetime,
                    Program, launch, wait_until)
from x_server import XServer
from x_window import XWindowMixin

TITLE = "Fokuro（デジタル一眼レフなら何ミリ？）"


class LinuxMessageBox(MessageBox):
    def __init__(self, server: XServer, pid: int, caption: str):
        self._server = server
        self.caption = caption
        self._window = wait_until(
            lambda: server.visible_window(pid, caption),
            f"a message box captioned {caption!r}",
        )
        accessible = wait_until(lambda: at_spi.top_level(pid, caption),
                                f"the message box {caption!r} through AT-SPI")
        pyatspi = at_spi.atspi()
        labels = []
        pending = [accessible]
        while pending:
            current = pending.pop(0)
            if current.getRole() == pyatspi.ROLE_LABEL and current.name:
                labels.append(current.name)
            pending.extend(at_spi.children(current))
        self.text = "\n".join(labels)

    def is_active(self) -> bool:
        return self._server.active_window_id() == self._window.id

    def press(self, *keys: str) -> None:
        self._server.xdotool("key", *keys)

    def is_gone(self) -> bool:
        return not self._server.is_viewable(self._window)


class LinuxProgram(ProcessLifetime, XWindowMixin, Program):
    def __init__(self, driver: "LinuxDriver", process: subprocess.Popen, log: Path,
                 opener_log: Path | None):
        self._driver = driver
        self._server = driver.server
        self._process = process
        self._log = log
        self._opener_log = opener_log
        self.pid = process.pid
        self._window = wait_until(self._window_or_failure, "the program's window to appear")
        self.wait_until_active()
        self._accessible_window = wait_until(
            lambda: at_spi.top_level(self.pid, TITLE), "the window through AT-SPI")
        self._controls = wait_until(self._map_controls, self._unmapped_controls)

    def _window_or_failure(self):
        if self._process.poll() is not None:
            raise AssertionError(
                f"the program ended with {self._process.returncode} before showing its "
                f"window: {self._log.read_text(errors='replace')[-500:]}")
        return self._server.visible_window(self.pid, TITLE)

    # The AT-SPI object of every numbered control, told apart by where it lies: its top-left
    # corner against the rectangles the window description gives.
    def _map_controls(self) -> dict[int, object] | None:
        pyatspi = at_spi.atspi()
        self._accessible_window.clear_cache()
        window_box = self._accessible_window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        corners = {}
        for child in at_spi.children(self._accessible_window):
            box = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            corners.setdefault((box.x - window_box.x, box.y - window_box.y), []).append(child)
        found = {}
        for number, (left, top, _, _) in self._driver.rects.items():
            candidates = corners.get((left, top), [])
            if len(candidates) != 1:
                return None
            found[number] = candidates[0]
        return found

    def _unmapped_controls(self) -> str:
        return (f"every control through AT-SPI at its place; window children: "
                f"{[(c.getRoleName(), c.name) for c in at_spi.children(self._accessible_window)]}")

    def _accessible(self, control: int):
        accessible = self._controls[control]
        accessible.clear_cache()
        return accessible

    # ------------------------------------------------------------------ input
    def click(self, control: int) -> None:
        left, top, right, bottom = self._driver.rects[control]
        self._server.xdotool("mousemove", "--window", str(self._window.id),
                             str((left + right) // 2), str((top + bottom) // 2), "click", "1")

    # --------------------------------------------------------------- reading
    def text(self, control: int) -> str:
        return self._accessible(control).queryText().getText(0, -1)

    def is_checked(self, control: int) -> bool:
        return self._accessible(control).getState().contains(at_spi.atspi().STATE_CHECKED)

    def focused_control(self) -> int | None:
        focused = at_spi.atspi().STATE_FOCUSED
        for number in self._controls:
            if self._accessible(number).getState().contains(focused):
                return number
        return None

    def screen_reader_window(self) -> Accessible:
        return at_spi.as_seen(self._accessible_window)

    def screen_reader_control(self, control: int) -> Accessible:
        return at_spi.as_seen(self._controls[control])

    def message_box(self, caption: str) -> MessageBox:
        return LinuxMessageBox(self._server, self.pid, caption)

    def _opener_calls(self) -> list[list[str]]:
        assert self._opener_log is not None, "started without a recording opener"
        if not self._opener_log.exists():
            return []
        return [json.loads(line) for line in self._opener_log.read_text().splitlines()]

    # One opener takes both: web addresses and help files.
    def help_requests(self) -> list[list[str]]:
        return [call for call in self._opener_calls() if not is_web_address(call)]

    def opened_addresses(self) -> list[str]:
        return [call[0] for call in self._opener_calls() if is_web_address(call)]



def is_web_address(call: list[str]) -> bool:
    return len(call) == 1 and call[0].startswith(("http://", "https://"))


RECORDING_OPENER = """#!{python}
import json, sys
with open({log!r}, "a") as log:
    log.write(json.dumps(sys.argv[1:]) + "\\n")
"""


class LinuxDriver(Driver):
    capabilities = frozenset({Capability.SCREEN_READER, Capability.FRAME_FOLLOWS_WINDOW_STYLE,
                              Capability.ARROWS_STAY_ON_PUSH_BUTTONS})

    def __init__(self, program: Path, rects_tool: Path, work: Path):
        self.program = program
        self.work = work
        self._own_accessibility_bus()
        self.server = XServer(work)
        # The environment of every copy: the program must reach our display whatever the test
        # runner chose for Qt, and must talk to screen readers.
        self._env = dict(self.server.env, LC_ALL="C.UTF-8", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                         XDG_RUNTIME_DIR=str(self._private_dir("runtime")))
        self._env.pop("QT_QPA_PLATFORM", None)
        self._started = 0
        rects = subprocess.run([str(rects_tool)], env=self._env, capture_output=True, text=True,
                               check=True).stdout
        self.rects: dict[int, tuple[int, int, int, int]] = {}
        for line in rects.splitlines():
            words = line.split()
            if words[0] == "client":
                self._client_size = (int(words[1]), int(words[2]))
            else:
                self.rects[int(words[0])] = tuple(int(w) for w in words[1:5])

    def _own_accessibility_bus(self) -> None:
        """The session bus starts the accessibility bus's launcher on first use, and the
        launcher puts the bus's socket under XDG_RUNTIME_DIR, else under ~/.cache/at-spi/: one
        path for every session of the user. A launcher started by any other session on the
        machine then takes the socket over, and every copy started afterwards registers with
        that session's registry, where this one never sees it. Before anything here asks for
        the bus, our session's launcher gets a runtime folder of its own."""
        runtime = self._private_dir("session-runtime")
        subprocess.run(["dbus-update-activation-environment", f"XDG_RUNTIME_DIR={runtime}"],
                       check=True, stdout=subprocess.DEVNULL)

    def _private_dir(self, name: str) -> Path:
        path = self.work / name
        path.mkdir(mode=0o700)
        return path

    def layout_client_size(self) -> tuple[int, int]:
        return self._client_size

    def start(self, args: Sequence[str] = (), help_opener: HelpOpener = HelpOpener.SYSTEM,
              fresh_home: Path | None = None) -> LinuxProgram:
        self._started += 1
        copy = self.work / f"copy-{self._started}"
        copy.mkdir()
        env = dict(self._env)
        opener_log = None
        if help_opener is HelpOpener.RECORDING:
            opener_log = copy / "opener.log"
            bin_dir = copy / "bin"
            bin_dir.mkdir()
            opener = bin_dir / "xdg-open"
            opener.write_text(RECORDING_OPENER.format(python=sys.executable, log=str(opener_log)))
            opener.chmod(0o755)
            env["PATH"] = f"{bin_dir}:{env.get('PATH', '')}"
        elif help_opener is HelpOpener.MISSING:
            empty_bin = copy / "empty-bin"
            empty_bin.mkdir()
            env["PATH"] = str(empty_bin)
        if fresh_home is not None:
            for name in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"):
                env.pop(name, None)
            home, runtime = fresh_home / "home", fresh_home / "runtime"
            home.mkdir()
            runtime.mkdir(mode=0o700)
            env.update(HOME=str(home), XDG_RUNTIME_DIR=str(runtime))
        log = copy / "program.log"
        return launch([str(self.program), *args], log, env,
                      lambda process: LinuxProgram(self, process, log, opener_log))

    def stop(self) -> None:
        self.server.stop()

    def user_writes(self, fresh_home: Path) -> list[str]:
        return sorted(str(p) for p in fresh_home.glob("*/**/*"))
