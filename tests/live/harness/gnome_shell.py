"""GNOME Shell for the live tests: headless, on a Wayland display of its own,
with korvex's extension enabled, a person's mouse played through mutter's
RemoteDesktop API and the screen seen through the shell's screenshots.

    shell = GnomeShell(s)              # s: a desktop.Session; ended with it
    GnomeShell(s, "bare", extension=False)   # a shell without korvex's extension
    GnomeShell(s, "off", enabled=False)      # with it installed but off
    GnomeShell(s, "old", source=folder)      # with another copy of it, enabled
    GnomeShell(s, "x2", layout=Layout([Monitor(2048, 1536, scale=2)]))   # monitors as a person sets them
    extension_source()                 # the build's extension for this shell
    shell.move_by(30, -10)             # a relative move of the mouse
    shell.mouse_to((200, 100))         # the mouse moved there, once it is there
    shell.click()                      # press and release, BTN_LEFT by default
    shell.pointer()                    # the real pointer, read by the shell
    moved = shell.watch_moved()        # the extension's Moved signals, as heard
    shell.cursor_drawn()               # pixels of the cursor around it (0: hidden)
    shell.colour_at(x, y)              # "rrggbb" on the screen, cursor left out
    shell.pixels(shell.screenshot(), x, y, w, h)   # RGB bytes of a box of the stage
    shell.extension("MoveTo", "(ii)", (10, 20))   # a call on korvex's extension
    shell.set_extension_enabled(False) # and True: waits until it took effect
    shell.holder()                     # the extension's Holder: who holds the pointer
    shell.key(KEY_DOWN)                # a key pressed and let go on the person's keyboard
    shell.press_key(KEY_ESCAPE, False) # and let go only
    bare = shell.screenshot()          # then, once something showed in the top bar:
    box = shell.changed(bare, shell.status_area)   # the box (left, top, right, bottom) of what changed
    shell.standing_still(shell.status_area)  # whether it stood still across two screenshots
    menu = shell.open_menu(box)        # a click on the indicator there: the box of its open menu
    centre(box)                        # the middle of a box
    desktop = shell.desktop(xprobe)    # desktop.Desktop on the shell's Xwayland
    window = KeyWindow(s, shell)       # a Wayland window with the keyboard: window.keys()
    korvex_env = shell.env             # for X clients of the session
    shell.start_seconds, shell.memory_kib(), shell.shell_pid(), shell.pids()
    shell.size, shell.root_size        # the stage's size, in the shell's pixels; Xwayland's screen
    shell.shot_scale                   # a screenshot's pixels each way of one of the stage's

Calls made here come from one D-Bus connection that lives as long as the
shell (mutter's remote-desktop session accepts calls only from its creator);
connect() gives further, separate clients. Needs python3-gi.
"""

import functools
import glob
import math
import os
import re
import shutil
import subprocess
import sys
import threading
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

from .desktop import Desktop, Samples, Xwayland, check, share_x11_sockets, wait_for  # noqa: E402
from .marked import end_marked, marked, marked_processes  # noqa: E402

UUID = "korvex@korvex.example"
KORVEX_PATH = "/org/gnome/Shell/Extensions/Korvex"
KORVEX_INTERFACE = "org.gnome.Shell.Extensions.Korvex"
SHELL = "org.gnome.Shell"
SIZE = (1024, 768)
# Linux input event codes of the mouse buttons.
BTN_LEFT, BTN_RIGHT, BTN_MIDDLE = 0x110, 0x111, 0x112
# GNOME Shell's extension states, as org.gnome.Shell.Extensions reports them.
ENABLED, DISABLED = 1.0, 2.0
# X keysyms.
KEY_A, KEY_DOWN, KEY_RETURN, KEY_ESCAPE, KEY_SHIFT = 0x61, 0xff54, 0xff0d, 0xff1b, 0xffe1

SYSTEM_BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path={socket}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""

# Run inside the shell's own session bus: the extension is enabled in dconf
# before the shell reads it, and what dconf then holds is written down. The
# hot corner is off: a pointer sent to the top-left pixel would open the
# Overview over every window.
START = """echo "$DBUS_SESSION_BUS_ADDRESS" > "$HOME/session-bus.new" && mv "$HOME/session-bus.new" "$HOME/session-bus"
gsettings set org.gnome.desktop.interface enable-hot-corners false &&
gsettings set org.gnome.shell enabled-extensions "$KORVEX_EXTENSIONS" &&
gsettings get org.gnome.shell enabled-extensions > "$HOME/enabled-extensions.new" &&
mv "$HOME/enabled-extensions.new" "$HOME/enabled-extensions" &&
{features}exec gnome-shell --headless --wayland {monitors}
"""


