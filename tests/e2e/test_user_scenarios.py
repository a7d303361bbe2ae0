"""The whole program as a user meets it: real input, real window manager, texts read back as a
screen reader reads them. Each scenario starts its own copies and leaves none behind."""

from __future__ import annotations

from driver import Capability, HelpOpener, wait_until

TITLE = "Fokuro（デジタル一眼レフなら何ミリ？）"
HELP_FAILURE = "ﾍﾙﾌﾟの起動に失敗しました。"

CROP_1_5, CROP_1_6 = 1006, 1007
CONVERT, EXIT, CLEAR, AUTHOR_WEB, AUTHOR_ICON = 2008, 2009, 2010, 2011, 2012
WIDE_MM, TELE_MM = 3010, 3011
WIDE_RESULT, TELE_RESULT = 4016, 4017


def typical_request(program):
    """Class 1.6 as opened, 28 into the wide field, a click on convert."""
    program.type("28")
    program.click(CONVERT)
    program.wait_for_text(WIDE_RESULT, "44.8")
    assert program.text(TELE_RESULT) == ""


def expect_clean_exit(program, how):
    assert program.wait_for_exit() == 0, f"{how}: exit status"


def test_title_and_client_size(start, driver):
    program = start()
    assert program.title() == TITLE
    assert program.frame().client_size == driver.layout_client_size()
    program.press("Escape")
    expect_clean_exit(program, "Escape")


def test_typical_request(start):
    program = start()
    # A fresh window: class 1.6 checked, the focus in the wide field, every field empty.
    assert program.is_checked(CROP_1_6)
    assert program.focused_control() == WIDE_MM
    assert [program.text(n) for n in (WIDE_MM, TELE_MM, WIDE_RESULT, TELE_RESULT)] == [""] * 4
    typical_request(program)
    assert program.text(WIDE_MM) == "28"
    assert program.focused_control() == CONVERT


def test_zoom_at_1_5_by_mouse(start):
    program = start()
    program.click(CROP_1_5)
    wait_until(lambda: program.is_checked(CROP_1_5), "class 1.5 to be checked")
    assert not program.is_checked(CROP_1_6)
    program.click(WIDE_MM)
    program.type("17")
    program.press("Tab")
    program.type("55")
    program.click(CONVERT)
    program.wait_for_text(WIDE_RESULT, "25.5")
    assert program.text(TELE_RESULT) == "82.5"


def test_tab_cycle(start):
    program = start()
    # The wide field, the tele field, convert and clear (typing there changes nothing), then
    # the wide field again with its text selected, so typing replaces it.
    for stop, typed in ((WIDE_MM, "28"), (TELE_MM, "50"), (CONVERT, "7"), (CLEAR, "7"),
                        (WIDE_MM, "35"), (TELE_MM, "9")):
        program.wait_for_focus(stop)
        program.type(typed)
        program.press("Tab")
    program.wait_for_focus(CONVERT)
    # Space on the convert button converts 35 and 9.
    program.press("space")
    program.wait_for_text(WIDE_RESULT, "56.")
    assert program.text(TELE_RESULT) == "14.4"
    assert program.text(WIDE_MM) == "35"
    assert program.text(TELE_MM) == "9"


def test_enter_closes_without_converting(start):
    program = start()
    program.type("28")
    program.wait_for_text(WIDE_MM, "28")
    program.press("Return")
    expect_clean_exit(program, "Enter")


def test_escape_closes(start):
    program = start()
    program.type("28")
    program.wait_for_text(WIDE_MM, "28")
    program.press("Escape")
    expect_clean_exit(program, "Escape")


def test_alt_f4_closes(start):
    program = start()
    program.press("alt+F4")
    expect_clean_exit(program, "Alt+F4")


def test_close_box_closes(start):
    program = start()
    program.click_close_box()
    expect_clean_exit(program, "the close box")


def test_exit_button_closes(start):
    program = start()
    program.type("28")
    program.click(EXIT)
    expect_clean_exit(program, "the exit button")


