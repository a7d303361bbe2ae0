"""The random tester's real-input form: random user actions on the real program, through real
input, each checked against a model of what the user sees, read back as a screen reader reads
it. The in-process form (tests/window/random_window_test.cpp) runs far more actions and
shrinks what it finds; this one checks that real input gives the same answers.

Budget and seed: FOKURO_E2E_RANDOM_ACTIONS (default 60) and FOKURO_E2E_RANDOM_SEED. A
disagreement prints the seed and every action of that window, in order."""

from __future__ import annotations

import os
import random
import time

from driver import HelpOpener, STEP_TIMEOUT

RADIOS = list(range(1001, 1009))
CONVERT, EXIT, CLEAR = 2008, 2009, 2010
WIDE_MM, TELE_MM = 3010, 3011
WIDE_RESULT, TELE_RESULT = 4016, 4017
FIELDS = (WIDE_MM, TELE_MM, WIDE_RESULT, TELE_RESULT)
INPUTS = (WIDE_MM, TELE_MM)
PUSH_BUTTONS = (CONVERT, EXIT, CLEAR)
TAB_CYCLE = (WIDE_MM, TELE_MM, CONVERT, CLEAR)
TENTHS = {1001 + i: 10 + i for i in range(8)}


# ------------------------------------------------------------------ the conversion's answer
def typed_integer(text: str) -> int:
    """The number a typed text stands for: spaces, one sign, ASCII digits, modulo 2^32."""
    data = text.encode("utf-8")
    at = 0
    while at < len(data) and data[at] in b"\t\n\v\f\r ":
        at += 1
    negative = at < len(data) and data[at:at + 1] == b"-"
    if at < len(data) and data[at:at + 1] in (b"-", b"+"):
        at += 1
    value = 0
    while at < len(data) and 0x30 <= data[at] <= 0x39:
        value = (value * 10 + data[at] - 0x30) % 2**32
        at += 1
    if negative:
        value = -value % 2**32
    return value - 2**32 if value >= 2**31 else value


def result_text(number: int, tenths: int) -> str:
    """Ten significant digits of number * tenths / 10, worked out in integers."""
    product = number * tenths
    magnitude = abs(product)
    integer, decimal = divmod(magnitude, 10)
    sign = "-" if product < 0 else ""
    if integer >= 10**9:
        return sign + str(integer + (1 if decimal >= 5 else 0))
    return sign + str(integer) + "." + (str(decimal) if decimal else "")


def convert(checked: int, wide: str, tele: str) -> tuple[str, str]:
    tenths = TENTHS.get(checked, 10)
    return (result_text(typed_integer(wide), tenths),
            result_text(typed_integer(tele), tenths) if tele else "")


# ------------------------------------------------------------------------------- the model
class Model:
    """What the user sees, and how each action changes it."""

    def __init__(self):
        self.checked = 1007
        self.texts = {field: "" for field in FIELDS}
        self.caret = {field: (0, 0) for field in INPUTS}  # (cursor, anchor)
        self.focus = WIDE_MM
        self.open = True
        self.help_requests = 0

    def seen(self) -> dict:
        return {"checked": self.checked, "texts": dict(self.texts), "focus": self.focus,
                "open": self.open, "help": self.help_requests}

    def _leave_focus(self):
        if self.focus in INPUTS:
            cursor, _ = self.caret[self.focus]
            self.caret[self.focus] = (cursor, cursor)

    def _insert(self, text: str):
        field = self.focus
        cursor, anchor = self.caret[field]
        start, end = min(cursor, anchor), max(cursor, anchor)
        self.texts[field] = self.texts[field][:start] + text + self.texts[field][end:]
        self.caret[field] = (start + len(text), start + len(text))

    def _click_button(self, button: int):
        if button == CONVERT:
            self.texts[WIDE_RESULT], self.texts[TELE_RESULT] = convert(
                self.checked, self.texts[WIDE_MM], self.texts[TELE_MM])
        elif button == CLEAR:
            self.texts[WIDE_MM] = self.texts[TELE_MM] = ""
            self.caret = {field: (0, 0) for field in INPUTS}
        elif button == EXIT:
            self.open = False

    def click(self, control: int):
        if control != self.focus:
            self._leave_focus()
            self.focus = control
        if control in RADIOS:
            self.checked = control
        elif control in PUSH_BUTTONS:
            self._click_button(control)

    def click_then_end(self, field: int):
        self.click(field)
        if field in INPUTS:
            length = len(self.texts[field])
            self.caret[field] = (length, length)

    def type(self, text: str):
        if self.focus in INPUTS:
            self._insert(text)

    def press(self, key: str):
        focus = self.focus
        if key in ("Escape", "alt+F4"):
            self.open = False
        elif key == "F1":
            self.help_requests += 1
        elif key in ("Tab", "shift+Tab"):
            at = TAB_CYCLE.index(focus) if focus in TAB_CYCLE else None
            if at is None:
                target = TAB_CYCLE[-1] if key == "shift+Tab" else TAB_CYCLE[0]
            else:
                target = TAB_CYCLE[(at + (-1 if key == "shift+Tab" else 1)) % len(TAB_CYCLE)]
            self._leave_focus()
            self.focus = target
            if target in INPUTS:
                self.caret[target] = (len(self.texts[target]), 0)
        elif key == "Return":
            if focus in PUSH_BUTTONS:
                self._click_button(focus)
            else:
                self.open = False
        elif key == "space":
            if focus in PUSH_BUTTONS:
                self._click_button(focus)
            elif focus in INPUTS:
                self._insert(" ")
        elif key.removeprefix("shift+") in ("Up", "Down", "Left", "Right") and focus in RADIOS:
            # Shift changes nothing for the arrows in the radio group.
            step = 1 if key.endswith(("Down", "Right")) else -1
            self.focus = self.checked = RADIOS[(RADIOS.index(focus) + step) % len(RADIOS)]
        elif focus in INPUTS:
            self._edit(key)

    def _edit(self, key: str):
        field = self.focus
        text = self.texts[field]
        cursor, anchor = self.caret[field]
        start, end = min(cursor, anchor), max(cursor, anchor)
        if key == "ctrl+a":
            self.caret[field] = (len(text), 0)
        elif key == "BackSpace":
            if start != end:
                self._insert("")
            elif cursor > 0:
                self.texts[field] = text[:cursor - 1] + text[cursor:]
                self.caret[field] = (cursor - 1, cursor - 1)
        elif key == "Delete":
            if start != end:
                self._insert("")
            else:
                self.texts[field] = text[:cursor] + text[cursor + 1:]
        elif key in ("Left", "Right", "Home", "End", "shift+Left", "shift+Right"):
            moves = {"Left": cursor - 1, "Right": cursor + 1, "Home": 0, "End": len(text),
                     "shift+Left": cursor - 1, "shift+Right": cursor + 1}
            moved = max(0, min(len(text), moves[key]))
            self.caret[field] = (moved, anchor if key.startswith("shift+") else moved)


