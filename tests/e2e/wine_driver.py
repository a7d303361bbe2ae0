"""Fokuro.exe under Wine: an X server of the session's own with openbox, a Wine prefix the
session makes under one locale, real input through XTEST, and every control read through
fokuro-probe running in the same prefix, so reading never moves the focus or the selection.

The help engine: the system's own is Wine's; a recording one is fokuro-help-recorder, put as
winhlp32.exe in the folder the copy starts in, which the system searches before its own; none
at all is Wine's engine switched off. Web addresses reach the prefix's handler, which appends
them to C:\\opened.txt."""

from __future__ import annotations

import json
import shutil
import subprocess
from pathlib import Path, PureWindowsPath
from typing import Sequence

from driver import (Accessible, Driver, HelpOpener, MessageBox, ProcessLifetime, Program,
                    launch, wait_until)
from x_server import XServer
from x_window import XWindowMixin

TITLE = "Fokuro（デジタル一眼レフなら何ミリ？）"
MAKE_PREFIX = Path(__file__).resolve().parents[1] / "win32" / "make_wine_prefix.sh"
NEEDED_TOOLS = ("wine", "wineboot", "wineserver")
# Wine's .NET and HTML engines would be fetched on first use; the program needs neither.
DLL_OVERRIDES = "mscoree,mshtml="


# Volatile keys live in memory only, never in the registry's files: the service manager counts
# the services it starts here.
VOLATILE_KEYS = {r"[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\ServiceCurrent]"}


def missing_tools() -> list[str]:
    return [tool for tool in NEEDED_TOOLS if shutil.which(tool) is None]


def registry_values(exported: str) -> list[tuple[str, str]]:
    """(key, value line) for every value of a registry export, and (key, "") for every key."""
    found, key = [], ""
    for line in exported.splitlines():
        if line.startswith("["):
            key = line
            found.append((key, ""))
        elif line.strip():
            found.append((key, line))
    return found


class Probe:
    """fokuro-probe in serve mode: one question a line, one JSON answer a line."""

    def __init__(self, probe: Path, env: dict[str, str]):
        self._process = subprocess.Popen(["wine", str(probe), "serve"], env=env,
                                         stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                         stderr=subprocess.DEVNULL)

    def ask(self, window: int, *words: object) -> str | None:
        """The answer about window (0: any program window), None when it is not there."""
        question = " ".join(str(w) for w in (window, *words)) + "\n"
        self._process.stdin.write(question.encode())
        self._process.stdin.flush()
        line = self._process.stdout.readline()
        if not line:
            raise AssertionError(f"the probe ended with {self._process.wait()}")
        return json.loads(line)

    def stop(self) -> None:
        if self._process.poll() is None:
            self._process.stdin.close()
            try:
                self._process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()


class WineMessageBox(MessageBox):
    def __init__(self, program: "WineProgram", caption: str):
        self._program = program
        self.caption = caption

        def found():
            for line in (program.ask("boxes") or "").splitlines():
                handle, box_caption, *texts = line.split("\t")
                if box_caption == caption:
                    return int(handle), texts
            return None

        self._handle, texts = wait_until(found, f"a message box captioned {caption!r}")
        self.text = "\n".join(texts)

    def is_active(self) -> bool:
        return self._program.probe.ask(self._handle, "foreground") == "1"

    def press(self, *keys: str) -> None:
        self._program.press(*keys)

    def is_gone(self) -> bool:
        return self._program.probe.ask(self._handle, "visible") == "0"


