"""A GTK 4 window, a Wayland client of its own, plain white whether active
or not, that says "shown" once it is on the screen, "ready" once it has
the keyboard, "inactive" when it loses it, and then each key typed into
it: "down KEYVAL" or "up KEYVAL", in hexadecimal, and each click of the
first button in it: "click".

Usage: python3 -m harness.key_window    (with WAYLAND_DISPLAY set)
"""

import sys
import tempfile

import gi

gi.require_version("Gdk", "4.0")
gi.require_version("Gtk", "4.0")
from gi.repository import Gdk, Gtk  # noqa: E402


def say(text):
    print(text, flush=True)


# The theme gives an inactive window another colour, and a window is drawn
# inactive first: one colour throughout lets a test know what lies below.
PLAIN = b"window, window:backdrop { background: #ffffff; }"


def plain_style():
    """The style, read from a file: GTK 4.8 and 4.18 read strings differently."""
    css = Gtk.CssProvider()
    with tempfile.NamedTemporaryFile(suffix=".css") as f:
        f.write(PLAIN)
        f.flush()
        css.load_from_path(f.name)
    return css


def activate(app):
    css = plain_style()
    Gtk.StyleContext.add_provider_for_display(Gdk.Display.get_default(), css, Gtk.STYLE_PROVIDER_PRIORITY_USER)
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
