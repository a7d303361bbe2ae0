"""Pastes from real X selection owners: short, at the limit and far past it, in one piece or in
parts, in UTF-8 or only Latin-1, and owners that never answer. The field takes what it can hold,
reads no more than that from the owner, leaves the owner able to serve again, and stays
editable."""
import json
import re
import subprocess
import sys
import time
from pathlib import Path

import pytest

from conftest import WIDE, wait_until

LIMIT = 32767
OWNER = Path(__file__).with_name("selection_owner.py")
# How much a paste may raise the program's peak memory: the field's worth of UTF-8 (four bytes
# a character) and of UTF-16, and room for the allocator, a sanitizer's quarantine included
# (about 15 MB there). A paste that held the whole of the longest text below (20 MB, and twice
# that as UTF-16) would need more than 50 MB.
MOST_HELD_KIB = 32 * 1024
# What a paste may read: four bytes a character and one character cut short. Every part of an
# incremental transfer, read or not, also costs its events and its property's header (about 160
# bytes measured).
MOST_READ = 4 * LIMIT + 4
PART_COST = 256
# The owner in the tests that count what is read answers this late, so that the count starts
# before the first byte of the text travels.
LATE = 0.5
# How long a paste waits for the owner's answer.
OWNER_WAIT = 1.0


