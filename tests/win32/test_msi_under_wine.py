"""The MSI as a Windows user meets it, under Wine: installed per user with msiexec /qn into a
fresh prefix; its files, Start-menu shortcut and Add/Remove Programs entry in place; the
installed program opened and closed with Escape; a later version replacing it; and each
uninstall leaving the prefix's files and registry as they were before the first install.

The scenarios run in order on one prefix. Settings come from the environment, set by CTest:
FOKURO_MSI, FOKURO_MSI_SOURCE, FOKURO_MSI_STAGE, FOKURO_MSI_SCRIPT (which builds an MSI),
FOKURO_CMAKE, FOKURO_VERSION, FOKURO_PROBE."""

from __future__ import annotations

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path, PureWindowsPath

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
import wine_driver  # noqa: E402
import x_server  # noqa: E402
from wine_driver import VOLATILE_KEYS, WineDriver, registry_values  # noqa: E402

TOOLS = ("wixl", "msiinfo", "msibuild")
UNINSTALL_KEY = r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall"
PUBLISHER = "Fokuro developers"

# The places Windows Installer makes for itself on first use and keeps, as on any Windows:
# allowed after an uninstall only as empty keys and folders (anything in them is its own line).
INSTALLER_PLACES = re.compile(
    r"\+ registry \[HKEY_CURRENT_USER\\Software\\Microsoft\\Installer"
    r"(\\Features|\\Products|\\UpgradeCodes)?\] $"
    r"|\+ registry \[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion"
    r"\\Installer\\(UpgradeCodes|UserData(\\S-[0-9-]+(\\Components|\\Products)?)?)\] $"
    r"|\+ file .*/drive_c/(windows|users/[^/]+/AppData/Roaming/Microsoft)/Installer/$")


def setting(name: str) -> str:
    value = os.environ.get(name)
    if not value:
        pytest.fail(f"{name} is not set: run through ctest --preset windows")
    return value


class Installer:
    """A prefix of its own with an X display, and msiexec, the registry and the files in it."""

    def __init__(self, work: Path):
        self.msi = Path(setting("FOKURO_MSI"))
        self.stage = Path(setting("FOKURO_MSI_STAGE"))
        self.version = setting("FOKURO_VERSION")
        self.work = work
        # The driver also leaves a copy of the program where a ZIP user would unpack it; it is
        # part of the prefix before anything is installed. No scenario here asks for help, so
        # no recording help engine is needed.
        self.driver = WineDriver(self.stage / "Fokuro.exe", probe=Path(setting("FOKURO_PROBE")),
                                 help_recorder=Path("unused"), work=work,
                                 locale="en_US.UTF-8", code_page=1252, folder="Fokuro-zip")
        # Wine copies Start-menu entries into the host's desktop menus: Wine's doing, not the
        # installer's, and outside the prefix.
        self.driver.env["WINEDLLOVERRIDES"] += ";winemenubuilder.exe=d"
        try:
            self.local_app_data = self.expand("%LOCALAPPDATA%")
            self.app_data = self.expand("%APPDATA%")
        except BaseException:
            self.driver.stop()
            raise
        self.install_dir = PureWindowsPath(self.local_app_data, "Programs", "Fokuro")
        self.shortcut = PureWindowsPath(self.app_data, "Microsoft", "Windows", "Start Menu",
                                        "Programs", "Fokuro.lnk")
        self.logs = 0

    def run(self, *command: str) -> subprocess.CompletedProcess:
        return subprocess.run(["wine", *command], env=self.driver.env, capture_output=True,
                              text=True, errors="replace", timeout=120)

    def expand(self, variable: str) -> str:
        value = self.run("cmd", "/c", "echo", variable).stdout.strip()
        assert value.upper().startswith("C:\\"), f"{variable} is {value!r}"
        return value

    def msiexec(self, *arguments: str) -> int:
        """msiexec without a user interface; its log goes with the failure it explains."""
        self.logs += 1
        log = self.work / f"msiexec-{self.logs}.log"
        done = self.run("msiexec", *arguments, "/qn", "/l*v", f"Z:{log}")
        self.last_log = log.read_text(errors="replace") if log.exists() else ""
        return done.returncode

    def must(self, *arguments: str) -> None:
        status = self.msiexec(*arguments)
        assert status == 0, f"msiexec {' '.join(arguments)}: {status}\n{self.last_log[-3000:]}"

    def unix(self, path: PureWindowsPath | str) -> Path:
        path = PureWindowsPath(path)
        assert path.drive.upper() == "C:", f"{path} is not on drive C:"
        return self.driver.prefix / "drive_c" / Path(*path.parts[1:])

    # ---------------------------------------------------------------- what is installed
    def registry(self) -> dict[str, dict[str, str]]:
        """Every key of HKCU and HKLM, lower-cased, with its values by lower-cased name."""
        keys: dict[str, dict[str, str]] = {}
        for key, line in registry_values(self.driver._registry()):
            values = keys.setdefault(key.lower(), {})
            if line:
                name, _, value = line.partition("=")
                values[name.strip('"').lower()] = value
        return keys

    def programs_list(self) -> list[str]:
        """Add/Remove Programs as Wine's own shows it: "{product code}|||name" lines."""
        listed = self.run("uninstaller", "--list")
        assert listed.returncode == 0, listed.stderr
        return [line.strip() for line in listed.stdout.splitlines() if line.strip()]

    def snapshot(self) -> set[str]:
        """The prefix and the home Wine runs under: registry values and keys, files with their
        sizes, folders."""
        state = {f"registry {key} {line}" for key, line in registry_values(self.driver._registry())
                 if key not in VOLATILE_KEYS}
        for place in (self.driver.prefix / "drive_c", Path(self.driver.env["HOME"])):
            for path in place.rglob("*"):
                if path.is_symlink():
                    continue
                size = f" {path.stat().st_size} bytes" if path.is_file() else "/"
                state.add(f"file {path}{size}")
        return state

    def stop(self) -> None:
        self.driver.stop()


