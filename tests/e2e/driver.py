"""What the user-level scenarios need from a platform: start the program, drive its window
by control number as a user does, and read it back without disturbing it.

A driver runs the program on one platform (the X server here; the Windows program under Wine
can have its own). Key names follow X keysyms joined by "+": "Tab", "shift+Tab", "Return",
"Escape", "F1", "space", "ctrl+a", "alt+F4".
"""

from __future__ import annotations

import abc
import dataclasses
import enum
import os
import subprocess
import time
from pathlib import Path
from typing import Callable, Sequence, TypeVar, Union

STEP_TIMEOUT = float(os.environ.get("E2E_STEP_TIMEOUT", "10"))

T = TypeVar("T")


def wait_until(
    condition: Callable[[], T],
    what: Union[str, Callable[[], str]],
    timeout: float = STEP_TIMEOUT,
) -> T:
    """Returns the first truthy answer of condition; fails saying what was awaited.

    The only place where a scenario waits: input reaches the program through the display
    server, so everything a step causes is awaited, never slept for."""
    deadline = time.monotonic() + timeout
    while True:
        answer = condition()
        if answer:
            return answer
        if time.monotonic() >= deadline:
            described = what() if callable(what) else what
            raise AssertionError(f"waited {timeout:g} s for {described}")
        time.sleep(0.02)


def launch(command: Sequence[str], log: Path, env: dict[str, str],
           wrap: Callable[[subprocess.Popen], T], cwd: Path | None = None) -> T:
    """Starts command, its output going to log, and hands the process to wrap, which waits for
    its window. When wrap fails, the process is killed instead of left running."""
    with open(log, "wb") as out:
        process = subprocess.Popen(list(command), cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                                   stdout=out, stderr=subprocess.STDOUT)
    try:
        return wrap(process)
    except BaseException:
        if process.poll() is None:
            process.kill()
            process.wait()
        raise


class HelpOpener(enum.Enum):
    """What stands where the program hands its help file over."""

    SYSTEM = "the system's own"
    RECORDING = "one that records what it is handed and succeeds"
    MISSING = "none at all"


class Capability(enum.Enum):
    """What a platform offers that another may not; a scenario that needs one says so."""

    SCREEN_READER = "every control read as a screen reader reads it"
    FRAME_FOLLOWS_WINDOW_STYLE = "the window manager offers only the boxes the window has"
    # Without it, the system's dialog manager moves the focus through the button's group.
    ARROWS_STAY_ON_PUSH_BUTTONS = "arrow keys on a push button leave the focus where it is"


@dataclasses.dataclass(frozen=True)
class FrameFacts:
    """The frame as the window manager offers it to the user."""

    client_size: tuple[int, int]
    fixed_size: tuple[int, int] | None  # None when the user may resize
    offers_minimize: bool
    offers_maximize: bool
    offers_close: bool
    task_bar_button: bool
    details: str  # the raw properties, for failure messages


@dataclasses.dataclass(frozen=True)
class Accessible:
    """One object as a screen reader meets it."""

    role: str  # AT-SPI role names: "dialog", "radio button", "text", "push button", "image"
    name: str
    description: str


class MessageBox(abc.ABC):
    caption: str
    text: str

    @abc.abstractmethod
    def is_active(self) -> bool: ...

    @abc.abstractmethod
    def press(self, *keys: str) -> None: ...

    @abc.abstractmethod
    def is_gone(self) -> bool: ...


