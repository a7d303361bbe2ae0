#!/usr/bin/env python3
"""Paste benchmark: what pasting a long text into the wide input costs the real program.

For each size, a fresh program on its own Xvfb and openbox: the clipboard is filled with
that many digits (xclip), Ctrl+V goes to the wide input (it has the focus when the window
opens), and the script measures
  - answer: from sending Ctrl+V (and Ctrl+A behind it) until the window serves the field's
    selection as the X PRIMARY selection: its event loop has taken the paste, the next key
    and a request from another program. The same probe on the idle window (one typed
    character, Ctrl+A) is given as the probe's own cost;
  - peak: the process's VmHWM after the answer, against the idle window's VmHWM;
  - settled: VmRSS three seconds after the answer, against the idle window's VmRSS;
  - kept: how many characters the field holds afterwards (select all, copy).

    tools/paste/paste-bench.py PROGRAM [SIZE ...]

Sizes are byte counts (32768 1048576 104857600 by default). Not a test: it prints figures.
"""
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

TITLE = "Fokuro（デジタル一眼レフなら何ミリ？）"


def wait_until(condition, timeout=20.0, step=0.05):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(step)


def memory_kib(pid, field):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith(field + ":"):
            return int(line.split()[1])
    raise RuntimeError(f"no {field} for {pid}")


class Session:
    def __init__(self, work, program):
        self.processes = []
        display_file = Path(work) / "display"
        with open(display_file, "w") as out:
            self.spawn(["Xvfb", "-displayfd", str(out.fileno()), "-screen", "0", "1024x768x24",
                        "-nolisten", "tcp", "-noreset"], pass_fds=(out.fileno(),))
        wait_until(lambda: display_file.read_text().strip())
        self.env = {"PATH": os.environ["PATH"], "LC_ALL": "C.UTF-8",
                    "DISPLAY": ":" + display_file.read_text().strip(),
                    "HOME": str(work), "XDG_RUNTIME_DIR": str(work)}
        self.spawn(["openbox"])
        wait_until(lambda: "window id" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"))
        self.program = self.spawn([program])
        self.window = wait_until(lambda: self.run(
            "xdotool", "search", "--onlyvisible", "--pid", str(self.program.pid), "--name",
            f"^{TITLE}$").split()[:1])
        if not self.window:
            raise RuntimeError("the program showed no window")
        self.window = self.window[0]

    def spawn(self, command, **options):
        process = subprocess.Popen(command, env=getattr(self, "env", None),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   **options)
        self.processes.append(process)
        return process

    def run(self, *command, stdin=None, timeout=300):
        return subprocess.run(command, env=self.env, input=stdin, capture_output=True,
                              timeout=timeout).stdout.decode(errors="replace")

    def fill_clipboard(self, size):
        self.set_clipboard(b"1234567890" * (size // 10) + b"1234567890"[: size % 10])

    def set_clipboard(self, data):
        self.set_selection("clipboard", data)

    def set_selection(self, selection, data):
        # xclip stays behind to serve the text: it must hold none of our pipes open.
        xclip = subprocess.Popen(["xclip", "-selection", selection, "-i"], env=self.env,
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        xclip.communicate(data)
        if not wait_until(lambda: "STRING" in self.run("xclip", "-o", "-selection", selection,
                                                       "-t", "TARGETS", timeout=10)):
            raise RuntimeError("xclip holds no text")

    def end(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.kill()
                process.wait()


def probe(session, keys):
    """Milliseconds from sending the keys until the window serves its selection."""
    session.set_selection("primary", b"sentinel")
    wait_until(lambda: session.run("xclip", "-o", "-selection", "primary") == "sentinel")
    started = time.monotonic()
    session.run("xdotool", "key", *keys)
    served = wait_until(lambda: session.run("xclip", "-o", "-selection", "primary",
                                            timeout=300) not in ("sentinel", ""),
                        timeout=300, step=0.002)
    if not served:
        raise RuntimeError("the window did not answer")
    return (time.monotonic() - started) * 1000.0


def measure(program, size):
    with tempfile.TemporaryDirectory() as work:
        session = Session(work, program)
        try:
            time.sleep(2.0)  # the window settles after its first paint
            pid = session.program.pid
            idle_rss, idle_peak = memory_kib(pid, "VmRSS"), memory_kib(pid, "VmHWM")
            idle_probe_ms = probe(session, ["1", "ctrl+a"])
            session.run("xdotool", "key", "BackSpace")
            session.fill_clipboard(size)
            answer_ms = probe(session, ["ctrl+v", "ctrl+a"])
            peak = memory_kib(pid, "VmHWM")
            time.sleep(3.0)
            settled = memory_kib(pid, "VmRSS")
            session.set_clipboard(b"sentinel")
            wait_until(lambda: session.run("xclip", "-o", "-selection", "clipboard") == "sentinel")
            session.run("xdotool", "key", "ctrl+a", "ctrl+c")
            kept = wait_until(lambda: (lambda t: len(t) if t != "sentinel" else None)(
                session.run("xclip", "-o", "-selection", "clipboard")), timeout=10)
            return {"size": size, "idle_rss": idle_rss, "idle_peak": idle_peak,
                    "idle_probe_ms": idle_probe_ms, "answer_ms": answer_ms,
                    "peak": peak, "settled": settled, "kept": kept}
        finally:
            session.end()


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = str(Path(sys.argv[1]).resolve())
    sizes = [int(s) for s in sys.argv[2:]] or [32768, 1048576, 104857600]
    print(f"# {time.strftime('%Y-%m-%d %H:%M %Z')}  {subprocess.run(['uptime'], capture_output=True, text=True).stdout.strip()}")
    print("# bytes      idle RSS  idle peak  probe     answer    peak     peak/idle  settled  settled/idle  kept")
    print("#            KiB       KiB        ms         ms        KiB                 KiB")
    for size in sizes:
        r = measure(program, size)
        print(f"{r['size']:<11}  {r['idle_rss']:<8}  {r['idle_peak']:<9}  {r['idle_probe_ms']:<8.1f}  "
              f"{r['answer_ms']:<8.0f}  {r['peak']:<8}  {r['peak'] / r['idle_peak']:<9.2f}  "
              f"{r['settled']:<7}  {r['settled'] / r['idle_rss']:<12.2f}  {r['kept']}")
        sys.stdout.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main())