class Owner:
    """selection_owner.py on the desktop's display, and what it says it did."""

    def __init__(self, desktop, folder: Path, text: str, count: int, **options):
        self.log = folder / f"owner-{len(desktop.processes)}.log"
        command = [sys.executable, str(OWNER), str(self.log), "--text", text, "--count",
                   str(count)]
        for name, value in options.items():
            flag = "--" + name.replace("_", "-")
            command += [flag] if value is True else [flag, str(value)]
        self.process = subprocess.Popen(command, env=desktop.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        desktop.processes.append(self.process)
        assert wait_until(lambda: self.events("owner")), f"no owner: {self.all_events()}"

    def all_events(self):
        if not self.log.exists():
            return []
        return [json.loads(line) for line in self.log.read_text().splitlines()]

    def events(self, kind):
        return [event for event in self.all_events() if event["event"] == kind]


def peak_memory_kib(process):
    for line in Path(f"/proc/{process.pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    raise AssertionError("no VmHWM")


def x_server_output(desktop):
    """The bytes the desktop's X server has written to its clients so far: property values
    read by the program, replies and events."""
    io = Path(f"/proc/{desktop.xvfb.pid}/io").read_text()
    return int(re.search(r"^wchar: (\d+)$", io, re.M).group(1))


def settled_x_server_output(desktop):
    readings = [x_server_output(desktop)]

    def settled():
        time.sleep(0.2)
        readings.append(x_server_output(desktop))
        return readings[-1] == readings[-2]

    assert wait_until(settled)
    return readings[-1]


def open_context_menu_of_the_wide_input(desktop):
    left, top, right, bottom = desktop.rects[WIDE]
    desktop.tool("xdotool", "mousemove", "--window", desktop.window, str((left + right) // 2),
                 str((top + bottom) // 2), "click", "3")
    assert wait_until(lambda: len(desktop.tool("xdotool", "search", "--onlyvisible", "--pid",
                                               str(desktop.program.pid), "--class", "",
                                               check=False).split()) > 1), "no menu"


def paste_into_empty_wide_input(desktop):
    desktop.click(WIDE)
    desktop.key("ctrl+v")


class Row:
    def __init__(self, name, text, count, expected, **options):
        self.name, self.text, self.count, self.expected = name, text, count, expected
        self.options = options


ROWS = [
    Row("short", "12", 50, "12" * 50),
    Row("at_the_limit", "7", LIMIT, "7" * LIMIT),
    Row("one_piece_past_the_limit", "7", 200000, "7" * LIMIT, part=250000),
    Row("in_parts_far_past_the_limit", "3", 20_000_000, "3" * LIMIT),
    # 43,691 characters' worth of bytes are read: the last one is cut inside, past the limit.
    Row("three_byte_characters_past_the_limit", "あ", 50000, "あ" * LIMIT),
    Row("latin1_only", "é1", 100, "é1" * 100, targets="STRING"),
    Row("refused_utf8_then_text_plain", "ü", 10, "ü" * 10,
        targets="text/plain;charset=utf-8"),
]


@pytest.mark.parametrize("row", ROWS, ids=[row.name for row in ROWS])
def test_a_paste_takes_what_the_field_holds_and_reads_no_more(desktop, tmp_path, row):
    desktop.start()
    owner = Owner(desktop, tmp_path, row.text, row.count, late=LATE, **row.options)
    desktop.click(WIDE)
    before = peak_memory_kib(desktop.program)
    desktop.key("ctrl+v")
    assert wait_until(lambda: owner.events("request")), "the paste asked the owner nothing"
    output_before = x_server_output(desktop)
    # A text in parts: the owner is taken through to its end, though the rest goes unread.
    if row.count * len(row.text.encode()) > row.options.get("part", 65536):
        assert wait_until(lambda: owner.events("finished"), timeout=30), owner.all_events()[-3:]
    else:
        assert wait_until(lambda: owner.events("sent")), owner.all_events()[-3:]
    # The owner sends all of its text either way; the X server hands on only what is read.
    read = settled_x_server_output(desktop) - output_before
    most = MOST_READ + PART_COST * len(owner.events("sent"))
    assert read <= most
    assert peak_memory_kib(desktop.program) - before < MOST_HELD_KIB
    # Full or not, the field goes on: Backspace and a key change its end.
    desktop.key("BackSpace", "5")
    assert desktop.field_text(WIDE) == row.expected[:-1] + "5"


def test_a_transfer_cut_short_leaves_the_owner_serving(desktop, tmp_path):
    desktop.start()
    owner = Owner(desktop, tmp_path, "4", 5_000_000)
    paste_into_empty_wide_input(desktop)
    assert wait_until(lambda: len(owner.events("finished")) == 1, timeout=30)
    desktop.key("ctrl+a", "BackSpace", "ctrl+v")
    assert wait_until(lambda: len(owner.events("finished")) == 2, timeout=30)
    assert not owner.events("abandoned")
    assert desktop.field_text(WIDE) == "4" * LIMIT


def test_a_long_clipboard_of_xclip_is_pasted_and_xclip_still_serves_it(desktop):
    desktop.start()
    text = "8" * 5_000_000  # xclip sends anything past about 1 MB in parts
    desktop.set_clipboard(text)
    paste_into_empty_wide_input(desktop)
    desktop.key("1")
    assert wait_until(lambda: desktop.clipboard() == text), "xclip no longer serves its text"
    assert desktop.field_text(WIDE) == "8" * LIMIT


# A second for the owner to answer: one that answers within it pastes, a silent one costs the
# paste; either way the window answers again soon after, with what was typed meanwhile.
@pytest.mark.parametrize("options,expected", [({"late": 0.7}, "996"), ({"silent": True}, "6")],
                         ids=["late", "silent"])
def test_an_owner_has_a_second_to_answer_and_one_silent_costs_the_paste_not_the_window(
        desktop, tmp_path, options, expected):
    desktop.start()
    owner = Owner(desktop, tmp_path, "9", 2, **options)
    desktop.click(WIDE)
    asked = time.monotonic()
    desktop.key("ctrl+v", "6")
    assert desktop.field_text(WIDE) == expected
    answered = time.monotonic() - asked
    assert owner.events("request")
    assert answered < OWNER_WAIT + 1.5
    if options.get("silent"):
        assert answered >= OWNER_WAIT
    assert desktop.typical_request() == "44.8"


def test_a_paste_replaces_the_selection_and_is_one_undo_step(desktop, tmp_path):
    desktop.start()
    desktop.click(WIDE)
    desktop.key("1", "2", "3")
    owner = Owner(desktop, tmp_path, "45", 1)
    # Typed "123", then the paste, then typed "6": three undo steps.
    desktop.key("shift+Left", "ctrl+v", "6")
    assert wait_until(lambda: owner.events("sent"))
    desktop.key("ctrl+z")
    desktop.key("ctrl+z")
    assert desktop.field_text(WIDE) == "123"


def test_the_middle_button_pastes_the_primary_selection(desktop, tmp_path):
    desktop.start()
    owner = Owner(desktop, tmp_path, "7", 40000, selection="PRIMARY")
    left, top, right, bottom = desktop.rects[WIDE]
    desktop.tool("xdotool", "mousemove", "--window", desktop.window, str((left + right) // 2),
                 str((top + bottom) // 2), "click", "2")
    assert wait_until(lambda: owner.events("sent"))
    assert desktop.field_text(WIDE) == "7" * LIMIT


def test_the_context_menu_still_pastes(desktop, tmp_path):
    desktop.start()
    owner = Owner(desktop, tmp_path, "32", 1)
    open_context_menu_of_the_wide_input(desktop)
    desktop.key("p")  # the menu's Paste
    # The menu asks only what the clipboard offers; the paste itself asks for UTF-8 first.
    assert wait_until(lambda: owner.events("request")[-1:] == [
        {"event": "request", "target": "UTF8_STRING"}]), owner.all_events()
    assert desktop.field_text(WIDE) == "32"


def test_opening_the_context_menu_reads_no_text(desktop, tmp_path):
    desktop.start()
    owner = Owner(desktop, tmp_path, "5", 20_000_000)
    before = peak_memory_kib(desktop.program)
    open_context_menu_of_the_wide_input(desktop)
    # The menu asks what the clipboard offers, to show Paste enabled, and takes none of it.
    assert wait_until(lambda: owner.events("request")), "the menu asked nothing"
    asked = {event["target"] for event in owner.events("request")}
    assert asked == {"TARGETS"}, owner.all_events()[-3:]
    assert peak_memory_kib(desktop.program) - before < MOST_HELD_KIB
    desktop.key("p")  # Paste, which reads what the field holds
    assert wait_until(lambda: desktop.field_text(WIDE) == "5" * LIMIT)
