"""KDE Plasma's compositor for the live tests: kwin_wayland in a window of an
Xvfb of the test's own, on a session bus of its own. KWin paints its scene
into that window, so the Xvfb's screen (and its probes) show what a person
would see, the cursor included, and Xvfb's mouse and keyboard are KWin's."""

import os
import shutil
import subprocess
import sys

from gi.repository import Gio

from harness.desktop import check, share_x11_sockets, wait_for
from harness.gnome_shell import BusListener, call, connect
from harness.marked import end_marked, marked

SIZE = (1024, 768)

# The XDG menu that KDE's application index reads; a Plasma system has its
# own, and without one KWin finds no desktop entry at all.
MENU = """<!DOCTYPE Menu PUBLIC "-//freedesktop//DTD Menu 1.0//EN"
 "http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd">
<Menu><Name>Applications</Name><DefaultAppDirs/><DefaultDirectoryDirs/><Include><All/></Include></Menu>
"""

SCRIPTING = ("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting")

# The test's own KWin script: every move of the pointer, told to the test.
WATCH_SCRIPT = """
function report() {
  callDBus("example.korvex.Test", "/example/korvex/Test", "example.korvex.Test", "Moved",
           workspace.cursorPos.x, workspace.cursorPos.y);
}
workspace.cursorPosChanged.connect(report);
report();
"""
WATCH_INTERFACE = Gio.DBusNodeInfo.new_for_xml("""
<node><interface name="example.korvex.Test">
  <method name="Moved"><arg type="i" direction="in"/><arg type="i" direction="in"/></method>
</interface></node>""").interfaces[0]


class KWin:
    """kwin_wayland nested in an Xvfb. Everything it started ends when the
    session s ends."""

    def __init__(self, s, name="kwin"):
        share_x11_sockets()
        self.dir = s.subdir(name)
        self.home = os.path.join(self.dir, "home")
        self.runtime = os.path.join(self.home, "run")
        os.makedirs(self.runtime, mode=0o700)
        os.chmod(self.runtime, 0o700)
        os.makedirs(os.path.join(self.home, ".config", "menus"))
        with open(os.path.join(self.home, ".config", "menus", "applications.menu"), "w") as f:
            f.write(MENU)
        # KWin watches for new desktop entries only in folders that exist when it starts.
        self.applications = os.path.join(self.home, ".local", "share", "applications")
        os.makedirs(self.applications)
        self.desktop = s.desktop(name, size=SIZE)
        s.at_end(lambda: end_marked(self.home))

        self.address = "unix:path=" + os.path.join(self.dir, "bus")
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "XAUTHORITY")}
        env = marked(dict(env, HOME=self.home, XDG_RUNTIME_DIR=self.runtime, DBUS_SESSION_BUS_ADDRESS=self.address,
                          XCURSOR_THEME="Adwaita"), self.home)
        log = open(os.path.join(self.dir, "log"), "w")
        s.processes.start(["dbus-daemon", "--session", "--nofork", "--address=" + self.address],
                          env=env, stdout=log, stderr=log)
        wait_for("the session bus", lambda: os.path.exists(os.path.join(self.dir, "bus")))
        # kwin_wayland carries a file capability, which a container may
        # refuse at exec; a copy has none.
        binary = os.path.join(self.dir, "kwin_wayland")
        shutil.copy(shutil.which("kwin_wayland"), binary)
        s.processes.start([binary, "--x11-display", self.desktop.xvfb.display, "--socket", "wayland-korvex",
                           "--width", str(SIZE[0]), "--height", str(SIZE[1]), "--no-lockscreen",
                           "--no-kactivities"],
                          env=dict(env, DISPLAY=self.desktop.xvfb.display), stdout=log, stderr=log)
        self.bus = connect(self.address)
        s.at_end(lambda: self.bus.close_sync(None))
        wait_for("KWin's scripting", lambda: self.has_owner("org.kde.KWin"), timeout=60)
        wait_for("KWin's socket", lambda: os.path.exists(os.path.join(self.runtime, "wayland-korvex")))
        # A session's programs: korvex, started from its menu.
        self.env = dict(env, WAYLAND_DISPLAY="wayland-korvex", XDG_CURRENT_DESKTOP="KDE", XDG_SESSION_TYPE="wayland")
        self._scripts = 0

    def has_owner(self, name):
        return call(self.bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                    "NameHasOwner", "(s)", (name,))[0]

    def korvex_script(self, pid):
        """The name of the script korvex loaded, made from its bus name."""
        dbus = ("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus")

        def named():
            for name in call(self.bus, *dbus, "ListNames")[0]:
                owner = name.startswith(":") and call(self.bus, *dbus, "GetConnectionUnixProcessID", "(s)", (name,))[0]
                if owner == pid:
                    return "korvex" + name.replace(":", "-").replace(".", "-")
            return None
        return wait_for("korvex on the session bus", named)

    def script_loaded(self, name):
        return call(self.bus, *SCRIPTING, "isScriptLoaded", "(s)", (name,))[0]

    def load_script(self, text):
        self._scripts += 1
        name = f"korvex-test-{self._scripts}"
        path = os.path.join(self.dir, name + ".js")
        with open(path, "w") as f:
            f.write(text)
        call(self.bus, *SCRIPTING, "loadScript", "(ss)", (path, name))
        call(self.bus, *SCRIPTING, "start")
        return name

    def watch_pointer(self):
        return PointerFeed(self)

    def korvex(self, s, binary, name="korvex"):
        """korvex started as from the session's menu."""
        cwd = s.subdir(name)
        log = open(os.path.join(cwd, "korvex.log"), "w")
        env = dict(self.env, PULSE_SERVER="unix:" + os.path.join(cwd, "no-sound-server"))
        return s.processes.start([binary], cwd=cwd, env=env, stdout=log, stderr=subprocess.STDOUT), \
            os.path.join(cwd, "korvex.log")

    def window(self, s):
        """A GTK window of a Wayland client, over most of the screen, that
        reports clicks and whether it is active."""
        env = dict(self.env, GDK_BACKEND="wayland", GSK_RENDERER="cairo",
                   PYTHONPATH=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
        return ClientWindow(s.processes.start([sys.executable, "-m", "harness.key_window"], env=env,
                                              stdout=subprocess.PIPE, text=True))


class ClientWindow:
    """What the key window says, line by line, read as it comes."""

    def __init__(self, proc):
        self.proc = proc
        check(proc.stdout.readline() == "shown\n", "the client window not shown")
        os.set_blocking(proc.stdout.fileno(), False)
        self.said = []

    def lines(self):
        self.said += [line.strip() for line in iter(self.proc.stdout.readline, "")]
        return self.said


class PointerFeed(BusListener):
    """KWin's pointer, as a script of the test's own reports it: each move,
    as (x, y), heard on a thread of its own."""

    def __init__(self, kwin):
        def listen(bus):
            call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                 "(su)", ("example.korvex.Test", 4))
            bus.register_object("/example/korvex/Test", WATCH_INTERFACE, self._called, None, None)
        super().__init__(kwin.address, listen)
        kwin.load_script(WATCH_SCRIPT)
        self.wait("the test's KWin script", lambda xy: True)

    def _called(self, connection, sender, path, interface, method, params, invocation):
        self._add(tuple(params.unpack()))
        invocation.return_value(None)

    def last(self):
        seen = self.seen()
        return seen[-1] if seen else None