def test_clear_keeps_results(start):
    program = start()
    program.click(CROP_1_5)
    program.click(WIDE_MM)
    program.type("17")
    program.press("Tab")
    program.type("55")
    program.click(CONVERT)
    program.wait_for_text(WIDE_RESULT, "25.5")
    program.click(CLEAR)
    program.wait_for_text(WIDE_MM, "")
    assert program.text(TELE_MM) == ""
    assert program.text(WIDE_RESULT) == "25.5"
    assert program.text(TELE_RESULT) == "82.5"


def test_f1_hands_the_help_file_to_the_opener(start, driver):
    program = start(help_opener=HelpOpener.RECORDING)
    for presses in (1, 2):
        program.press("F1")
        wait_until(lambda: len(program.help_requests()) >= presses,
                   f"{presses} requests to the help opener")
    # The window goes on as before; the opener has answered each press before the next key.
    typical_request(program)
    assert program.help_requests() == [[driver.expected_help_file()]] * 2


def test_f1_without_an_opener_shows_the_failure(start, driver):
    program = start(help_opener=HelpOpener.MISSING)
    program.press("F1")
    box = program.message_box(driver.application_name())
    wait_until(box.is_active, "the message box to take the focus")
    assert HELP_FAILURE in box.text.splitlines(), f"the box says {box.text!r}"
    box.press("Return")
    wait_until(box.is_gone, "Enter to close the box")
    assert program.is_running(), "the program ended with the box"
    program.wait_until_active()
    program.click(WIDE_MM)
    typical_request(program)


def test_web_buttons_hand_their_addresses_over(start):
    program = start(help_opener=HelpOpener.RECORDING)
    opened = []
    # One click at a time: each hands its address to a handler of its own.
    for control, address in ((AUTHOR_WEB, "https://fokuro.example/"),
                             (AUTHOR_ICON, "https://fokuro.example/cameras/")):
        program.click(control)
        opened.append(address)
        wait_until(lambda: program.opened_addresses() == opened,
                   lambda: f"{opened}; handed over so far: {program.opened_addresses()}")
    assert program.is_running()
    assert program.title() == TITLE


def test_command_line_changes_nothing(start):
    program = start(["-style", "fusion", "-reverse", "-platform", "offscreen", "--foo", "bar"])
    assert program.title() == TITLE
    typical_request(program)
    program.press("Escape")
    expect_clean_exit(program, "Escape")


def test_empty_home_stays_empty(start, driver, tmp_path):
    program = start(fresh_home=tmp_path)
    typical_request(program)
    program.press("Escape")
    expect_clean_exit(program, "Escape")
    assert driver.user_writes(tmp_path) == [], "the program wrote into the user's places"


def test_fixed_frame_without_minimize_or_maximize(start, driver):
    program = start()
    frame = program.frame()
    assert frame.fixed_size == driver.layout_client_size(), frame.details
    # Wine lets the window manager minimize and maximize every window (docs/windows.md).
    if Capability.FRAME_FOLLOWS_WINDOW_STYLE in driver.capabilities:
        assert not frame.offers_minimize, frame.details
        assert not frame.offers_maximize, frame.details
    assert frame.offers_close, frame.details
    assert frame.task_bar_button, frame.details


def test_second_copy_is_independent(start):
    first = start()
    second = start()
    typical_request(second)
    first.activate()
    assert first.text(WIDE_MM) == ""
    assert first.text(WIDE_RESULT) == ""
    first.click(WIDE_MM)
    first.press("Escape")
    expect_clean_exit(first, "Escape in the first copy")
    assert second.is_running(), "closing the first copy ended the second"
    assert second.text(WIDE_RESULT) == "44.8"
    second.wait_until_active()
    second.press("Escape")
    expect_clean_exit(second, "Escape in the second copy")


def test_select_all_and_copy_take_the_fields_texts(start):
    program = start()
    typical_request(program)
    assert program.copy_text(WIDE_RESULT) == "44.8"
    assert program.copy_text(WIDE_MM) == "28"
    # Copying leaves the window as it was.
    assert program.text(WIDE_MM) == "28"
    assert program.text(WIDE_RESULT) == "44.8"
