"""Under X11 the dock ties a window to its launcher by WM_CLASS (against StartupWMClass) or
_KDE_NET_WM_DESKTOP_FILE (against the entry's name), and ends the launch feedback when the
window answers the startup notification it was started with."""

import os

import pytest
from Xlib import X, display as xdisplay

from desktop_helpers import require_tool, start_program, stop, wait_until


def program_window(connection, pid):
    """The mapped top-level window of process `pid`, or None."""
    pid_atom = connection.intern_atom("_NET_WM_PID")
    pending = list(connection.screen().root.query_tree().children)
    while pending:
        window = pending.pop()
        try:
            owner = window.get_full_property(pid_atom, X.AnyPropertyType)
            viewable = window.get_attributes().map_state == X.IsViewable
        except Xlib.error.BadWindow:
            continue
        if owner is not None and owner.value[0] == pid and viewable:
            return window
        pending.extend(window.query_tree().children)
    return None


def text_property(connection, window, name):
    prop = window.get_full_property(connection.intern_atom(name), X.AnyPropertyType)
    if prop is None:
        return None
    value = prop.value
    return value.decode("utf-8") if isinstance(value, bytes) else value


def group_property(connection, window, name):
    """A property of the window or, as Qt keeps the group's ones, of its client leader."""
    value = text_property(connection, window, name)
    if value is not None:
        return value
    leader = window.get_full_property(connection.intern_atom("WM_CLIENT_LEADER"),
                                      X.AnyPropertyType)
    if leader is None:
        return None
    return text_property(connection, connection.create_resource_object("window",
                                                                       leader.value[0]), name)


@pytest.fixture
def launch(program, x_display):
    """Starts the program on the private display and yields (connection, process, window)."""
    require_tool("Xvfb")
    started = []

    def run(extra_environment=None):
        connection = xdisplay.Display(x_display)
        environment = dict(os.environ, DISPLAY=x_display, QT_QPA_PLATFORM="xcb")
        environment.pop("WAYLAND_DISPLAY", None)
        environment.update(extra_environment or {})
        process = start_program(program, environment)
        started.append((connection, process))
        window = wait_until(lambda: program_window(connection, process.pid)
                            or process.poll() is not None, "the program's window")
        if process.poll() is not None:
            pytest.fail(f"the program ended with {process.returncode}: "
                        f"{process.stderr.read().decode(errors='replace')}")
        return connection, process, window

    yield run
    for connection, process in started:
        stop(process)
        connection.close()


def test_window_class_and_desktop_file_name_the_entry(launch, desktop_entry, desktop_id):
    connection, process, window = launch()
    instance, window_class = window.get_wm_class()
    assert desktop_entry["StartupWMClass"] == desktop_id
    assert window_class == desktop_entry["StartupWMClass"]
    assert instance == os.path.basename(desktop_entry["Exec"].split()[0])
    # Qt 6.4's xcb plugin sets no _KDE_NET_WM_DESKTOP_FILE (KWin then goes by WM_CLASS);
    # a Qt that sets it must set the same name.
    assert group_property(connection, window, "_KDE_NET_WM_DESKTOP_FILE") in (None, desktop_id)
    assert desktop_entry["Icon"] == desktop_id
    assert process.poll() is None


def read_startup_messages(connection, collected):
    """Appends every complete _NET_STARTUP_INFO text that has arrived to `collected`."""
    begin = connection.intern_atom("_NET_STARTUP_INFO_BEGIN")
    more = connection.intern_atom("_NET_STARTUP_INFO")
    partial = collected.setdefault(None, {})
    while connection.pending_events():
        event = connection.next_event()
        if event.type != X.ClientMessage or event.client_type not in (begin, more):
            continue
        chunk = bytes(event.data[1])
        text = (b"" if event.client_type == begin else partial.get(event.window.id, b"")) + chunk
        if b"\0" in text:
            collected.setdefault("messages", []).append(text.split(b"\0")[0].decode())
            partial.pop(event.window.id, None)
        else:
            partial[event.window.id] = text
    return collected.get("messages")


def test_window_answers_the_startup_notification(launch, desktop_entry, x_display):
    assert desktop_entry["StartupNotify"] == "true"
    listener = xdisplay.Display(x_display)
    try:
        listener.screen().root.change_attributes(event_mask=X.PropertyChangeMask)
        listener.sync()
        startup_id = "fokuro-test_TIME0"
        _, process, _ = launch({"DESKTOP_STARTUP_ID": startup_id})
        collected = {}
        messages = wait_until(lambda: read_startup_messages(listener, collected),
                              "a startup-notification message on the root window")
        assert messages == [f"remove: ID={startup_id}"]
        assert process.poll() is None
    finally:
        listener.close()
