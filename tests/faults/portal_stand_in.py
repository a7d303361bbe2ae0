"""A stand-in for the desktop's settings portal on the session bus: org.freedesktop.appearance
with a colour scheme and a contrast. Each line on standard input, "KEY VALUE", changes a
setting and sends SettingChanged, as the portal does when the user flips a switch.

    portal_stand_in.py COLOR_SCHEME CONTRAST"""
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
SETTINGS = "org.freedesktop.portal.Settings"
APPEARANCE = "org.freedesktop.appearance"


class Settings(dbus.service.Object):
    def __init__(self, bus, values):
        super().__init__(bus, PATH)
        self.values = values

    def appearance(self):
        return dbus.Dictionary({key: dbus.UInt32(value) for key, value in self.values.items()},
                               signature="sv")

    @dbus.service.method(SETTINGS, in_signature="as", out_signature="a{sa{sv}}")
    def ReadAll(self, groups):
        wanted = not groups or any(APPEARANCE.startswith(g.rstrip("*")) for g in groups)
        return dbus.Dictionary({APPEARANCE: self.appearance()} if wanted else {},
                               signature="sa{sv}")

    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v")
    def ReadOne(self, group, key):
        if group != APPEARANCE or key not in self.values:
            raise dbus.exceptions.DBusException(
                "not found", name="org.freedesktop.portal.Error.NotFound")
        return dbus.UInt32(self.values[key])

    @dbus.service.signal(SETTINGS, signature="ssv")
    def SettingChanged(self, group, key, value):
        pass


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    settings = Settings(bus, {"color-scheme": int(sys.argv[1]), "contrast": int(sys.argv[2])})
    name = dbus.service.BusName(NAME, bus)  # noqa: F841 (held while the loop runs)
    loop = GLib.MainLoop()

    def on_line(channel, _condition):
        line = channel.readline()
        if not line:
            loop.quit()
            return False
        key, value = line.split()
        settings.values[key] = int(value)
        settings.SettingChanged(APPEARANCE, key, dbus.UInt32(int(value), variant_level=1))
        return True

    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN | GLib.IO_HUP,
                      on_line)
    print("ready", flush=True)
    loop.run()


if __name__ == "__main__":
    main()