# ------------------------------------------------------------------------- the actions
KEYS = ["Tab", "Tab", "shift+Tab", "BackSpace", "Delete", "Left", "Right", "Home", "End",
        "shift+Left", "shift+Right", "ctrl+a", "Up", "Down", "space", "F1", "shift+F1",
        "ctrl+F1"]
ENDINGS = [("press", "Escape"), ("press", "alt+F4"), ("press", "Return"), ("close_box",),
           ("click", EXIT)]
TYPED = "0123456789-+.mx"


def random_action(rng: random.Random) -> tuple:
    roll = rng.random()
    if roll < 0.35:
        # The driver hands the text to xdotool as a word, which takes a leading "-" for an
        # option; a minus sign is typed after a first character instead.
        first = rng.choice(TYPED.replace("-", ""))
        return ("type", first + "".join(rng.choice(TYPED) for _ in range(rng.randint(0, 2))))
    if roll < 0.65:
        return ("press", rng.choice(KEYS))
    if roll < 0.97:
        control = rng.choice(RADIOS + [CONVERT, CONVERT, CLEAR, WIDE_MM, TELE_MM, WIDE_RESULT,
                                       TELE_RESULT])
        return ("click_end", control) if control in FIELDS else ("click", control)
    return rng.choice(ENDINGS)


def perform(program, model: Model, action: tuple):
    kind = action[0]
    if kind == "type":
        program.type(action[1])
        model.type(action[1])
    elif kind == "press":
        program.press(action[1])
        model.press(action[1])
    elif kind == "click":
        program.click(action[1])
        model.click(action[1])
    elif kind == "click_end":
        program.click(action[1])
        if action[1] in INPUTS:
            program.press("End")
        model.click_then_end(action[1])
    elif kind == "close_box":
        program.click_close_box()
        model.open = False


def observe(program) -> dict:
    if not program.is_running() or program.window_is_gone():
        return {"open": False}
    try:
        return {"checked": next((r for r in RADIOS if program.is_checked(r)), 0),
                "texts": {field: program.text(field) for field in FIELDS},
                "focus": program.focused_control(), "open": True,
                "help": len(program.help_requests())}
    except Exception as error:  # noqa: BLE001 - a window going away mid-read; read again
        return {"unreadable": repr(error)}


def expected_view(model: Model) -> dict:
    return model.seen() if model.open else {"open": False}


def test_random_input(start):
    budget = int(os.environ.get("FOKURO_E2E_RANDOM_ACTIONS", "60"))
    seed = int(os.environ.get("FOKURO_E2E_RANDOM_SEED", "20261212"))
    rng = random.Random(seed)
    progress = {"actions": 0, "windows": 0}
    began = time.monotonic()
    try:
        while progress["actions"] < budget:
            run_one_window(start, rng, seed, budget, progress)
    finally:
        print(f"random real input: seed {seed}, {progress['actions']} actions in "
              f"{progress['windows']} windows, {time.monotonic() - began:.1f} s")


def run_one_window(start, rng: random.Random, seed: int, budget: int, progress: dict):
    program = start(help_opener=HelpOpener.RECORDING)
    progress["windows"] += 1
    model = Model()
    history = []
    while model.open and progress["actions"] < budget:
        action = random_action(rng)
        history.append(action)
        perform(program, model, action)
        progress["actions"] += 1
        expected = expected_view(model)
        deadline = time.monotonic() + STEP_TIMEOUT
        seen = observe(program)
        while seen != expected and time.monotonic() < deadline:
            time.sleep(0.02)
            seen = observe(program)
        assert seen == expected, (
            f"seed {seed}, window {progress['windows']}, after action {len(history)}:\n"
            f"  window {seen}\n  model  {expected}\nactions of this window:\n" +
            "\n".join(f"  {a}" for a in history))
    if model.open:
        program.press("Escape")
    assert program.wait_for_exit() == 0