class WineProgram(ProcessLifetime, XWindowMixin, Program):
    # Classic edit controls take no Ctrl+A.
    SELECT_ALL_KEYS = ("End", "shift+Home")

    def __init__(self, driver: "WineDriver", process: subprocess.Popen, folder: Path,
                 log: Path, opened_before: int):
        self._driver = driver
        self._server = driver.server
        self.probe = driver.probe
        self._process = process
        self._folder = folder
        self._log = log
        self._opened_before = opened_before
        self.pid = process.pid
        self.handle = wait_until(self._handle_or_failure, "the program's window to appear")
        driver.claimed_handles[self.handle] = process
        self._window = wait_until(lambda: self._server.visible_window(self.pid, TITLE),
                                  "the program's window on the X server")
        self.wait_until_active()

    def is_active(self) -> bool:
        # The window manager marks the window active before the X input focus reaches it, and
        # Wine makes it its foreground window later still: keys sent before both are lost.
        return (super().is_active() and self._server.has_input_focus(self._window) and
                self.ask("foreground") == "1")

    def _handle_or_failure(self) -> int | None:
        if self._process.poll() is not None:
            raise AssertionError(
                f"the program ended with {self._process.returncode} before showing its "
                f"window: {self._log.read_text(errors='replace')[-500:]}")
        handles = {int(h) for h in (self.probe.ask(0, "programs") or "").split()}
        # A window of a copy that has ended may hand its handle on.
        claimed = self._driver.claimed_handles
        new = {h for h in handles if h not in claimed or claimed[h].poll() is not None}
        return new.pop() if len(new) == 1 else None

    def ask(self, *words: object) -> str | None:
        return self.probe.ask(self.handle, *words)

    def _answer(self, *words: object) -> str:
        answer = self.ask(*words)
        if answer is None:
            ended = self._process.poll()
            raise AssertionError(
                f"the program ended with status {ended}" if ended is not None else
                f"the probe found no window for {' '.join(map(str, words))}")
        return answer

    # ------------------------------------------------------------------ input
    def click(self, control: int) -> None:
        x, y = self._answer("rect", control).split()
        self._server.xdotool("mousemove", x, y, "click", "1")

    def mark_clipboard(self, text: str) -> None:
        # Wine's desktop process takes a text another X client puts in the clipboard into
        # Windows' clipboard when it gets round to it, which can be after the program's copy
        # and then overwrites it. Put in through Windows, the mark is Wine's own: nothing is
        # taken in.
        wait_until(lambda: self.probe.ask(0, "put-clipboard", text) == "1",
                   "the clipboard to take our mark")
        wait_until(lambda: self._server.clipboard() == text, "our mark in the X clipboard")

    # --------------------------------------------------------------- reading
    def text(self, control: int) -> str:
        return self._answer("text", control)

    def is_checked(self, control: int) -> bool:
        return self._answer("checked", control) == "1"

    def focused_control(self) -> int | None:
        return int(self._answer("focus")) or None

    def screen_reader_window(self) -> Accessible:
        raise AssertionError("Wine has no bridge to the screen readers of the X desktop")

    def screen_reader_control(self, control: int) -> Accessible:
        raise AssertionError("Wine has no bridge to the screen readers of the X desktop")

    def message_box(self, caption: str) -> MessageBox:
        return WineMessageBox(self, caption)

    def help_requests(self) -> list[list[str]]:
        log = self._folder / "help-requests.log"
        if not log.exists():
            return []
        return [json.loads(line) for line in log.read_text(encoding="utf-8").splitlines()]

    def opened_addresses(self) -> list[str]:
        return self._driver.opened_addresses()[self._opened_before:]



