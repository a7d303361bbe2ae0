"""The program on an X server of its own: Xvfb and openbox, real input through XTEST
(xdotool), window properties through python3-xlib, and every control read through AT-SPI,
so reading never moves the focus or the selection.

Needs a D-Bus session of its own for AT-SPI: run under dbus-run-session."""

from __future__ import annotations

import json
import os
import secrets
import select
import shutil
import signal
import subprocess
import sys
from pathlib import Path
from typing import Sequence

from Xlib import X, Xatom
from Xlib import display as xdisplay
from Xlib import error as xerror

from driver import (
    Accessible,
    Driver,
    FrameFacts,
    HelpOpener,
    MessageBox,
    Program,
    STEP_TIMEOUT,
    wait_until,
)

TITLE = "Fokuro（デジタル一眼レフなら何ミリ？）"
NEEDED_TOOLS = ("Xvfb", "openbox", "xdotool", "xclip")

# _MOTIF_WM_HINTS: flags say which fields count; functions and decorations.
MWM_HINTS_FUNCTIONS, MWM_HINTS_DECORATIONS = 0x1, 0x2
MWM_FUNC_ALL, MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 0x1, 0x8, 0x10, 0x20
MWM_DECOR_ALL, MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x1, 0x20, 0x40
# WM_NORMAL_HINTS flags.
P_MIN_SIZE, P_MAX_SIZE = 0x10, 0x20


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
        # xclip stays behind to serve the text until someone else owns the clipboard.
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], env=self.env,
                       input=text.encode(), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
        wait_until(lambda: self.clipboard() == text, "our own text in the clipboard")


def _atspi():
    import pyatspi  # needs DISPLAY and the session bus, so imported once both are set

    return pyatspi


def _children(accessible) -> list:
    children = []
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            children.append(child)
    return children


def _atspi_application(pid: int):
    desktop = _atspi().Registry.getDesktop(0)
    for application in _children(desktop):
        try:
            if application.get_process_id() == pid:
                return application
        except Exception:  # an application that left while we looked
            continue
    return None


def _atspi_top_level(pid: int, name: str):
    application = _atspi_application(pid)
    if application is None:
        return None
    application.clear_cache()
    for top in _children(application):
        if top.name == name:
            return top
    return None


def _as_seen(accessible) -> Accessible:
    accessible.clear_cache()
    return Accessible(accessible.getRoleName(), accessible.name, accessible.description)


class LinuxMessageBox(MessageBox):
    def __init__(self, server: XServer, pid: int, caption: str):
        self._server = server
        self.caption = caption
        self._window = wait_until(
            lambda: server.visible_window(pid, caption),
            f"a message box captioned {caption!r}",
        )
        accessible = wait_until(lambda: _atspi_top_level(pid, caption),
                                f"the message box {caption!r} through AT-SPI")
        pyatspi = _atspi()
        labels = []
        pending = [accessible]
        while pending:
            current = pending.pop(0)
            if current.getRole() == pyatspi.ROLE_LABEL and current.name:
                labels.append(current.name)
            pending.extend(_children(current))
        self.text = "\n".join(labels)

    def is_active(self) -> bool:
        return self._server.active_window_id() == self._window.id

    def press(self, *keys: str) -> None:
        self._server.xdotool("key", *keys)

    def is_gone(self) -> bool:
        return not self._server.is_viewable(self._window)


