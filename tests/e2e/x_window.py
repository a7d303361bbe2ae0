"""What a program's window is to the X server, whichever platform layer made it: input through
XTEST, the frame as the window manager offers it, the clipboard. A driver's program class
takes these and adds its own way of reading the controls."""

from __future__ import annotations

import secrets
from typing import Sequence

from driver import FrameFacts, wait_until
from x_server import XServer

# _MOTIF_WM_HINTS: flags say which fields count; functions and decorations.
MWM_HINTS_FUNCTIONS, MWM_HINTS_DECORATIONS = 0x1, 0x2
MWM_FUNC_ALL, MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 0x1, 0x8, 0x10, 0x20
MWM_DECOR_ALL, MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x1, 0x20, 0x40
# WM_NORMAL_HINTS flags.
P_MIN_SIZE, P_MAX_SIZE = 0x10, 0x20


class XWindowMixin:
    """Needs _server (the XServer), _window (the program's top-level X window) and click()."""

    _server: XServer
    # The keys that select a whole field's text before a copy.
    SELECT_ALL_KEYS: Sequence[str] = ("ctrl+a",)

    # ------------------------------------------------------------------ input
    def press(self, *keys: str) -> None:
        self._server.xdotool("key", *keys)

    def type(self, text: str) -> None:
        self._server.xdotool("type", "--delay", "20", text)

    def activate(self) -> None:
        self._server.xdotool("windowactivate", "--sync", str(self._window.id))
        self.wait_until_active()

    def click_close_box(self) -> None:
        # openbox draws the close box as the right-most button of the title bar.
        extents = self._server.property_of(self._window, "_NET_FRAME_EXTENTS")
        assert extents, "no _NET_FRAME_EXTENTS on the window"
        _, right, top, _ = (int(v) for v in extents)
        x, y = self._server.origin_of(self._window)
        width = self._window.get_geometry().width
        self._server.xdotool("mousemove", str(x + width + right - top // 2),
                             str(y - top // 2), "click", "1")

    # --------------------------------------------------------------- reading
    def is_active(self) -> bool:
        return self._server.active_window_id() == self._window.id

    def title(self) -> str:
        return self._server.window_name(self._window) or ""

    def window_is_gone(self) -> bool:
        return not self._server.is_viewable(self._window)

    def frame(self) -> FrameFacts:
        server, window = self._server, self._window
        geometry = window.get_geometry()
        motif = list(server.property_of(window, "_MOTIF_WM_HINTS") or (0, 0, 0))
        flags, functions, decorations = motif[0], motif[1], motif[2]
        hints = window.get_wm_normal_hints()
        fixed = None
        if (hints.flags & P_MIN_SIZE and hints.flags & P_MAX_SIZE and
                (hints.min_width, hints.min_height) == (hints.max_width, hints.max_height)):
            fixed = (hints.min_width, hints.min_height)
        actions = server.atom_names(window, "_NET_WM_ALLOWED_ACTIONS")
        types = server.atom_names(window, "_NET_WM_WINDOW_TYPE")
        states = server.atom_names(window, "_NET_WM_STATE")
        transient = window.get_wm_transient_for()

        def offered(function_bit: int, decoration_bit: int) -> bool:
            by_functions = not flags & MWM_HINTS_FUNCTIONS or functions & (
                MWM_FUNC_ALL | function_bit)
            by_decorations = flags & MWM_HINTS_DECORATIONS and decorations & (
                MWM_DECOR_ALL | decoration_bit)
            return bool(by_functions or by_decorations)

        if "_NET_WM_ACTION_RESIZE" in actions:
            fixed = None
        return FrameFacts(
            client_size=(geometry.width, geometry.height),
            fixed_size=fixed,
            offers_minimize=offered(MWM_FUNC_MINIMIZE, MWM_DECOR_MINIMIZE),
            offers_maximize=offered(MWM_FUNC_MAXIMIZE, MWM_DECOR_MAXIMIZE) or
            "_NET_WM_ACTION_MAXIMIZE_HORZ" in actions or "_NET_WM_ACTION_MAXIMIZE_VERT" in actions,
            offers_close=not flags & MWM_HINTS_FUNCTIONS or bool(
                functions & (MWM_FUNC_ALL | MWM_FUNC_CLOSE)),
            task_bar_button="_NET_WM_WINDOW_TYPE_NORMAL" in types and transient is None and
            "_NET_WM_STATE_SKIP_TASKBAR" not in states,
            details=(f"motif hints {motif}, normal hints min {hints.min_width}x"
                     f"{hints.min_height} max {hints.max_width}x{hints.max_height} flags "
                     f"{hints.flags:#x}, actions {actions}, types {types}, states {states}, "
                     f"transient for {transient}"),
        )

    def mark_clipboard(self, text: str) -> None:
        """Puts text in the clipboard, so that a copy is told from what was there before."""
        self._server.put_in_clipboard(text)

    def copy_text(self, control: int) -> str:
        sentinel = f"e2e-sentinel-{secrets.token_hex(8)}"
        self.mark_clipboard(sentinel)
        self.click(control)
        self.press(*self.SELECT_ALL_KEYS, "ctrl+c")

        def copied() -> str | None:
            text = self._server.clipboard()
            return None if text in (None, sentinel) else text

        return wait_until(copied, f"a copy of control {control} in the clipboard")