class Monitor:
    """A monitor of the shell: its mode in its own pixels, its top-left
    corner (in the layout's pixels), its scale, and whether it is primary."""

    def __init__(self, width, height, x=0, y=0, scale=1, primary=True):
        self.width, self.height, self.x, self.y, self.scale, self.primary = width, height, x, y, scale, primary


class Layout:
    """Monitors as a person sets them in GNOME's Settings. logical: the
    layout mode where places and the stage are in logical pixels (it needs
    the feature scale-monitor-framebuffer); features: mutter's experimental
    ones, none by default whatever the release's default is (None leaves
    the release's)."""

    def __init__(self, monitors, logical=False, features=()):
        self.monitors, self.logical = monitors, logical
        self.features = None if features is None else list(features)

    def x_scale(self, monitor):
        """Xwayland's pixels each way of one of the stage's on the monitor:
        with native scaling, its scale rounded up."""
        native = self.logical and "xwayland-native-scaling" in (self.features or [])
        return math.ceil(monitor.scale) if native else 1


ONE_MONITOR = Layout([Monitor(*SIZE)], features=None)


# GNOME Shell 43 to 46 start ibus-daemon through GLib.spawn_async with a
# JavaScript child-setup function, which the forked child runs before exec.
# A thread of the shell's pool that held GObject's type lock at the fork
# leaves the child waiting on it for ever, and the shell with it, waiting
# for the child's exec: one start in a few on a loaded machine. A session
# under systemd starts ibus as a service and never spawns it (nor do 47 and
# later, which spawn from C), so the shells here, outside systemd, skip the
# spawn: ibus-daemon is not even installed.
IBUS_MANAGER = "/org/gnome/shell/misc/ibusManager.js"
IBUS_SPAWN = "    _spawn(extraArgs = []) {\n"


def ibus_spawn_skipped(folder):
    """A G_RESOURCE_OVERLAYS value that replaces the shell's IBus manager
    with one that never spawns ibus-daemon, written into folder; None where
    the installed shell's manager has no JavaScript child setup."""
    libraries = glob.glob("/usr/lib/gnome-shell/*.so") + glob.glob("/usr/lib/*/gnome-shell/*.so")
    for library in libraries:
        found = subprocess.run(["gresource", "extract", library, IBUS_MANAGER], capture_output=True, timeout=30)
        # gresource says nothing, and succeeds, for a library without it.
        if found.returncode != 0 or not found.stdout:
            continue
        source = found.stdout.decode()
        if "GLib.spawn_async(" not in source or IBUS_SPAWN not in source:
            return None
        path = os.path.join(folder, os.path.basename(IBUS_MANAGER))
        with open(path, "w") as f:
            f.write(source.replace(IBUS_SPAWN, "    _spawn() {\n    }\n\n    _spawnIbusDaemon(extraArgs = []) {\n"))
        return f"{os.path.dirname(IBUS_MANAGER)}={folder}"
    return None


@functools.cache
def shell_major():
    """The major version of the installed GNOME Shell."""
    said = subprocess.run(["gnome-shell", "--version"], capture_output=True, text=True, timeout=30).stdout
    found = re.search(r"GNOME Shell (\d+)", said)
    check(found is not None, f"gnome-shell --version said {said!r}")
    return int(found.group(1))


def extension_source():
    """korvex's extension as the build made it for the installed GNOME Shell:
    a script up to 44, a module from 45 on."""
    return os.path.join(os.environ["KORVEX_GNOME_EXTENSIONS"], "imports" if shell_major() < 45 else "module", UUID)


# A menu of two lines has some 15000 pixels of its background.
MENU_PIXELS = 5000


def is_menu_grey(rgb):
    """Whether a colour is the dark, even grey of the shell's menus."""
    return max(rgb) - min(rgb) <= 10 and 30 <= rgb[0] <= 90


def centre(box):
    """The middle of a box (left, top, right, bottom)."""
    left, top, right, bottom = box
    return ((left + right) // 2, (top + bottom) // 2)


def connect(address):
    """A new client of the session bus at address, with a name of its own."""
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)