class LinuxProgram(Program):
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
            lambda: _atspi_top_level(self.pid, TITLE), "the window through AT-SPI")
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
        pyatspi = _atspi()
        self._accessible_window.clear_cache()
        window_box = self._accessible_window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        corners = {}
        for child in _children(self._accessible_window):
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
                f"{[(c.getRoleName(), c.name) for c in _children(self._accessible_window)]}")

    def _accessible(self, control: int):
        accessible = self._controls[control]
        accessible.clear_cache()
        return accessible

    # ------------------------------------------------------------------ input
    def click(self, control: int) -> None:
        left, top, right, bottom = self._driver.rects[control]
        self._server.xdotool("mousemove", "--window", str(self._window.id),
                             str((left + right) // 2), str((top + bottom) // 2), "click", "1")

    def press(self, *keys: str) -> None:
        self._server.xdotool("key", *keys)

    def type(self, text: str) -> None:
        self._server.xdotool("type", "--delay", "20", text)

    def activate(self) -> None:
        self._server.xdotool("windowactivate", "--sync", str(self._window.id))
        self.wait_until_active()

    def click_close_box(self) -> None:
        # openbox draws the close box as the right-most button of the title bar.
        extents = self._server.property_of(self._window, "_NET_FRAME_EXTENTS")
        assert extents, "no _NET_FRAME_EXTENTS on the window"
        _, right, top, _ = (int(v) for v in extents)
        x, y = self._server.origin_of(self._window)
        width = self._window.get_geometry().width
        self._server.xdotool("mousemove", str(x + width + right - top // 2),
                             str(y - top // 2), "click", "1")

    # --------------------------------------------------------------- reading
    def text(self, control: int) -> str:
        return self._accessible(control).queryText().getText(0, -1)

    def is_checked(self, control: int) -> bool:
        return self._accessible(control).getState().contains(_atspi().STATE_CHECKED)

    def focused_control(self) -> int | None:
        focused = _atspi().STATE_FOCUSED
        for number in self._controls:
            if self._accessible(number).getState().contains(focused):
                return number
        return None

    def is_active(self) -> bool:
        return self._server.active_window_id() == self._window.id

    def title(self) -> str:
        return self._server.window_name(self._window) or ""

    def frame(self) -> FrameFacts:
        server, window = self._server, self._window
        geometry = window.get_geometry()
        motif = list(server.property_of(window, "_MOTIF_WM_HINTS") or (0, 0, 0))
        flags, functions, decorations = motif[0], motif[1], motif[2]
        hints = window.get_wm_normal_hints()
        fixed = None
        if (hints.flags & P_MIN_SIZE and hints.flags & P_MAX_SIZE and
                (hints.min_width, hints.min_height) == (hints.max_width, hints.max_height)):
            fixed = (hints.min_width, hints.min_height)
        actions = server.atom_names(window, "_NET_WM_ALLOWED_ACTIONS")
        types = server.atom_names(window, "_NET_WM_WINDOW_TYPE")
        states = server.atom_names(window, "_NET_WM_STATE")
        transient = window.get_wm_transient_for()

        def offered(function_bit: int, decoration_bit: int) -> bool:
            by_functions = not flags & MWM_HINTS_FUNCTIONS or functions & (
                MWM_FUNC_ALL | function_bit)
            by_decorations = flags & MWM_HINTS_DECORATIONS and decorations & (
                MWM_DECOR_ALL | decoration_bit)
            return bool(by_functions or by_decorations)

        if "_NET_WM_ACTION_RESIZE" in actions:
            fixed = None
        return FrameFacts(
            client_size=(geometry.width, geometry.height),
            fixed_size=fixed,
            offers_minimize=offered(MWM_FUNC_MINIMIZE, MWM_DECOR_MINIMIZE),
            offers_maximize=offered(MWM_FUNC_MAXIMIZE, MWM_DECOR_MAXIMIZE) or
            "_NET_WM_ACTION_MAXIMIZE_HORZ" in actions or "_NET_WM_ACTION_MAXIMIZE_VERT" in actions,
            offers_close=not flags & MWM_HINTS_FUNCTIONS or bool(
                functions & (MWM_FUNC_ALL | MWM_FUNC_CLOSE)),
            task_bar_button="_NET_WM_WINDOW_TYPE_NORMAL" in types and transient is None and
            "_NET_WM_STATE_SKIP_TASKBAR" not in states,
            details=(f"motif hints {motif}, normal hints min {hints.min_width}x"
                     f"{hints.min_height} max {hints.max_width}x{hints.max_height} flags "
                     f"{hints.flags:#x}, actions {actions}, types {types}, states {states}, "
                     f"transient for {transient}"),
        )

    def copy_text(self, control: int) -> str:
        sentinel = f"e2e-sentinel-{secrets.token_hex(8)}"
        self._server.put_in_clipboard(sentinel)
        self.click(control)
        self.press("ctrl+a", "ctrl+c")
        return wait_until(
            lambda: (lambda text: text if text not in (None, sentinel) else None)(
                self._server.clipboard()),
            f"a copy of control {control} in the clipboard")

    def screen_reader_window(self) -> Accessible:
        return _as_seen(self._accessible_window)

    def screen_reader_control(self, control: int) -> Accessible:
        return _as_seen(self._controls[control])

    def message_box(self, caption: str) -> MessageBox:
        return LinuxMessageBox(self._server, self.pid, caption)

    def help_requests(self) -> list[list[str]]:
        assert self._opener_log is not None, "started without a recording help opener"
        if not self._opener_log.exists():
            return []
        return [json.loads(line) for line in self._opener_log.read_text().splitlines()]

    # ------------------------------------------------------------- lifetime
    def is_running(self) -> bool:
        return self._process.poll() is None

    def exit_status(self) -> int | None:
        return self._process.poll()

    def window_is_gone(self) -> bool:
        return not self._server.is_viewable(self._window)

    def end(self) -> None:
        if self._process.poll() is None:
            self._process.send_signal(signal.SIGKILL)
            self._process.wait()


RECORDING_OPENER = """#!{python}
import json, sys
with open({log!r}, "a") as log:
    log.write(json.dumps(sys.argv[1:]) + "\\n")
"""


class LinuxDriver(Driver):
    def __init__(self, program: Path, rects_tool: Path, work: Path):
        self.program = program
        self.work = work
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
        with open(log, "wb") as out:
            process = subprocess.Popen([str(self.program), *args], env=env,
                                       stdin=subprocess.DEVNULL, stdout=out,
                                       stderr=subprocess.STDOUT)
        try:
            return LinuxProgram(self, process, log, opener_log)
        except BaseException:
            if process.poll() is None:
                process.kill()
                process.wait()
            raise

    def stop(self) -> None:
        self.server.stop()