def product_code(msi: Path) -> str:
    properties = subprocess.run(["msiinfo", "export", str(msi), "Property"], check=True,
                                capture_output=True, text=True).stdout
    return next(line.split("\t")[1] for line in properties.splitlines()
                if line.startswith("ProductCode\t"))


def packed(code: str) -> str:
    """A product code as the installer's own keys name it: each group's hex digits reversed
    (the last two groups pairwise)."""
    digits = code.strip("{}").split("-")
    tail = "".join(digits[3:])
    return ("".join(group[::-1] for group in digits[:3]) +
            "".join(tail[i:i + 2][::-1] for i in range(0, len(tail), 2))).upper()


def shell_link(data: bytes) -> dict[str, str]:
    """The target, working folder and icon of a .lnk file (the shell link format)."""
    flags = struct.unpack_from("<I", data, 0x14)[0]
    has_id_list, has_link_info, unicode = flags & 0x1, flags & 0x2, flags & 0x80
    offset = 0x4C
    if has_id_list:
        offset += 2 + struct.unpack_from("<H", data, offset)[0]
    link = {}
    if has_link_info:
        size, _, volume_flags = struct.unpack_from("<III", data, offset)
        if volume_flags & 0x1:
            base = offset + struct.unpack_from("<I", data, offset + 16)[0]
            link["target"] = data[base:data.index(b"\0", base)].decode("cp1252")
        offset += size
    for flag, name in ((0x4, "name"), (0x8, "relative"), (0x10, "folder"), (0x20, "arguments"),
                       (0x40, "icon")):
        if flags & flag:
            count = struct.unpack_from("<H", data, offset)[0]
            width = 2 if unicode else 1
            raw = data[offset + 2:offset + 2 + count * width]
            # Wine counts the terminating null too.
            link[name] = raw.decode("utf-16-le" if unicode else "cp1252").rstrip("\0")
            offset += 2 + count * width
    return link


def same_path(a: str | PureWindowsPath, b: str | PureWindowsPath) -> bool:
    return PureWindowsPath(str(a).rstrip("\\")) == PureWindowsPath(str(b).rstrip("\\"))


@pytest.fixture(scope="module")
def installer():
    missing = (x_server.missing_tools() + wine_driver.missing_tools() +
               [tool for tool in TOOLS if shutil.which(tool) is None])
    if missing:
        pytest.fail(f"not installed: {' '.join(missing)} (scripts/install-deps.sh)")
    with tempfile.TemporaryDirectory(prefix="fokuro-msi-") as work:
        made = Installer(Path(work))
        try:
            made.before = made.snapshot()
            yield made
        finally:
            made.stop()


def left_behind(installer: Installer) -> list[str]:
    """What differs from the prefix before the first install, Windows Installer's own empty
    places aside."""
    after = installer.snapshot()
    changed = ([f"+ {entry}" for entry in after - installer.before] +
               [f"- {entry}" for entry in installer.before - after])
    return sorted(entry for entry in changed if not INSTALLER_PLACES.fullmatch(entry))