def call(connection, destination, path, interface, method, signature=None, args=None, timeout_ms=10000):
    """A method call; returns the reply's values as a tuple. Raises GLib.Error
    with the D-Bus error name when the call fails."""
    params = GLib.Variant(signature, args) if signature else None
    reply = connection.call_sync(destination, path, interface, method, params, None, Gio.DBusCallFlags.NONE,
                                 timeout_ms, None)
    return reply.unpack() if reply is not None else ()


def error_name(error):
    """The D-Bus error name of a failed call."""
    return Gio.DBusError.get_remote_error(error)


class GnomeShell:
    """gnome-shell --headless --wayland under a dbus-run-session of its own,
    with a private system bus, HOME and 0700 XDG_RUNTIME_DIR. Everything it
    started ends when the session s ends, or at stop()."""

    def __init__(self, s, name="gnome", extension=True, enabled=True, source=None, layout=ONE_MONITOR):
        self.name = name
        self.size = SIZE
        self.root_size = SIZE
        self.shot_scale = 1
        primary = next(m for m in layout.monitors if m.primary)
        # The primary monitor in the stage's pixels, and in Xwayland's.
        self.primary = self._on_stage(primary, layout)
        self.primary_root = tuple(v * layout.x_scale(primary) for v in self.primary)
        # In the physical layout, a relative move goes the monitor's scale as
        # far, and the top bar is as much larger.
        self._gain = 1 if layout.logical else primary.scale
        self._x_scale = layout.x_scale(primary)
        # Parts of the primary monitor, as left, top, width, height: the top
        # bar's right half, where indicators show, and the right of the part
        # below it, where their menus open, clear of the notifications.
        width, ui = self.primary[2], self._gain
        self.status_area = (width // 2 + 100 * ui, 0, width // 2 - 100 * ui, 30 * ui)
        self.below_status_area = (width - 240 * ui, 30 * ui, 240 * ui, 300 * ui)
        self.dir = s.subdir(name)
        self.home = os.path.join(self.dir, "home")
        self.runtime = os.path.join(self.home, "run")
        os.makedirs(self.runtime, mode=0o700)
        os.chmod(self.runtime, 0o700)
        self._shots = 0
        self._watches = []
        s.at_end(self.stop)
        share_x11_sockets()

        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP",
                            "DBUS_SESSION_BUS_ADDRESS", "DBUS_SYSTEM_BUS_ADDRESS", "XDG_CONFIG_HOME",
                            "XDG_DATA_HOME", "XDG_CACHE_HOME")}
        system_bus = os.path.join(self.home, "system-bus")
        env = marked(dict(env, HOME=self.home, XDG_RUNTIME_DIR=self.runtime,
                          DBUS_SYSTEM_BUS_ADDRESS="unix:path=" + system_bus), self.home)
        self.log_path = os.path.join(self.dir, "gnome-shell.log")
        log = open(self.log_path, "w")

        config = os.path.join(self.dir, "system-bus.conf")
        with open(config, "w") as f:
            f.write(SYSTEM_BUS_CONFIG.format(socket=system_bus))
        s.processes.start(["dbus-daemon", "--config-file=" + config, "--nofork"], env=env, stdout=log, stderr=log)
        wait_for(f"{name}: the system bus", lambda: os.path.exists(system_bus))

        turned_on = []
        if extension:
            target = os.path.join(self.home, ".local", "share", "gnome-shell", "extensions", UUID)
            shutil.copytree(source or extension_source(), target)
            if enabled:
                turned_on.append(UUID)
        env["KORVEX_EXTENSIONS"] = str(turned_on)
        # As a minimal GNOME has it, the shell reads no pictures but those
        # gdk-pixbuf reads by itself (PNG, JPEG): every package that wants its
        # SVG loader only recommends it.
        no_loaders = os.path.join(self.dir, "pixbuf-loaders.cache")
        open(no_loaders, "w").close()
        env["GDK_PIXBUF_MODULE_FILE"] = no_loaders
        overlays = ibus_spawn_skipped(s.subdir(os.path.join(name, "resources")))
        if overlays:
            env["G_RESOURCE_OVERLAYS"] = overlays

        started = time.monotonic()
        features = "" if layout.features is None else (
            f"gsettings set org.gnome.mutter experimental-features \"{layout.features}\" &&\n")
        monitors = " ".join(f"--virtual-monitor {m.width}x{m.height}" for m in layout.monitors)
        start = START.format(features=features, monitors=monitors)
        self.proc = s.processes.start(["dbus-run-session", "--", "sh", "-c", start], env=env, stdout=log, stderr=log)
        address_file = os.path.join(self.home, "session-bus")
        wait_for(f"{name}: the session bus", lambda: self._running() and os.path.exists(address_file), timeout=30)
        with open(address_file) as f:
            self.bus_address = f.read().strip()
        wait_for(f"{name}: enabled-extensions written", lambda: self._running() and os.path.exists(
            os.path.join(self.home, "enabled-extensions")), timeout=30)
        with open(os.path.join(self.home, "enabled-extensions")) as f:
            seen = f.read().strip()
        check(all(f"'{uuid}'" in seen for uuid in turned_on), f"{name}: dconf holds enabled-extensions {seen}")

        self.bus = connect(self.bus_address)
        wait_for(f"{name}: the shell on the bus", lambda: self._running() and self._overview() is not None,
                 timeout=60, interval=0.05)
        if turned_on and source is None:
            wait_for(f"{name}: korvex's extension answering", lambda: self._running() and self._version(),
                     timeout=30, interval=0.05)
        # The shell starts in the Overview, and would cover the desktop with it.
        # Hidden while its start-up animation still runs, it may never finish
        # hiding: wait for the end of the start-up first.
        wait_for(f"{name}: the start-up finished", lambda: self._running() and "GNOME Shell started at" in self.log(),
                 timeout=30)
        # The person's mouse and keyboard. The top bar shows they are in use;
        # laid out while the Overview still shows, the shell draws the top bar
        # anew for the new scale as the Overview goes.
        remote = "org.gnome.Mutter.RemoteDesktop"
        self._mouse, = call(self.bus, remote, "/org/gnome/Mutter/RemoteDesktop", remote, "CreateSession")
        call(self.bus, remote, self._mouse, remote + ".Session", "Start")
        if layout is not ONE_MONITOR:
            self._lay_out(layout, answering=bool(turned_on) and source is None)
        call(self.bus, SHELL, "/org/gnome/Shell", "org.freedesktop.DBus.Properties", "Set", "(ssv)",
             (SHELL, "OverviewActive", GLib.Variant("b", False)))
        wait_for(f"{name}: the Overview gone", lambda: self._running() and self._overview() is False, timeout=30)
        self.start_seconds = time.monotonic() - started

        display = wait_for(f"{name}: Xwayland's display", self._public_display, timeout=30)
        auth = wait_for(f"{name}: Xwayland's key", lambda: glob.glob(os.path.join(self.runtime,
                                                                                  ".mutter-Xwaylandauth.*")))[0]
        if layout is not ONE_MONITOR:
            x_env = dict(os.environ, DISPLAY=display, XAUTHORITY=auth)
            # Xwayland has every monitor once it has the primary one at its
            # size: the stage's at the primary's scale rounded up with native
            # scaling, the stage's own without it.
            wait_for(f"{name}: Xwayland's primary monitor at {self.primary_root}",
                     lambda: self._running() and self._x_monitors(x_env, len(layout.monitors)) == self.primary_root,
                     timeout=30)
            self.root_size = self._root_size(x_env)
        self.xwayland = Xwayland(display, self.root_size, auth)
        wayland = next(n for n in os.listdir(self.runtime) if n.startswith("wayland-") and not n.endswith(".lock"))
        # What a program started in this session finds in its environment.
        self.env = dict(env, DISPLAY=display, XAUTHORITY=auth, WAYLAND_DISPLAY=wayland, XDG_SESSION_TYPE="wayland",
                        XDG_CURRENT_DESKTOP="GNOME", DBUS_SESSION_BUS_ADDRESS=self.bus_address)
        self.env.pop("KORVEX_EXTENSIONS")
        self.env.pop("G_RESOURCE_OVERLAYS", None)

        # Screenshots are only for callers that own this name.
        call(self.bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
             "(su)", ("org.gnome.Screenshot", 4))
        if layout is not ONE_MONITOR:
            self.shot_scale = self._screenshot_scale()

    @staticmethod
    def _on_stage(monitor, layout):
        """The monitor's box (x, y, width, height) in the stage's pixels."""
        shrink = monitor.scale if layout.logical else 1
        return (monitor.x, monitor.y, round(monitor.width / shrink), round(monitor.height / shrink))

    def monitors(self, layout):
        """Every monitor of the layout, in the stage's pixels."""
        return [self._on_stage(m, layout) for m in layout.monitors]

    def _lay_out(self, layout, answering):
        """Applies the layout through mutter's display configuration, as
        Settings does, and waits until the stage has its size where korvex's
        extension answers to say so."""
        config = "org.gnome.Mutter.DisplayConfig"
        serial, monitors, _, _ = call(self.bus, config, "/org/gnome/Mutter/DisplayConfig", config, "GetCurrentState")
        connectors = sorted(spec[0] for spec, _, _ in monitors)
        logical = []
        for monitor, connector in zip(layout.monitors, connectors):
            modes = next(modes for spec, modes, _ in monitors if spec[0] == connector)
            mode = next(m[0] for m in modes if (m[1], m[2]) == (monitor.width, monitor.height))
            logical.append((monitor.x, monitor.y, float(monitor.scale), 0, monitor.primary, [(connector, mode, {})]))
        call(self.bus, config, "/org/gnome/Mutter/DisplayConfig", config, "ApplyMonitorsConfig",
             "(uua(iiduba(ssa{sv}))a{sv})",
             (serial, 1, logical, {"layout-mode": GLib.Variant("u", 1)} if layout.logical else {}))

        boxes = self.monitors(layout)
        self.size = (max(x + w for x, _, w, _ in boxes), max(y + h for _, y, _, h in boxes))
        if answering:
            wait_for(f"{self.name}: the stage laid out",
                     lambda: self._running() and self._stage_size() == self.size, timeout=30)

    def _stage_size(self):
        try:
            _, monitors = self.extension("GetLayout")
        except GLib.Error:
            return None
        return (max(x + w for x, _, w, _ in monitors), max(y + h for _, y, _, h in monitors))

    @staticmethod
    def _x_monitors(env, count):
        """Xwayland's primary monitor (x, y, width, height) once it has so
        many monitors, else None."""
        out = subprocess.run(["xrandr", "--listmonitors"], env=env, capture_output=True, text=True,
                             timeout=10).stdout
        found = re.findall(r"^ *\d+: \+(\*?)\S+ (\d+)/\d+x(\d+)/\d+\+(-?\d+)\+(-?\d+)", out, re.M)
        primary = [(int(x), int(y), int(w), int(h)) for star, w, h, x, y in found if star]
        return primary[0] if len(found) == count and primary else None

    @staticmethod
    def _root_size(env):
        """The size of Xwayland's screen, every monitor's together."""
        out = subprocess.run(["xrandr", "--current"], env=env, capture_output=True, text=True, timeout=10).stdout
        found = re.search(r"current (\d+) x (\d+)", out)
        return (int(found[1]), int(found[2])) if found else None

    def _screenshot_scale(self):
        """A screenshot's pixels each way of one of the stage's."""
        path = self.screenshot(cursor=False)
        width = int(subprocess.run(["identify", "-format", "%w", path], check=True, capture_output=True,
                                   text=True, timeout=30).stdout)
        return width / self.size[0]

    def _running(self):
        check(self.proc.poll() is None, f"{self.name}: the shell exited with {self.proc.returncode}: {self.log()}")
        return True

    def _public_display(self):
        for line in self.log().splitlines():
            if "Using public X11 display" in line:
                return line.split("Using public X11 display ", 1)[1].split(",")[0].strip()
        return None

    def _property(self, path, interface, prop):
        try:
            value, = call(self.bus, SHELL, path, "org.freedesktop.DBus.Properties", "Get", "(ss)",
                          (interface, prop), timeout_ms=2000)
            return value
        except GLib.Error:
            return None

    def _overview(self):
        return self._property("/org/gnome/Shell", SHELL, "OverviewActive")

    def _version(self):
        return self._property(KORVEX_PATH, KORVEX_INTERFACE, "Version")

    def log(self):
        """What the shell has written so far."""
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def pids(self):
        """The processes of this desktop, those the shell started too."""
        return marked_processes(self.home)

    def shell_pid(self):
        for pid in self.pids():
            try:
                with open(f"/proc/{pid}/comm") as f:
                    if f.read().strip() == "gnome-shell":
                        return pid
            except OSError:
                continue
        return None

    def desktop(self, xprobe):
        """The probes of desktop.py on the shell's Xwayland."""
        desktop = Desktop(self.xwayland, xprobe)
        desktop.env = dict(self.env)
        desktop.screen = self.primary_root
        return desktop

    def connect(self):
        """A further client of the session bus, with a unique name of its own."""
        return connect(self.bus_address)

    def extension(self, method, signature=None, args=None, connection=None):
        """A call on korvex's extension, from the harness's own connection
        unless another is given; returns the reply's values."""
        return call(connection or self.bus, SHELL, KORVEX_PATH, KORVEX_INTERFACE, method, signature, args)

    def extension_version(self):
        """The extension's Version property, or None while it is not there."""
        return self._version()

    def watch_moved(self):
        """Starts hearing the extension's Moved signals; ended with the shell."""
        watch = MovedWatch(self.bus_address)
        self._watches.append(watch)
        return watch

    def pointer(self):
        """The real pointer, as the shell sees it."""
        return tuple(self.extension("GetPosition"))

    def mouse_to(self, point):
        """The person's mouse moved to a point; waits until it is there."""
        x, y = self.pointer()
        self.move_by(point[0] - x, point[1] - y)
        wait_for(f"the mouse at {point}", lambda: self.pointer() == point)

    def move_by(self, dx, dy):
        """A relative move of the person's mouse, as a real mouse sends it,
        by so many of the stage's pixels."""
        call(self.bus, "org.gnome.Mutter.RemoteDesktop", self._mouse, "org.gnome.Mutter.RemoteDesktop.Session",
             "NotifyPointerMotionRelative", "(dd)", (dx / self._gain, dy / self._gain))

    def holder(self):
        """The extension's Holder property: the executable of the program that
        holds the pointer, "" when none does; None while the extension is off."""
        return self._property(KORVEX_PATH, KORVEX_INTERFACE, "Holder")

    def press_key(self, keysym, pressed=True):
        """A key pressed, or let go, on a keyboard of the person's."""
        call(self.bus, "org.gnome.Mutter.RemoteDesktop", self._mouse, "org.gnome.Mutter.RemoteDesktop.Session",
             "NotifyKeyboardKeysym", "(ub)", (keysym, pressed))

    def key(self, keysym):
        """A key pressed and let go."""
        self.press_key(keysym, True)
        self.press_key(keysym, False)

    def changed(self, before, part):
        """The box (left, top, right, bottom; right and bottom outside it) of
        what the screen, cursor left out, shows differently from the
        screenshot before within part; None where nothing changed."""
        left, top, width, height = part
        old, new = (self.pixels(path, *part) for path in (before, self.screenshot(cursor=False)))
        differ = [i // 3 for i in range(0, len(old), 3) if old[i:i + 3] != new[i:i + 3]]
        if not differ:
            return None
        xs, ys = [i % width for i in differ], [i // width for i in differ]
        return (left + min(xs), top + min(ys), left + max(xs) + 1, top + max(ys) + 1)

    def standing_still(self, part):
        """Whether two screenshots in a row show the same within part."""
        first, second = (self.pixels(self.screenshot(cursor=False), *part) for _ in range(2))
        return first == second

    def open_menu(self, indicator):
        """Clicks the indicator whose box in the top bar is given, and waits
        until its menu is open; returns the menu's box."""
        # A click lands on the indicator only once it is in place.
        wait_for("the top bar standing still", lambda: self.standing_still(self.status_area))
        self.mouse_to(centre(indicator))
        self.click()

        # It opens with an animation: its box grows until it holds both lines.
        def opened():
            box = self.menu_box()
            return box if box is not None and box[3] > 100 else None
        return wait_for("the menu open", opened)

    def menu_box(self):
        """The box of the grey, as of a menu's background, in
        below_status_area; None where too little of it shows for a menu.
        korvex's figures have none of it but in the odd edge of a line."""
        left, top, width, height = self.below_status_area
        pixels = self.pixels(self.screenshot(cursor=False), *self.below_status_area)
        grey = [i // 3 for i in range(0, len(pixels), 3) if is_menu_grey(pixels[i:i + 3])]
        if len(grey) < MENU_PIXELS:
            return None
        xs, ys = [i % width for i in grey], [i // width for i in grey]
        return (left + min(xs), top + min(ys), left + max(xs) + 1, top + max(ys) + 1)

    def press(self, button=BTN_LEFT, pressed=True):
        call(self.bus, "org.gnome.Mutter.RemoteDesktop", self._mouse, "org.gnome.Mutter.RemoteDesktop.Session",
             "NotifyPointerButton", "(ib)", (button, pressed))

    def click(self, button=BTN_LEFT):
        self.press(button, True)
        self.press(button, False)

    def screenshot(self, cursor=True):
        """A PNG of the whole screen, with the cursor drawn if it shows and
        cursor is asked for; returns its path."""
        self._shots += 1
        path = os.path.join(self.dir, f"shot-{self._shots}.png")
        ok, written = call(self.bus, SHELL, "/org/gnome/Shell/Screenshot", "org.gnome.Shell.Screenshot", "Screenshot",
                           "(bbs)", (cursor, False, path))
        check(ok, f"{self.name}: the screenshot failed")
        return written

    def cursor_drawn(self, around=None):
        """How many pixels near the pointer (or the point around) differ
        between screenshots with and without the cursor: 0 when it is hidden."""
        x, y = around or self.pointer()
        # The arrow's hot spot is its tip, at the top left of its image.
        left, top = max(0, x - 8), max(0, y - 8)
        width, height = min(48, SIZE[0] - left), min(48, SIZE[1] - top)
        crops = [self.pixels(self.screenshot(cursor), left, top, width, height) for cursor in (True, False)]
        return sum(a != b for a, b in zip(*(zip(*[iter(c)] * 3) for c in crops)))

    def colour_at(self, x, y):
        """The colour the screen shows at a point, cursor left out, as
        "rrggbb"."""
        return self.pixels(self.screenshot(cursor=False), x, y, 1, 1).hex()

    def pixels(self, path, left, top, width, height):
        """A box of the stage in a screenshot, one pixel a pixel of the stage
        whatever the screenshot's scale."""
        k = self.shot_scale
        crop = f"{round(width * k)}x{round(height * k)}+{round(left * k)}+{round(top * k)}"
        return subprocess.run(["convert", path, "-crop", crop, "-sample", f"{width}x{height}!", "rgb:-"],
                              check=True, capture_output=True, timeout=30).stdout

    def to_root(self, point):
        """A point on the primary monitor of the stage in Xwayland's pixels."""
        return tuple(v * self._x_scale for v in point)

    def extension_state(self):
        """The extension's state in the shell (ENABLED, DISABLED, ...)."""
        info, = call(self.bus, SHELL, "/org/gnome/Shell", "org.gnome.Shell.Extensions", "GetExtensionInfo", "(s)",
                     (UUID,))
        return info.get("state")

    def set_extension_enabled(self, enabled):
        """Enables or disables korvex's extension while the shell runs, and
        waits until its object is there, or gone."""
        call(self.bus, SHELL, "/org/gnome/Shell", "org.gnome.Shell.Extensions",
             "EnableExtension" if enabled else "DisableExtension", "(s)", (UUID,))
        wait_for(f"{self.name}: the extension {'enabled' if enabled else 'disabled'}",
                 lambda: self.extension_state() == (ENABLED if enabled else DISABLED)
                 and (self._version() is not None) == enabled, timeout=30)

    def memory_kib(self):
        """The shell's resident memory."""
        with open(f"/proc/{self.shell_pid()}/status") as f:
            return next(int(line.split()[1]) for line in f if line.startswith("VmRSS:"))

    def cpu_seconds(self):
        """The processor time the shell has used so far, its own threads'."""
        with open(f"/proc/{self.shell_pid()}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        # utime and stime, the 14th and 15th fields, counted after the name.
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def stop(self):
        """Ends every process of this desktop, those the shell started too."""
        for watch in self._watches:
            watch.stop()
        self._watches = []
        if getattr(self, "bus", None) is not None:
            self.bus.close_sync(None)
            self.bus = None
        end_marked(self.home)


class BusListener(Samples):
    """A client of its own of the session bus at address, that hears signals
    and answers calls on a thread of its own: listen(bus), called as the
    client is made, says what it hears and answers."""

    def __init__(self, address, listen, timeout=15):
        super().__init__(timeout=timeout)
        self._running = True
        # The connection delivers its signals and calls to the context that
        # was the thread's default when it was made.
        self._context = GLib.MainContext.new()
        self._context.push_thread_default()
        try:
            self._bus = connect(address)
            listen(self._bus)
        finally:
            self._context.pop_thread_default()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def _run(self):
        while self._running:
            self._context.iteration(True)

    def stop(self):
        self._running = False
        self._context.wakeup()
        self._thread.join()
        self._bus.close_sync(None)


class MovedWatch(BusListener):
    """Every Moved signal of the extension, as heard: seen() is the list of
    (x, y) so far."""

    def __init__(self, address):
        super().__init__(address, lambda bus: bus.signal_subscribe(
            None, KORVEX_INTERFACE, "Moved", KORVEX_PATH, None, Gio.DBusSignalFlags.NONE, self._heard))

    def _heard(self, connection, sender, path, interface, signal, params):
        self._add(tuple(params.unpack()))


class KorvexCalls:
    """Every call korvex makes on the extension, as a monitor of the bus
    sees it go by."""

    def __init__(self, s, shell):
        self.log = os.path.join(shell.dir, "calls.log")
        self._shell = shell
        self._pings = 0
        s.processes.start(["dbus-monitor", "--address", shell.bus_address,
                           "type='method_call',interface='org.gnome.Shell.Extensions.Korvex'",
                           "type='method_call',interface='org.freedesktop.DBus.Peer',member='Ping'"],
                          stdout=open(self.log, "w"), stderr=subprocess.STDOUT)
        wait_for("the bus monitor", lambda: os.path.getsize(self.log) > 0)

    def _calls(self):
        with open(self.log) as f:
            return re.split(r"\nmethod call ", f.read())[1:]

    def caught_up(self):
        """Waits until the monitor has seen every call the bus passed on
        before now: our Ping, sent after them, reaches it after them."""
        self._pings += 1
        call(self._shell.bus, "org.gnome.Shell", "/", "org.freedesktop.DBus.Peer", "Ping")
        wait_for("the bus monitor caught up",
                 lambda: sum("member=Ping" in c for c in self._calls()) >= self._pings)

    def moves(self):
        """Where MoveTo sent the pointer, in order."""
        numbers = [[int(n) for n in re.findall(r"int32 (-?\d+)", c)] for c in self._calls() if "member=MoveTo" in c]
        return [tuple(n) for n in numbers if len(n) == 2]

    def _said_last(self, member, other):
        """Whether of the two calls, member was the last made."""
        said = [c for c in self._calls() if f"member={member}" in c or f"member={other}" in c]
        return bool(said) and f"member={member}" in said[-1]

    def released(self):
        """Whether korvex's last word on the box was Release."""
        return self._said_last("Release", "Confine")

    def hidden(self):
        """Whether korvex's last word on the cursor was Hide."""
        return self._said_last("Hide", "Show")


class KeyWindow:
    """A window of a Wayland client of the shell's that reports
    the keys typed into it, as ("down" or "up", keysym). The shell gives a
    new window no keyboard without a person's word: a click in the middle
    of the screen, on it, does."""

    def __init__(self, s, shell):
        env = dict(shell.env, GDK_BACKEND="wayland", GSK_RENDERER="cairo",
                   PYTHONPATH=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
        env.pop("DISPLAY")
        self.proc = s.processes.start([sys.executable, "-m", "harness.key_window"], env=env, stdout=subprocess.PIPE,
                                      text=True)
        check(self.proc.stdout.readline() == "shown\n", "the key window not shown")
        os.set_blocking(self.proc.stdout.fileno(), False)
        self.typed = []

        shell.mouse_to((SIZE[0] // 2, SIZE[1] // 2))
        shell.click()

        # Headless, the shell tells the window it has the keyboard only at
        # the next key.
        def ready():
            shell.key(KEY_SHIFT)
            return self.proc.stdout.readline() == "ready\n"
        wait_for("the key window given the keyboard", ready, interval=0.2)

    def keys(self):
        """The keys typed so far, but Shift, with which the window was woken."""
        for line in iter(self.proc.stdout.readline, ""):
            kind, *keysym = line.split()
            # "ready" again when the window gets the keyboard back.
            if kind in ("down", "up") and int(keysym[0], 16) != KEY_SHIFT:
                self.typed.append((kind, int(keysym[0], 16)))
        return self.typed
