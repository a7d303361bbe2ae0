"""The window as openbox shows it: placed by its outer frame, one page per double click,
input bounded at the platform's limit."""
import time

from conftest import AUTHOR_ICON, SECOND_PAGE, WIDE, FakeOpener, wait_until


def frame_extents(desktop):
    line = desktop.tool("xprop", "-id", desktop.window, "_NET_FRAME_EXTENTS")
    left, right, top, bottom = (int(v) for v in line.split("=")[1].split(","))
    return left, right, top, bottom


def test_the_outer_frame_is_centred_on_the_screen(desktop):
    desktop.start()
    left, right, top, bottom = frame_extents(desktop)
    assert top > 0, "openbox gave the window no title bar"
    client = desktop.client_geometry()
    outer_width = client["width"] + left + right
    outer_height = client["height"] + top + bottom
    # The work area is the whole 1024 x 768 screen: openbox docks no bar.
    expected = (512 - outer_width // 2, 384 - outer_height // 2)
    frame_top_left = (client["x"] - left, client["y"] - top)
    assert frame_top_left == expected


def test_a_double_click_on_the_icon_picture_opens_the_second_page_once(desktop, tmp_path):
    opener = FakeOpener(tmp_path / "opener", "answers")
    desktop.start(env={"PATH": f"{opener.folder}:/usr/bin:/bin"})
    desktop.click(AUTHOR_ICON, repeat=2)
    assert wait_until(opener.calls), "the icon picture opened nothing"
    time.sleep(0.5)  # a second request would have arrived by now
    assert opener.calls() == [[SECOND_PAGE]]
    desktop.click(AUTHOR_ICON)
    assert wait_until(lambda: len(opener.calls()) == 2)
    assert opener.calls() == [[SECOND_PAGE], [SECOND_PAGE]]


def test_a_paste_longer_than_the_limit_is_cut_and_the_field_stays_editable(desktop):
    desktop.start()
    desktop.set_clipboard("7" * 40000)
    desktop.click(WIDE)
    desktop.key("ctrl+v")
    desktop.key("BackSpace", "BackSpace", "1", "2", "3")
    text = desktop.field_text(WIDE)
    assert len(text) == 32767
    assert text == "7" * 32765 + "12"
    assert desktop.typical_request() == "44.8"
