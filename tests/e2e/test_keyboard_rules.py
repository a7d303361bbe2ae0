"""The window's keyboard rules, one table for every platform: the same key sequences give the
same focus, check, texts and end wherever the program runs. Under X11 our own rules decide;
on Windows the system's dialog manager does, so a difference between the drivers' runs of
this file is a difference between the two."""

from __future__ import annotations

import dataclasses

import pytest

from driver import Capability, wait_until

RADIOS = tuple(range(1001, 1009))
CROP_1_6 = 1007
CONVERT, CLEAR = 2008, 2010
WIDE_MM, TELE_MM = 3010, 3011
WIDE_RESULT = 4016


@dataclasses.dataclass(frozen=True)
class At:
    """What the window shows after a key; None keeps what it showed before the keys."""

    focus: int
    checked: int | None = None
    wide: str | None = None
    result: str | None = None


ENDED = "the program ended with status 0"


@dataclasses.dataclass(frozen=True)
class Row:
    name: str
    # Each key and what follows it. A key that changes nothing is followed by one that does,
    # so that the next state proves it was handled.
    keys: tuple[tuple[str, At | str], ...]
    # Where the platforms differ: the capability, and the keys where it is missing.
    unless: Capability | None = None
    otherwise: tuple[tuple[str, At | str], ...] = ()
    typed: str = ""  # typed into the wide field first, where the window opens with the focus
    clicked: int | None = None  # then clicked, before the keys
    result_after_click: str = ""

    def param(self):
        return pytest.param(self, id=self.name)


def steps(keys: str, *after: At | str) -> tuple[tuple[str, At | str], ...]:
    names = keys.split()
    assert len(names) == len(after), "one expected state a key"
    return tuple(zip(names, after))


def around(first: int, key: str, step: int) -> tuple[tuple[str, At | str], ...]:
    """The key pressed eight times from radio first: each moves focus and check one radio on,
    round the group."""
    order = [RADIOS[(RADIOS.index(first) + step * n) % 8] for n in range(1, 9)]
    return tuple((key, At(radio, checked=radio)) for radio in order)


