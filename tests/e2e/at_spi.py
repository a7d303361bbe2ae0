"""Reading a program through AT-SPI, as a screen reader does: from outside the process, without
touching its focus or selection. Needs DISPLAY and a session bus (dbus-run-session)."""

from __future__ import annotations

from driver import Accessible


def atspi():
    import pyatspi  # needs DISPLAY and the session bus, so imported once both are set

    return pyatspi


def children(accessible) -> list:
    found = []
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            found.append(child)
    return found


def application_of(pid: int):
    desktop = atspi().Registry.getDesktop(0)
    for application in children(desktop):
        try:
            if application.get_process_id() == pid:
                return application
        except Exception:  # an application that left while we looked
            continue
    return None


def top_level(pid: int, name: str):
    application = application_of(pid)
    if application is None:
        return None
    application.clear_cache()
    for top in children(application):
        if top.name == name:
            return top
    return None


def as_seen(accessible) -> Accessible:
    accessible.clear_cache()
    return Accessible(accessible.getRoleName(), accessible.name, accessible.description)
