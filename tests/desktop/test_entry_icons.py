"""The entry's icon name finds an icon of every size a desktop asks for, and the scalable one."""

import pytest

SIZES = ["16x16", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256"]


@pytest.mark.parametrize("size", SIZES + ["scalable"])
def test_entry_icon_is_installed(icon_theme_dir, desktop_entry, size):
    suffix = ".svg" if size == "scalable" else ".png"
    icon = icon_theme_dir / size / "apps" / (desktop_entry["Icon"] + suffix)
    assert icon.is_file(), icon
    if suffix == ".png":
        header = icon.read_bytes()[:24]
        assert header[:8] == b"\x89PNG\r\n\x1a\n"
        width = int.from_bytes(header[16:20], "big")
        height = int.from_bytes(header[20:24], "big")
        assert f"{width}x{height}" == size