ROWS = [
    Row("tab_cycle", steps("Tab Tab Tab Tab", At(TELE_MM), At(CONVERT), At(CLEAR), At(WIDE_MM))),
    Row("shift_tab_cycle",
        steps("shift+Tab shift+Tab shift+Tab shift+Tab",
              At(CLEAR), At(CONVERT), At(TELE_MM), At(WIDE_MM))),
    Row("tab_from_a_radio", steps("Tab Tab", At(WIDE_MM), At(TELE_MM)), clicked=1003),
    Row("shift_tab_from_a_radio", steps("shift+Tab shift+Tab", At(CLEAR), At(CONVERT)),
        clicked=1003),
    Row("tab_from_a_result_field", steps("Tab", At(WIDE_MM)), clicked=WIDE_RESULT),
    Row("shift_tab_from_a_result_field", steps("shift+Tab", At(CLEAR)), clicked=WIDE_RESULT),
    Row("down_round_the_group_from_every_radio", around(1001, "Down", 1), clicked=1001),
    Row("up_round_the_group_from_every_radio", around(1008, "Up", -1), clicked=1008),
    Row("right_round_the_group_from_every_radio", around(1004, "Right", 1), clicked=1004),
    Row("left_round_the_group_from_every_radio", around(1005, "Left", -1), clicked=1005),
    Row("arrows_in_a_field_stay_there",
        steps("Down Up Left Right Tab", *[At(WIDE_MM)] * 4, At(TELE_MM)), typed="28"),
    # Outside the radio group the platform's conventions apply (docs/windows.md).
    Row("arrows_on_a_push_button",
        steps("Tab Tab Down Right Up Left Tab", At(TELE_MM), At(CONVERT), *[At(CONVERT)] * 4,
              At(CLEAR)),
        unless=Capability.ARROWS_STAY_ON_PUSH_BUTTONS,
        otherwise=steps("Tab Tab Down Up Right Left Tab", At(TELE_MM), At(CONVERT), At(CLEAR),
                        At(CONVERT), At(CLEAR), At(CONVERT), At(CLEAR))),
    Row("space_on_a_radio", steps("space Down space Tab", At(1002, checked=1002),
                                   At(1003, checked=1003), At(1003, checked=1003),
                                   At(WIDE_MM, checked=1003)), clicked=1002),
    Row("space_on_convert", steps("Tab Tab space", At(TELE_MM), At(CONVERT),
                                  At(CONVERT, result="44.8")), typed="28"),
    Row("space_on_clear", steps("Tab Tab Tab space", At(TELE_MM), At(CONVERT), At(CLEAR),
                                At(CLEAR, wide="")), typed="28"),
    Row("space_in_a_field_is_typed", steps("space", At(WIDE_MM, wide="28 ")), typed="28"),
    Row("space_in_a_result_field_changes_nothing",
        steps("space Tab", At(WIDE_RESULT), At(WIDE_MM)), clicked=WIDE_RESULT),
    Row("enter_in_a_field_ends", steps("Return", ENDED), typed="28"),
    Row("enter_on_convert_converts", steps("Tab Tab Return", At(TELE_MM), At(CONVERT),
                                           At(CONVERT, result="44.8")), typed="28"),
    Row("enter_on_clear_clears", steps("Tab Tab Tab Return", At(TELE_MM), At(CONVERT),
                                       At(CLEAR), At(CLEAR, wide="")), typed="28"),
    Row("enter_on_a_clicked_convert_converts_again",
        steps("Return Tab", At(CONVERT, result="44.8"), At(CLEAR, result="44.8")),
        typed="28", clicked=CONVERT, result_after_click="44.8"),
    Row("enter_on_a_radio_ends", steps("Return", ENDED), clicked=1005),
    Row("enter_in_a_result_field_ends", steps("Return", ENDED), clicked=WIDE_RESULT),
    Row("escape_in_a_field_ends", steps("Escape", ENDED), typed="28"),
    Row("escape_on_a_push_button_ends", steps("Tab Tab Escape", At(TELE_MM), At(CONVERT), ENDED)),
    Row("escape_on_a_radio_ends", steps("Escape", ENDED), clicked=1005),
    Row("escape_in_a_result_field_ends", steps("Escape", ENDED), clicked=WIDE_RESULT),
]


def shown(program) -> At:
    checked = [radio for radio in RADIOS if program.is_checked(radio)]
    return At(focus=program.focused_control(), checked=checked[0] if len(checked) == 1 else None,
              wide=program.text(WIDE_MM), result=program.text(WIDE_RESULT))


@pytest.mark.parametrize("row", [row.param() for row in ROWS])
def test_keys_give_the_same_focus_checks_and_ends(start, driver, row: Row):
    keys = row.keys
    if row.unless is not None and row.unless not in driver.capabilities:
        keys = row.otherwise
    program = start()
    before = At(WIDE_MM, CROP_1_6, "", "")
    assert shown(program) == before, "the window as it opens"
    if row.typed:
        program.type(row.typed)
        before = dataclasses.replace(before, wide=row.typed)
        program.wait_for_text(WIDE_MM, row.typed)
    if row.clicked is not None:
        program.click(row.clicked)
        before = At(row.clicked, row.clicked if row.clicked in RADIOS else before.checked,
                    before.wide, row.result_after_click)
        wait_until(lambda: shown(program) == before,
                   lambda: f"after the click: {before}; the window shows {shown(program)}")
    for number, (key, after) in enumerate(keys, 1):
        program.press(key)
        if after == ENDED:
            assert program.wait_for_exit() == 0, f"key {number} ({key}): exit status"
            return
        expected = At(after.focus,
                      *(before_value if value is None else value for value, before_value in (
                          (after.checked, before.checked), (after.wide, before.wide),
                          (after.result, before.result))))
        wait_until(lambda: shown(program) == expected,
                   lambda: f"after key {number} ({key}): {expected}; the window shows "
                   f"{shown(program)}")
        before = expected
    assert program.is_running(), "the keys ended the program"
