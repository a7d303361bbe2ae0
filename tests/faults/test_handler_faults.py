"""The web handler and the help engine missing, failing, hanging or crashing, and a program
folder full of shell syntax: what the user sees and what the handlers receive."""
import time

import pytest

from conftest import (AUTHOR_ICON, AUTHOR_PAGE, AUTHOR_WEB, HELP_FAILED, SECOND_PAGE, TITLE,
                      WIDE, FakeOpener, program_path, wait_until)

BEHAVIOURS = ["missing", "fails", "hangs", "crashes"]


def start_with_opener(desktop, tmp_path, behaviour, program=None):
    if behaviour == "missing":
        empty = tmp_path / "empty-bin"
        empty.mkdir()
        desktop.start(program, env={"PATH": str(empty)})
        return None
    opener = FakeOpener(tmp_path / "opener", behaviour)
    desktop.start(program, env={"PATH": f"{opener.folder}:/usr/bin:/bin"})
    return opener


def window_still_answers(desktop):
    """The window takes input again and converts, and nothing else opened."""
    assert desktop.program.poll() is None, desktop.output_so_far()
    assert desktop.wait_for_window(TITLE) == desktop.window
    assert desktop.typical_request() == "44.8"


@pytest.mark.parametrize("behaviour", BEHAVIOURS)
@pytest.mark.parametrize("control,address", [(AUTHOR_WEB, AUTHOR_PAGE),
                                             (AUTHOR_ICON, SECOND_PAGE)])
def test_a_web_page_that_cannot_be_opened_is_not_reported(desktop, tmp_path, behaviour,
                                                          control, address):
    opener = start_with_opener(desktop, tmp_path, behaviour)
    try:
        desktop.click(WIDE)
        desktop.key("5", "0")
        desktop.click(control)
        if opener:
            assert wait_until(opener.calls), "the handler was never asked"
            assert opener.calls() == [[address]]
        time.sleep(0.5)
        assert desktop.windows_named("fokuro") == [], "a box about the web page"
        assert desktop.field_text(WIDE) == "50"
        window_still_answers(desktop)
        desktop.key("Escape")
        assert desktop.wait_for_exit() == 0
    finally:
        if opener:
            opener.end_all()


@pytest.mark.parametrize("behaviour", BEHAVIOURS)
def test_help_that_cannot_start_says_so_and_help_that_hangs_keeps_the_window(
        desktop, tmp_path, behaviour):
    opener = start_with_opener(desktop, tmp_path, behaviour)
    try:
        desktop.key("F1")
        if behaviour == "hangs":
            # The viewer took the file and runs on; the window answers within the wait
            # for an answer from the opener.
            assert wait_until(lambda: opener and opener.calls())
            started = time.monotonic()
            window_still_answers(desktop)
            assert time.monotonic() - started < 5
            assert desktop.windows_named("fokuro") == []
        else:
            box = desktop.wait_for_window("fokuro")
            assert box, "no box about help"
            assert wait_until(lambda: desktop.active_window() == box)
            desktop.set_clipboard("sentinel")
            desktop.key("ctrl+c")
            assert wait_until(lambda: HELP_FAILED in (desktop.clipboard() or ""))
            desktop.key("Return")
            assert wait_until(lambda: not desktop.windows_named("fokuro"))
            assert wait_until(lambda: desktop.active_window() == desktop.window)
            window_still_answers(desktop)
        desktop.key("Escape")
        # A viewer still running does not keep the program.
        assert desktop.wait_for_exit() == 0
    finally:
        if opener:
            opener.end_all()


# What the program changes for its own start only (TMPDIR without a runtime folder,
# DBUS_SESSION_BUS_ADDRESS without a bus, QT_QPA_PLATFORMTHEME) its children must see as the
# session has it, as every other variable.
SESSIONS = {"with_a_runtime_folder": (), "without_a_runtime_folder": ("XDG_RUNTIME_DIR",)}


@pytest.mark.parametrize("unset", SESSIONS.values(), ids=SESSIONS.keys())
def test_the_handlers_get_the_programs_environment_unchanged(desktop, tmp_path, unset):
    opener = FakeOpener(tmp_path / "opener", "answers")
    (tmp_path / "temp").mkdir()
    desktop.start(env={"PATH": f"{opener.folder}:/usr/bin:/bin", "TMPDIR": str(tmp_path / "temp"),
                       "FOKURO_FAULTS_MARKER": "a b=c;$(d) 'é'\n表示",
                       "LANG": "ja_JP.UTF-8", "QT_QPA_PLATFORMTHEME": "fokuro-faults"},
                  unset=unset)
    desktop.key("F1")
    assert wait_until(opener.calls)
    desktop.click(AUTHOR_WEB)
    desktop.click(AUTHOR_ICON)
    assert wait_until(lambda: len(opener.environments()) == 3), opener.calls()
    assert [call[0] for call in opener.calls()] == [
        str(program_path().with_name("fokuro.HLP")), AUTHOR_PAGE, SECOND_PAGE]
    for environment in opener.environments():
        assert environment == desktop.program_env
    desktop.key("Escape")
    assert desktop.wait_for_exit() == 0


SHELL_FOLDER = "a b;$(touch INJECTED) `touch INJECTED2` 'q' \"dq\" & | <in >out *?[x]{a,b} ~$HOME #"


def test_a_program_folder_full_of_shell_syntax_reaches_the_handlers_as_one_argument(
        desktop, tmp_path):
    folder = tmp_path / SHELL_FOLDER
    folder.mkdir()
    program = folder / "fokuro"
    program.write_bytes(program_path().read_bytes())
    program.chmod(0o755)
    opener = start_with_opener(desktop, tmp_path, "answers", program=program)
    desktop.key("F1")
    assert wait_until(opener.calls)
    desktop.click(AUTHOR_WEB)
    assert wait_until(lambda: len(opener.calls()) == 2)
    time.sleep(0.3)
    assert opener.calls() == [[str(folder / "fokuro.HLP")], [AUTHOR_PAGE]]
    desktop.key("Escape")
    assert desktop.wait_for_exit() == 0
    injected = [p for p in tmp_path.rglob("INJECTED*")] + list(tmp_path.rglob("out"))
    assert injected == []
