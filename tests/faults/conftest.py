"""A desktop of its own for each fault test: Xvfb, openbox, the program, xdotool.

The program under test and the rectangles helper come from the environment: FOKURO_PROGRAM and
FOKURO_RECTS when set (an installed program, say), else FOKURO_BUILT_PROGRAM and
FOKURO_BUILT_RECTS, which CTest sets to the build's.
"""
import os
import shutil
import signal
import subprocess
import time
from pathlib import Path

import pytest

TITLE = "Fokuro（デジタル一眼レフなら何ミリ？）"
AUTHOR_PAGE = "https://fokuro.example/"
SECOND_PAGE = "https://fokuro.example/cameras/"
HELP_FAILED = "ﾍﾙﾌﾟの起動に失敗しました。"
STEP_TIMEOUT = float(os.environ.get("FAULTS_STEP_TIMEOUT", "10"))

WIDE, TELE, WIDE_RESULT, TELE_RESULT = 3010, 3011, 4016, 4017
CONVERT, EXIT, CLEAR, AUTHOR_WEB, AUTHOR_ICON = 2008, 2009, 2010, 2011, 2012


def wait_until(condition, timeout=STEP_TIMEOUT, step=0.05):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(step)


class Desktop:
    """One X server with openbox; runs programs on it and drives them like a user."""

    def __init__(self, work: Path):
        self.work = work
        self.processes = []
        display_file = work / "display"
        with open(display_file, "w") as out:
            xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(out.fileno()), "-screen", "0", "1024x768x24",
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(out.fileno(),), stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL)
        self.xvfb = xvfb
        self.processes.append(xvfb)
        if not wait_until(lambda: display_file.read_text().strip()):
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + display_file.read_text().strip()
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "DISPLAY": self.display,
            "LC_ALL": "C.UTF-8",
        }
        openbox_home = work / "openbox-home"
        openbox_home.mkdir()
        self.processes.append(subprocess.Popen(
            ["openbox"], env={**self.env, "HOME": str(openbox_home)},
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        if not wait_until(lambda: "window id" in self.tool(
                "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)):
            raise RuntimeError("openbox did not start")
        self.program = None
        self.window = None

    # ------------------------------------------------------------------ tools
    def tool(self, *args, check=True, input=None):
        done = subprocess.run(list(args), env=self.env, capture_output=True, text=True,
                              input=input, timeout=STEP_TIMEOUT)
        if check and done.returncode != 0:
            raise RuntimeError(f"{args} failed: {done.stderr}")
        return done.stdout

    def key(self, *keys):
        self.tool("xdotool", "key", "--clearmodifiers", *keys)
        time.sleep(0.05)

    # ---------------------------------------------------------- the program
    def start(self, program=None, env=None, unset=(), cwd=None):
        """Starts the program with a session environment changed by `env` and `unset`."""
        run_env = {**self.env, "HOME": str(self.work / "home"),
                   "XDG_RUNTIME_DIR": str(self.work / "runtime")}
        (self.work / "home").mkdir(exist_ok=True)
        (self.work / "runtime").mkdir(mode=0o700, exist_ok=True)
        run_env.update(env or {})
        for name in unset:
            run_env.pop(name, None)
        self.program_env = run_env
        self.program = subprocess.Popen(
            [str(program or program_path())], env=run_env, cwd=cwd or self.work,
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True)
        self.processes.append(self.program)
        self.window = self.wait_for_window(TITLE)
        assert self.window, f"no window; the program said: {self.output_so_far()}"
        assert wait_until(lambda: self.active_window() == self.window), "never active"
        return self.program

    def output_so_far(self):
        if self.program.poll() is None:
            return "(still running)"
        return self.program.stdout.read().decode(errors="replace")

    def windows_named(self, name):
        found = self.tool("xdotool", "search", "--all", "--onlyvisible", "--pid",
                          str(self.program.pid), "--name", f"^{name}$", check=False)
        return found.split()

    def wait_for_window(self, name, timeout=STEP_TIMEOUT):
        found = wait_until(lambda: self.windows_named(name), timeout)
        return found[0] if found else None

    def active_window(self):
        return self.tool("xdotool", "getactivewindow", check=False).strip()

    def wait_for_exit(self, timeout=STEP_TIMEOUT):
        try:
            return self.program.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def client_geometry(self, window=None):
        info = self.tool("xwininfo", "-id", window or self.window)
        value = {}
        for line in info.splitlines():
            line = line.strip()
            for key, name in (("Absolute upper-left X:", "x"), ("Absolute upper-left Y:", "y"),
                              ("Width:", "width"), ("Height:", "height")):
                if line.startswith(key):
                    value[name] = int(line[len(key):])
        return value

    # -------------------------------------------------------- the controls
    def control_rects(self, extra_env=None):
        out = subprocess.run([rects_tool_path()], env={**self.env, **(extra_env or {})},
                             capture_output=True, text=True, check=True).stdout
        rects = {}
        for line in out.splitlines():
            words = line.split()
            if words[0] == "client":
                rects["client"] = (int(words[1]), int(words[2]))
            else:
                rects[int(words[0])] = tuple(int(w) for w in words[1:])
        return rects

    def click(self, control, repeat=1, rects=None):
        left, top, right, bottom = (rects or self.rects)[control]
        self.tool("xdotool", "mousemove", "--window", self.window, str((left + right) // 2),
                  str((top + bottom) // 2), "click", "--repeat", str(repeat), "--delay", "60",
                  "1")
        time.sleep(0.1)

    @property
    def rects(self):
        if not hasattr(self, "_rects"):
            self._rects = self.control_rects()
        return self._rects

    def set_clipboard(self, text):
        subprocess.Popen(["xclip", "-selection", "clipboard", "-i"], env=self.env,
                         stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL).communicate(text.encode())
        assert wait_until(lambda: self.clipboard() == text), "the clipboard kept no text"

    def clipboard(self):
        # An owner that loses the clipboard while a request to it is on its way never answers
        # it, and xclip waits for ever: such a read counts as none, and the caller asks again.
        try:
            done = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.env,
                                  capture_output=True, timeout=STEP_TIMEOUT / 4)
        except subprocess.TimeoutExpired:
            return None
        return done.stdout.decode(errors="replace") if done.returncode == 0 else None

    def field_text(self, control, rects=None):
        """What a field holds, as the user gets it: click, select all, copy."""
        sentinel = f"sentinel-{time.monotonic_ns()}"
        self.set_clipboard(sentinel)
        self.click(control, rects=rects)
        self.key("ctrl+a", "ctrl+c")
        text = wait_until(lambda: (lambda t: t if t != sentinel else None)(self.clipboard()))
        return text if text is not None else sentinel

    def typical_request(self, rects=None):
        """Types 28 into the wide input and converts at the checked 1.6: 44.8."""
        self.click(WIDE, rects=rects)
        self.key("ctrl+a", "BackSpace", "2", "8")
        self.click(CONVERT, rects=rects)
        return self.field_text(WIDE_RESULT, rects=rects)

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGKILL) if process is self.program \
                        else process.kill()
                except ProcessLookupError:
                    pass
                process.wait()


def _from_environment(chosen, built):
    value = os.environ.get(chosen) or os.environ.get(built)
    if not value:
        raise pytest.UsageError(f"set {chosen} (or {built})")
    return Path(value).resolve()


def program_path():
    return _from_environment("FOKURO_PROGRAM", "FOKURO_BUILT_PROGRAM")


def rects_tool_path():
    return str(_from_environment("FOKURO_RECTS", "FOKURO_BUILT_RECTS"))


@pytest.fixture
def desktop(tmp_path):
    for tool in ("Xvfb", "openbox", "xdotool", "xclip", "xprop", "xwininfo"):
        assert shutil.which(tool), f"{tool} is missing (scripts/install-deps.sh)"
    made = Desktop(tmp_path)
    try:
        yield made
    finally:
        made.close()


class FakeOpener:
    """An xdg-open of our own that records its arguments, one NUL-ended list per call, and
    its environment, NUL-ended variables and one more NUL per call."""

    BEHAVIOURS = {
        "answers": "exit 0",
        "fails": "exit 3",
        "hangs": "exec sleep 600",
        "crashes": "kill -SEGV $$",
    }

    def __init__(self, folder: Path, behaviour: str):
        self.folder = folder
        self.log = folder / "calls"
        self.environment_log = folder / "environments"
        folder.mkdir(parents=True, exist_ok=True)
        script = folder / "xdg-open"
        script.write_text(
            "#!/bin/sh\n"
            f"{{ printf '%s\\n' \"$#\"; printf '%s\\0' \"$@\"; printf '\\n'; }} >>'{self.log}'\n"
            f"{{ env -0; printf '\\0'; }} >>'{self.environment_log}'\n"
            f"echo $$ >>'{folder / 'pids'}'\n"
            f"{self.BEHAVIOURS[behaviour]}\n")
        script.chmod(0o755)

    def calls(self):
        """Each call's argument list."""
        if not self.log.exists():
            return []
        calls = []
        lines = self.log.read_bytes().split(b"\n")
        index = 0
        while index + 1 < len(lines) and lines[index]:
            count = int(lines[index])
            arguments = lines[index + 1].split(b"\0")[:count]
            calls.append([a.decode() for a in arguments])
            index += 2
        return calls

    def environments(self):
        """Each call's environment, but for PWD, which the shell running the script adds."""
        if not self.environment_log.exists():
            return []
        environments = []
        # A variable is never empty ("NAME=" at least): two NULs in a row end a call.
        for record in self.environment_log.read_bytes().split(b"\0\0")[:-1]:
            variables = dict(v.decode().split("=", 1) for v in record.split(b"\0"))
            variables.pop("PWD", None)
            environments.append(variables)
        return environments

    def end_all(self):
        pids = self.folder / "pids"
        if pids.exists():
            for pid in pids.read_text().split():
                try:
                    os.kill(int(pid), signal.SIGKILL)
                except ProcessLookupError:
                    pass
