"""Helpers of the desktop-identity tests: one way of waiting, starting and stopping
processes, and failing when a tool is missing."""

import shutil
import subprocess
import time

import pytest

WAIT_SECONDS = 20


def wait_until(condition, what, timeout=WAIT_SECONDS):
    """Polls `condition` until it returns something true, which is returned; fails after
    `timeout` seconds naming `what` was awaited."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            pytest.fail(f"waited {timeout} s for {what}")
        time.sleep(0.05)


def require_tool(name):
    path = shutil.which(name)
    if path is None:
        pytest.fail(f"{name} is not installed (scripts/install-deps.sh)")
    return path


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def start_program(program, environment):
    return subprocess.Popen([str(program)], env=environment, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