class Program(abc.ABC):
    """One running copy of the program and its main window."""

    # ------------------------------------------------------------------ input
    @abc.abstractmethod
    def click(self, control: int) -> None:
        """A left click in the middle of the control's rectangle."""

    @abc.abstractmethod
    def press(self, *keys: str) -> None:
        """Key presses, in order, to whatever has the focus."""

    @abc.abstractmethod
    def type(self, text: str) -> None: ...

    @abc.abstractmethod
    def activate(self) -> None:
        """Brings the window to the front as a user clicking its frame would."""

    @abc.abstractmethod
    def click_close_box(self) -> None: ...

    # --------------------------------------------------------------- reading
    @abc.abstractmethod
    def text(self, control: int) -> str:
        """The control's text, read without touching the focus or the selection."""

    @abc.abstractmethod
    def is_checked(self, control: int) -> bool: ...

    @abc.abstractmethod
    def focused_control(self) -> int | None: ...

    @abc.abstractmethod
    def is_active(self) -> bool: ...

    @abc.abstractmethod
    def title(self) -> str: ...

    @abc.abstractmethod
    def frame(self) -> FrameFacts: ...

    @abc.abstractmethod
    def copy_text(self, control: int) -> str:
        """The control's text as a user gets it out: click, select all, copy, paste."""

    @abc.abstractmethod
    def screen_reader_window(self) -> Accessible: ...

    @abc.abstractmethod
    def screen_reader_control(self, control: int) -> Accessible: ...

    @abc.abstractmethod
    def message_box(self, caption: str) -> MessageBox:
        """Waits for a message box of this program with the given caption."""

    @abc.abstractmethod
    def help_requests(self) -> list[list[str]]:
        """What a recording help opener was handed, one list per request, oldest first."""

    @abc.abstractmethod
    def opened_addresses(self) -> list[str]:
        """The web addresses the program handed to the system since it started, oldest first
        (needs the recording opener)."""

    # ------------------------------------------------------------- lifetime
    @abc.abstractmethod
    def is_running(self) -> bool: ...

    @abc.abstractmethod
    def exit_status(self) -> int | None:
        """None while the program runs."""

    @abc.abstractmethod
    def window_is_gone(self) -> bool: ...

    @abc.abstractmethod
    def end(self) -> None:
        """Kills the program if it still runs; a scenario's last resort."""

    # ------------------------------------------------- waits built on reads
    def wait_for_text(self, control: int, expected: str) -> None:
        wait_until(
            lambda: self.text(control) == expected,
            lambda: f"control {control} to hold {expected!r}; it holds {self.text(control)!r}",
        )

    def wait_for_focus(self, control: int) -> None:
        wait_until(
            lambda: self.focused_control() == control,
            lambda: f"the focus on control {control}; it is on {self.focused_control()}",
        )

    def wait_until_active(self) -> None:
        wait_until(self.is_active, "the window to become the active one")

    def wait_for_exit(self) -> int:
        """The exit status once the program has ended and its window has left the screen."""
        wait_until(lambda: self.exit_status() is not None, "the program to end")
        wait_until(self.window_is_gone, "the window to leave the screen")
        status = self.exit_status()
        assert status is not None
        return status


class ProcessLifetime:
    """The lifetime part of a Program whose copy is the child process in `_process`."""

    _process: subprocess.Popen

    def is_running(self) -> bool:
        return self._process.poll() is None

    def exit_status(self) -> int | None:
        return self._process.poll()

    def end(self) -> None:
        if self._process.poll() is None:
            self._process.kill()
            self._process.wait()


class Driver(abc.ABC):
    """Starts copies of one program on one platform."""

    program: Path
    capabilities: frozenset[Capability] = frozenset()

    @abc.abstractmethod
    def start(
        self,
        args: Sequence[str] = (),
        help_opener: HelpOpener = HelpOpener.SYSTEM,
        fresh_home: Path | None = None,
    ) -> Program:
        """Starts a copy and returns once its window is on the screen and active.

        fresh_home: an empty folder that stands for the user's places from now on; where the
        platform can, the program gets a fresh home there (empty folders for every per-user
        place), elsewhere the driver notes what the user's places hold now. user_writes()
        tells what was written since."""

    @abc.abstractmethod
    def stop(self) -> None:
        """Ends the display and everything the driver started."""

    def require(self, capability: Capability) -> None:
        """Fails a scenario that checks what this platform does not offer: a run that asks
        for it is wired wrong, and a skipped scenario would read as a passed one."""
        if capability not in self.capabilities:
            import pytest

            pytest.fail(f"{type(self).__name__} lacks {capability.name}: {capability.value}; "
                        "leave this scenario out of its runs")

    @abc.abstractmethod
    def user_writes(self, fresh_home: Path) -> list[str]:
        """What copies started with fresh_home wrote into the user's places since then: files,
        settings, whatever the platform keeps for a user."""

    @abc.abstractmethod
    def layout_client_size(self) -> tuple[int, int]:
        """The client size the window description asks for, in this display's pixels."""

    def expected_help_file(self) -> str:
        """The help file the program asks for: its own path, cut at the last full stop of
        the file name when it has one (a dotted folder keeps its dot), with ".HLP"."""
        name = self.program.name
        stem = name[: name.rindex(".")] if "." in name else name
        return str(self.program.with_name(stem + ".HLP"))

    def application_name(self) -> str:
        """The caption of the framework's message boxes: the file name without extension."""
        name = self.program.name
        return name[: name.rindex(".")] if "." in name else name
