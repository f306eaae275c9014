#!/usr/bin/python3
"""A keyboard for a headless GNOME compositor (mutter on Wayland), through its remote-desktop
interface on the session bus (org.gnome.Mutter.RemoteDesktop), as a remote-desktop client sends
a user's keys: the compositor takes them as from a keyboard of its own and gives them to the
window with the keyboard focus, or keeps them when they are its own (Super+H minimises).

It creates a session, starts it, and presses a lone Shift: the session's virtual keyboard
exists only after its first key, and a client sees a keyboard on its seat only once it exists.
It also asks for the session's clipboard, the compositor's selection as a remote desktop gets it.
Then it prints "ready" and takes commands on its standard input, one a line, answering each with
a line, or with "failed: WHY":
  key COMBINATION...   presses each combination, written as xdotool writes it (ctrl+h, Escape,
                       super+h): its keys in order, then their releases in reverse order;
                       answers "done"
  press COMBINATION    presses its keys in order and holds them; answers "done"
  release COMBINATION  releases its keys in reverse order; answers "done"
  selection MIME       answers "selection TEXT", TEXT the selection offered as MIME, as a JSON
                       string, or "selection none" if nothing offers that type
Whenever the selection's owner changes, it prints "owner MIME..." with the types offered.
Usage: remote_keyboard.py   (DBUS_SESSION_BUS_ADDRESS: the compositor's session bus)
"""

import json
import os
import sys

from gi.repository import Gio, GLib

SERVICE = "org.gnome.Mutter.RemoteDesktop"
INTERFACE = SERVICE + ".Session"
NAME_TIMEOUT_MS = 10000
# Keysyms of the keys named in combinations; a single letter or digit is its own keysym.
KEYSYMS = {"ctrl": 0xFFE3, "alt": 0xFFE9, "shift": 0xFFE1, "super": 0xFFEB, "Tab": 0xFF09,
           "Escape": 0xFF1B, "Return": 0xFF0D}


def say(line):
    print(line, flush=True)


def keysym(name):
    if name in KEYSYMS:
        return KEYSYMS[name]
    if len(name) == 1 and name.isascii() and name.isalnum():
        return ord(name.lower())
    raise ValueError(f"no key named {name}")


class Session:
    def __init__(self, bus):
        self.bus = bus
        reply = self.call("/org/gnome/Mutter/RemoteDesktop", SERVICE, "CreateSession", None, "(o)")
        self.path = reply.unpack()[0]
        bus.signal_subscribe(SERVICE, INTERFACE, "SelectionOwnerChanged", self.path, None,
                             Gio.DBusSignalFlags.NONE, self.owner_changed)
        bus.signal_subscribe(SERVICE, INTERFACE, "Closed", self.path, None,
                             Gio.DBusSignalFlags.NONE, self.closed)
        self.call(self.path, INTERFACE, "Start")
        self.call(self.path, INTERFACE, "EnableClipboard", GLib.Variant("(a{sv})", ({},)))
        self.press(["shift"])

    def call(self, path, interface, method, parameters=None, reply_type=None):
        return self.bus.call_sync(SERVICE, path, interface, method, parameters,
                                  GLib.VariantType(reply_type) if reply_type else None,
                                  Gio.DBusCallFlags.NONE, -1, None)

    def key(self, sym, pressed):
        self.call(self.path, INTERFACE, "NotifyKeyboardKeysym",
                  GLib.Variant("(ub)", (sym, pressed)))

    def press(self, names, down=True, up=True):
        syms = [keysym(name) for name in names]
        for sym in syms if down else ():
            self.key(sym, True)
        for sym in reversed(syms) if up else ():
            self.key(sym, False)

    def selection(self, mime):
        """The selection offered as MIME, or None: the compositor asks its owner to write it."""
        try:
            reply, fds = self.bus.call_with_unix_fd_list_sync(
                SERVICE, self.path, INTERFACE, "SelectionRead", GLib.Variant("(s)", (mime,)),
                GLib.VariantType("(h)"), Gio.DBusCallFlags.NONE, -1, None, None)
        except GLib.Error as error:
            say(f"# SelectionRead {mime}: {error.message}")
            return None
        fd = fds.get(reply.unpack()[0])
        os.set_blocking(fd, True)  # mutter hands over a pipe that does not block
        with os.fdopen(fd, "rb") as pipe:
            return pipe.read().decode("utf-8")

    def owner_changed(self, _bus, _sender, _path, _interface, _signal, parameters):
        # mutter gives the types as a structure that holds their array.
        types = parameters.unpack()[0].get("mime-types", ())
        while types and not isinstance(types[0], str):
            types = types[0]
        say("owner " + " ".join(types))

    def closed(self, *_):
        say("# the compositor closed the remote-desktop session")
        loop.quit()


def command(session, line):
    words = line.split() or [""]
    if words[0] == "key":
        for combination in words[1:]:
            session.press(combination.split("+"))
        say("done")
    elif words[0] in ("press", "release") and len(words) == 2:
        session.press(words[1].split("+"), down=words[0] == "press", up=words[0] == "release")
        say("done")
    elif words[0] == "selection" and len(words) == 2:
        text = session.selection(words[1])
        say("selection " + ("none" if text is None else json.dumps(text, ensure_ascii=False)))
    else:
        say(f"failed: no command {line.strip()!r}")


def read_commands(session):
    def on_input(channel, condition):
        if condition & GLib.IO_IN:
            line = channel.readline()
            if line:
                try:
                    command(session, line)
                except (GLib.Error, OSError, UnicodeError, ValueError) as error:
                    say(f"failed: {error}")
                return True
        loop.quit()
        return False

    channel = GLib.IOChannel.unix_new(sys.stdin.fileno())
    GLib.io_add_watch(channel, GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP, on_input)


def start(bus, _name, _owner):
    GLib.source_remove(waiting)
    read_commands(Session(bus))
    say("ready")


def give_up():
    say(f"# {SERVICE} did not appear on the session bus")
    loop.quit()
    return False


loop = GLib.MainLoop()
Gio.bus_watch_name(Gio.BusType.SESSION, SERVICE, Gio.BusNameWatcherFlags.NONE, start, None)
waiting = GLib.timeout_add(NAME_TIMEOUT_MS, give_up)
loop.run()
