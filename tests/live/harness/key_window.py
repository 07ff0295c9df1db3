"""A GTK 4 window, a Wayland client of its own, that says "shown" once it
is on the screen, "ready" once it has the keyboard, "inactive" when it
loses it, and then each key typed into it: "down KEYVAL" or "up KEYVAL", in
hexadecimal, and each click of the first button in it: "click".

Usage: python3 -m harness.key_window    (with WAYLAND_DISPLAY set)
"""

import sys

import gi

gi.require_version("Gtk", "4.0")
from gi.repository import Gtk  # noqa: E402


def say(text):
    print(text, flush=True)


def activate(app):
    window = Gtk.ApplicationWindow(application=app, title="keys")
    # Large enough to be under the middle of any screen the tests make.
    window.set_default_size(1000, 700)
    keys = Gtk.EventControllerKey()
    keys.connect("key-pressed", lambda controller, keyval, code, state: say(f"down {keyval:x}") or False)
    keys.connect("key-released", lambda controller, keyval, code, state: say(f"up {keyval:x}"))
    window.add_controller(keys)
    clicks = Gtk.GestureClick()
    clicks.connect("pressed", lambda gesture, count, x, y: say("click"))
    window.add_controller(clicks)
    window.connect("map", lambda w: say("shown"))
    window.connect("notify::is-active", lambda w, _: say("ready" if w.is_active() else "inactive"))
    window.present()


if __name__ == "__main__":
    app = Gtk.Application(application_id="example.korvex.KeyWindow")
    app.connect("activate", activate)
    sys.exit(app.run([]))
