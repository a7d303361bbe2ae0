"""An X server of the suite's own: Xvfb on a free display, openbox managing it, window
properties read through python3-xlib, input sent through XTEST (xdotool), the clipboard
through xclip."""

from __future__ import annotations

import os
import select
import shutil
import subprocess
from pathlib import Path

from Xlib import X, Xatom
from Xlib import display as xdisplay
from Xlib import error as xerror

from driver import STEP_TIMEOUT, wait_until

NEEDED_TOOLS = ("Xvfb", "openbox", "xdotool", "xclip")


def _display_candidates() -> list[str | None]:
    """E2E_DISPLAYS ("140-149") keeps the suite to a range of display numbers; without it Xvfb
    picks a free one."""
    chosen = os.environ.get("E2E_DISPLAYS")
    if not chosen:
        return [None]
    first, _, last = chosen.partition("-")
    return [f":{n}" for n in range(int(first), int(last or first) + 1)]


def missing_tools() -> list[str]:
    return [tool for tool in NEEDED_TOOLS if shutil.which(tool) is None]


class XServer:
    """Xvfb on a free display with openbox managing it, for one test session."""

    def __init__(self, work: Path):
        self.work = work
        self._processes: list[subprocess.Popen] = []
        number = None
        for candidate in _display_candidates():
            number = self._start_xvfb(candidate)
            if number is not None:
                break
        if number is None:
            self.stop()
            raise RuntimeError(f"Xvfb did not start: {self._log('xvfb.log')}")
        self.name = f":{number}"
        self.env = dict(os.environ, DISPLAY=self.name)
        self.display = wait_until(self._connect, f"a connection to {self.name}")
        self.root = self.display.screen().root

        # openbox reads and writes under HOME; it gets a home of its own.
        openbox_home = work / "openbox-home"
        openbox_home.mkdir()
        self._start(["openbox"], "openbox.log", env=dict(self.env, HOME=str(openbox_home)))
        wait_until(
            lambda: self.root_property("_NET_SUPPORTING_WM_CHECK") is not None,
            lambda: f"openbox to manage the display: {self._log('openbox.log')}",
        )

    def _start_xvfb(self, display: str | None) -> str | None:
        """The display number once Xvfb serves it, or None when it could not take it."""
        read_end, write_end = os.pipe()
        where = [display] if display else []
        xvfb = self._start(
            ["Xvfb", *where, "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
             "-nolisten", "tcp", "-noreset"],
            "xvfb.log",
            pass_fds=(write_end,),
        )
        os.close(write_end)
        # Read up to the line's end: Xvfb dies when the pipe closes before it has written all.
        answer = b""
        while not answer.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], STEP_TIMEOUT)
            chunk = os.read(read_end, 64) if ready else b""
            if not chunk:
                break
            answer += chunk
        os.close(read_end)
        if answer.endswith(b"\n"):
            return answer.decode().strip()
        xvfb.terminate()
        xvfb.wait()
        return None

    def _connect(self):
        try:
            return xdisplay.Display(self.name)
        except (OSError, xerror.DisplayError):
            return None

    def _start(self, command: list[str], log: str, **options) -> subprocess.Popen:
        with open(self.work / log, "wb") as out:
            process = subprocess.Popen(
                command, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT, **options
            )
        self._processes.append(process)
        return process

    def _log(self, log: str) -> str:
        path = self.work / log
        return path.read_text(errors="replace")[-500:] if path.exists() else ""

    def stop(self) -> None:
        for process in reversed(self._processes):
            if process.poll() is None:
                process.terminate()
                process.wait()

    # ------------------------------------------------------------- properties
    def atom(self, name: str) -> int:
        return self.display.intern_atom(name)

    def property_of(self, window, name: str, kind: int = X.AnyPropertyType):
        """The property's values, or None when it is not set or the window is gone."""
        try:
            reply = window.get_full_property(self.atom(name), kind)
        except xerror.XError:
            return None
        return None if reply is None else reply.value

    def root_property(self, name: str):
        return self.property_of(self.root, name)

    def window_name(self, window) -> str | None:
        value = self.property_of(window, "_NET_WM_NAME", self.atom("UTF8_STRING"))
        return None if value is None else bytes(value).decode("utf-8", "replace")

    def is_viewable(self, window) -> bool:
        try:
            return window.get_attributes().map_state == X.IsViewable
        except xerror.XError:
            return False

    def visible_window(self, pid: int, name: str):
        """The managed, viewable window of process pid with the given name, or None."""
        for window_id in self.root_property("_NET_CLIENT_LIST") or ():
            window = self.display.create_resource_object("window", window_id)
            pids = self.property_of(window, "_NET_WM_PID", Xatom.CARDINAL)
            if pids is not None and list(pids) == [pid] and self.window_name(window) == name:
                if self.is_viewable(window):
                    return window
        return None

    def active_window_id(self) -> int | None:
        value = self.root_property("_NET_ACTIVE_WINDOW")
        return int(value[0]) if value else None

    def has_input_focus(self, window) -> bool:
        """Whether keys go to window or to a window inside it."""
        focus = self.display.get_input_focus().focus
        try:
            while isinstance(focus, type(window)) and focus.id != self.root.id:
                if focus.id == window.id:
                    return True
                focus = focus.query_tree().parent
        except xerror.XError:
            pass
        return False

    def origin_of(self, window) -> tuple[int, int]:
        origin = self.root.translate_coords(window, 0, 0)
        return origin.x, origin.y

    def atom_names(self, window, name: str) -> list[str]:
        return [self.display.get_atom_name(a) for a in self.property_of(window, name) or ()]

    # ------------------------------------------------------------------ input
    def xdotool(self, *words: str) -> None:
        subprocess.run(["xdotool", *words], env=self.env, check=True,
                       stdout=subprocess.DEVNULL)

    # -------------------------------------------------------------- clipboard
    def clipboard(self) -> str | None:
        answer = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.env,
                                capture_output=True)
        return answer.stdout.decode("utf-8", "replace") if answer.returncode == 0 else None

    def put_in_clipboard(self, text: str) -> None:
        # xclip serves the text until someone else owns the clipboard; kept in the foreground
        # so that it is ours to end.
        server = subprocess.Popen(["xclip", "-selection", "clipboard", "-i", "-quiet"],
                                  env=self.env, stdin=subprocess.PIPE,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._processes.append(server)
        server.stdin.write(text.encode())
        server.stdin.close()
        wait_until(lambda: self.clipboard() == text, "our own text in the clipboard")