def check_entry(installer: Installer, code: str, version: str) -> None:
    """The one Add/Remove Programs entry of Fokuro: name, version, publisher, icon."""
    fokuro = [line for line in installer.programs_list() if line.endswith("|||Fokuro")]
    assert fokuro == [f"{code}|||Fokuro"], installer.programs_list()
    registry = installer.registry()
    entry = registry.get(f"[{UNINSTALL_KEY}\\{code}]".lower())
    assert entry is not None, f"no {UNINSTALL_KEY}\\{code}"
    assert entry["displayname"] == '"Fokuro"'
    assert entry["displayversion"] == f'"{version}"'
    assert entry["publisher"] == f'"{PUBLISHER}"'
    # Add/Remove Programs shows an installer's product with the icon it registered for it.
    product = registry.get(
        f"[HKEY_CURRENT_USER\\Software\\Microsoft\\Installer\\Products\\{packed(code)}]".lower())
    assert product is not None, f"the product {code} is not registered for the user"
    assert "producticon" in product, f"no icon registered for {code}"
    icon = product["producticon"].strip('"').replace("\\\\", "\\")
    assert installer.unix(icon).read_bytes() == (installer.stage / "Fokuro.ico").read_bytes()


def test_msi_asks_for_no_administrator_rights():
    # Wine's user is an administrator, so only the package says it: the summary's source flags
    # mark it as needing no elevation, and without ALLUSERS it installs for the user alone.
    summary = subprocess.run(["msiinfo", "suminfo", setting("FOKURO_MSI")], check=True,
                             capture_output=True, text=True).stdout
    source = next(int(line.split()[1]) for line in summary.splitlines()
                  if line.startswith("Source:"))
    assert source & 8, summary
    properties = subprocess.run(["msiinfo", "export", setting("FOKURO_MSI"), "Property"],
                                check=True, capture_output=True, text=True).stdout
    assert not [line for line in properties.splitlines() if line.startswith("ALLUSERS\t")]


def test_install_puts_program_shortcut_and_entry_in_place(installer):
    installer.must("/i", f"Z:{installer.msi}")

    folder = installer.unix(installer.install_dir)
    assert sorted(p.name for p in folder.iterdir()) == ["Fokuro.exe", "LICENSE.txt",
                                                        "README.txt"]
    for name in ("Fokuro.exe", "LICENSE.txt", "README.txt"):
        assert (folder / name).read_bytes() == (installer.stage / name).read_bytes(), name

    link = shell_link(installer.unix(installer.shortcut).read_bytes())
    assert same_path(link["target"], installer.install_dir / "Fokuro.exe"), link
    assert same_path(link["folder"], installer.install_dir), link
    icon = installer.unix(link["icon"]).read_bytes()
    assert icon == (installer.stage / "Fokuro.ico").read_bytes(), link

    check_entry(installer, product_code(installer.msi), installer.version)


def test_installed_program_opens_and_closes_with_escape(installer):
    driver = installer.driver
    driver.program = installer.unix(installer.install_dir / "Fokuro.exe")
    program = driver.start()
    program.press("Escape")
    assert program.wait_for_exit() == 0
    # The folder the driver started the copy in, with its log, is the test's.
    shutil.rmtree(driver.prefix / "drive_c" / "e2e-copies")


def test_uninstall_leaves_the_prefix_as_before(installer):
    installer.must("/x", f"Z:{installer.msi}")
    leftovers = left_behind(installer)
    assert not leftovers, "left after the uninstall:\n" + "\n".join(leftovers)


def build_msi(installer: Installer, version: str) -> Path:
    """An MSI of another version, built the way the build makes the real one."""
    msi = installer.work / f"Fokuro-{version}-win64.msi"
    subprocess.run([setting("FOKURO_CMAKE"), f"-DSOURCE={setting('FOKURO_MSI_SOURCE')}",
                    f"-DSTAGE={installer.stage}", f"-DVERSION={version}", f"-DOUTPUT={msi}",
                    "-P", setting("FOKURO_MSI_SCRIPT")], check=True)
    return msi


def test_later_version_replaces_the_installed_one(installer):
    installer.must("/i", f"Z:{installer.msi}")
    installer.must("/i", f"Z:{installer.msi}")
    check_entry(installer, product_code(installer.msi), installer.version)

    # Windows leaves the fourth field out of its comparisons: a build that changes only that
    # must still take the place of this one, as must a later release.
    major, minor, patch, build = (int(field) for field in installer.version.split("."))
    for later_version in (f"{major}.{minor}.{patch}.{build + 1}",
                          f"{major}.{minor}.{patch + 1}.0"):
        later = build_msi(installer, later_version)
        installer.must("/i", f"Z:{later}")
        check_entry(installer, product_code(later), later_version)
        assert installer.unix(installer.install_dir / "Fokuro.exe").is_file()

    # Going back is refused, and leaves the later version as it was.
    assert installer.msiexec("/i", f"Z:{installer.msi}") != 0
    check_entry(installer, product_code(later), later_version)

    installer.must("/x", f"Z:{later}")
    leftovers = left_behind(installer)
    assert not leftovers, "left after the uninstall:\n" + "\n".join(leftovers)
