"""Fokuro.exe's font as a Windows user meets it: every text readable and the half-width
characters even, whether the system knows the template's face (a Japanese Windows) or not (a
Western one). Read from outside by the probe; run with the Wine driver only."""

from __future__ import annotations

import pytest

from wine_driver import WineDriver

TEMPLATE_FACE = "ＭＳ ゴシック"
# 11 points at the prefix's 96 dots an inch, as the dialog manager asks for it.
HEIGHT_11_POINTS = -15


@pytest.fixture
def program(start, driver):
    if not isinstance(driver, WineDriver):
        pytest.fail("the font is read by the Wine probe: run with --driver wine")
    program = start()
    yield program
    program.press("Escape")
    assert program.wait_for_exit() == 0


def test_the_face_is_the_template_one_where_installed_else_a_stand_in(program, driver):
    face, height = program.ask("font").split("\t")
    if driver.font_replacement:
        assert face == TEMPLATE_FACE
    else:
        assert face != TEMPLATE_FACE
    assert int(height) == HEIGHT_11_POINTS


def test_every_character_has_a_glyph(program):
    assert program.ask("missing") == ""


def test_half_width_characters_share_one_width(program):
    assert len(program.ask("widths").split()) == 1
