"""Checks that each file given is Windows text, as older Notepad needs it: the UTF-8
byte-order mark first, valid UTF-8 after it, and every line ended by CRLF (no bare LF or CR).

    check_windows_text.py FILE...

Exits 1 naming what is wrong with each file that is not."""

import sys


def faults(data: bytes) -> list[str]:
    found = []
    if not data.startswith(b"\xef\xbb\xbf"):
        found.append(f"starts with {data[:3].hex(' ')}, not the byte-order mark ef bb bf")
    try:
        data.decode("utf-8-sig")
    except UnicodeDecodeError as error:
        found.append(f"not UTF-8: {error}")
    lines = data.split(b"\r\n")
    if lines[-1]:
        found.append("the last line has no CRLF")
    for number, line in enumerate(lines, start=1):
        if b"\n" in line or b"\r" in line:
            found.append(f"line {number} ends without CRLF")
            break
    return found


def main(paths: list[str]) -> int:
    if not paths:
        print("check_windows_text: no file given", file=sys.stderr)
        return 1
    status = 0
    for path in paths:
        with open(path, "rb") as file:
            problems = faults(file.read())
        for problem in problems:
            print(f"{path}: {problem}")
        status |= bool(problems)
        if not problems:
            print(f"{path}: Windows text")
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