class WineDriver(Driver):
    """locale: the prefix's locale, which sets its code page (a missing locale would fall back
    to another code page unseen, so the one it must give is checked); folder: the folder under
    C:\\ that the program is copied into; font_replacement: whether the prefix knows the
    template's face "ＭＳ ゴシック" (as a Japanese Windows does) or not (as a Western one)."""

    def __init__(self, program: Path, probe: Path, help_recorder: Path, work: Path,
                 locale: str, code_page: int, folder: str, font_replacement: bool = True):
        self.work = work
        self.font_replacement = font_replacement
        self._help_recorder = help_recorder
        self.server = XServer(work)
        self.probe: Probe | None = None
        try:
            self._make_prefix(program, probe, work, locale, code_page, folder)
        except BaseException:
            self.stop()
            raise

    def _make_prefix(self, program: Path, probe: Path, work: Path, locale: str, code_page: int,
                     folder: str) -> None:
        self.prefix = work / "prefix"
        home = work / "wine-home"
        home.mkdir()
        self.env = dict(self.server.env, LC_ALL=locale, LANG=locale, HOME=str(home),
                        WINEPREFIX=str(self.prefix), WINEDEBUG="-all",
                        WINEDLLOVERRIDES=DLL_OVERRIDES)
        self.env.pop("LANGUAGE", None)
        options = [] if self.font_replacement else ["--without-font-replacement"]
        made = subprocess.run([str(MAKE_PREFIX), *options], env=self.env, capture_output=True,
                              text=True)
        if made.returncode != 0:
            raise RuntimeError(f"no Wine prefix: {made.stderr}")
        self._windows_folder = PureWindowsPath("C:\\", folder)
        self.program = self.prefix / "drive_c" / folder / "Fokuro.exe"
        self.program.parent.mkdir(parents=True)
        shutil.copy(program, self.program)
        self.probe = Probe(probe, self.env)
        got = int(wait_until(lambda: self.probe.ask(0, "acp"), "the code page"))
        if got != code_page:
            raise RuntimeError(f"{locale} gives code page {got}, not {code_page}")
        # The window handle of every copy started, with its process.
        self.claimed_handles: dict[int, subprocess.Popen] = {}
        self._started = 0
        self._marks: dict[Path, tuple[str, float]] = {}

    # ------------------------------------------------------------------ starting
    def start(self, args: Sequence[str] = (), help_opener: HelpOpener = HelpOpener.SYSTEM,
              fresh_home: Path | None = None) -> WineProgram:
        self._started += 1
        # The folder the copy starts in, and where a recording help engine logs.
        folder = self.prefix / "drive_c" / "e2e-copies" / f"copy-{self._started}"
        folder.mkdir(parents=True)
        env = dict(self.env)
        if help_opener is HelpOpener.RECORDING:
            shutil.copy(self._help_recorder, folder / "winhlp32.exe")
        elif help_opener is HelpOpener.MISSING:
            env["WINEDLLOVERRIDES"] = f"{DLL_OVERRIDES};winhlp32.exe=d"
        if fresh_home is not None:
            self._marks[fresh_home] = self._trace_mark()
        log = folder / "program.log"
        opened_before = len(self.opened_addresses())
        return launch(["wine", str(self.program), *args], log, env,
                      lambda process: WineProgram(self, process, folder, log, opened_before),
                      cwd=folder)

    def stop(self) -> None:
        if self.probe is not None:
            self.probe.stop()
        if hasattr(self, "env"):
            subprocess.run(["wineserver", "-k"], env=self.env, check=False)
        self.server.stop()

    # ------------------------------------------------------------------ reading
    def layout_client_size(self) -> tuple[int, int]:
        answer = wait_until(lambda: self.probe.ask(0, "layout"), "a window to measure with")
        width, height = answer.split()
        return int(width), int(height)

    def expected_help_file(self) -> str:
        return str(self._windows_folder / "Fokuro.HLP")

    def opened_addresses(self) -> list[str]:
        opened = self.prefix / "drive_c" / "opened.txt"
        if not opened.exists():
            return []
        text = opened.read_bytes().decode("ascii", "replace")
        return [line.strip() for line in text.splitlines() if line.strip()]

    # The registry as the running Wine server holds it, and the time of the mark.
    def _trace_mark(self) -> tuple[str, float]:
        marker = self.work / "mark"
        marker.write_text("")
        return self._registry(), marker.stat().st_mtime

    def _registry(self) -> str:
        exported = []
        for hive in ("HKCU", "HKLM"):
            out = self.work / f"{hive}.reg"
            subprocess.run(["wine", "reg", "export", hive, f"Z:{out}", "/y"], env=self.env,
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            exported.append(out.read_bytes().decode("utf-16"))
            out.unlink()
        return "\n".join(exported)

    def user_writes(self, fresh_home: Path) -> list[str]:
        before, since = self._marks.pop(fresh_home)
        after = self._registry()
        old_values = set(registry_values(before))
        written = [f"registry: {key} {value}" for key, value in registry_values(after)
                   if (key, value) not in old_values and key not in VOLATILE_KEYS]
        # The files every copy has in its folder and the web handler's record are the tests'.
        ours = {"program.log", "help-requests.log", "winhlp32.exe", "opened.txt"}
        for place in (self.prefix / "drive_c", Path(self.env["HOME"])):
            for path in place.rglob("*"):
                if (path.is_file() and not path.is_symlink() and path.name not in ours and
                        path.stat().st_mtime > since):
                    written.append(f"file: {path}")
        return sorted(written)
