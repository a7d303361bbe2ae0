"""The window as a screen reader meets it, read from outside the program."""

from __future__ import annotations

import pytest

from driver import Accessible, Capability

TITLE = "Fokuro（デジタル一眼レフなら何ミリ？）"
CROP_GROUP = "レンズ表記の何倍相当"

RADIO_BUTTONS = {
    1001: "1.0倍相当 = 1Ds N_DIGITAL 14n",
    1002: "1.1倍相当",
    1003: "1.2倍相当",
    1004: "1.3倍相当 = EOS-D1",
    1005: "1.4倍相当",
    1006: "1.5倍相当 = Nikon-D1 D1X D1H D100 S1Pro S2Pro",
    1007: "1.6倍相当 = 10D D60 D30 istD",
    1008: "1.7倍相当 = SD-9",
}

FIELDS = {
    3010: "レンズのｍｍ 広角側（単焦点）",
    3011: "レンズのｍｍ 望遠側",
    4016: "デジタル一眼レフのｍｍ 広角側（単焦点）",
    4017: "デジタル一眼レフのｍｍ 望遠側",
}

BUTTONS = {2008: "ｍｍ変換", 2009: "終了", 2010: "入力消去", 2011: "作者Webへ"}


@pytest.fixture(autouse=True)
def _screen_reader(driver):
    driver.require(Capability.SCREEN_READER)


def mismatches(program, expected: dict[int, Accessible]) -> list[str]:
    found = []
    for control, wanted in expected.items():
        seen = program.screen_reader_control(control)
        if seen != wanted:
            found.append(f"{control}: {seen}, expected {wanted}")
    return found


def test_window_is_a_dialog_with_its_title(start):
    program = start()
    assert program.screen_reader_window() == Accessible("dialog", TITLE, "")


def test_crop_classes_are_radio_buttons_of_their_group(start):
    program = start()
    expected = {n: Accessible("radio button", text, CROP_GROUP) for n, text in RADIO_BUTTONS.items()}
    assert mismatches(program, expected) == []


def test_fields_are_named_by_frame_and_label(start):
    program = start()
    expected = {n: Accessible("text", name, "") for n, name in FIELDS.items()}
    assert mismatches(program, expected) == []


def test_buttons_and_the_picture_say_what_they_do(start):
    program = start()
    expected = {n: Accessible("push button", text, "") for n, text in BUTTONS.items()}
    expected[2012] = Accessible("image", "もう一つのWebページを開く", "")
    assert mismatches(program, expected) == []
