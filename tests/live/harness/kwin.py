"""KDE Plasma's compositor for the live tests: kwin_wayland in windows of an
Xvfb of the test's own, one a KWin output, on a session bus of its own. KWin
paints its scene into those windows, so the Xvfb's screen (and its probes)
show what a person would see, the cursor included, and Xvfb's mouse and
keyboard are KWin's.

    kwin = KWin(s)                       # one output of 1024x768 at scale 1
    KWin(s, layout=Layout([Output(1024, 768, scale=2)]))   # outputs as a person sets them
    kwin.to_x((lx, ly)), kwin.from_x((X, Y))   # KWin's logical pixels and the Xvfb's
    kwin.move_to((lx, ly))               # the Xvfb's mouse moved onto that logical point
    kwin.outputs()                       # each output as KWin says: name, x, y, w, h, scale
    kwin.evaluate("workspace.cursorPos.x")   # a script's value, through JSON
    kwin.screenshot(path)                # the Xvfb's screen saved as a PNG
"""

import json
import os
import shutil
import subprocess
import sys

from gi.repository import Gio

from harness.desktop import Samples, check, share_x11_sockets, wait_for
from harness.gnome_shell import BusListener, call, connect
from harness.marked import end_marked, marked

SIZE = (1024, 768)


class Output:
    """An output of KWin's as a person sets it: its size and its top-left
    corner in logical pixels, and its scale."""

    def __init__(self, width, height, x=0, y=0, scale=1):
        self.width, self.height, self.x, self.y, self.scale = width, height, x, y, scale

    @property
    def logical(self):
        return (self.x, self.y, self.width, self.height)

    @property
    def mode(self):
        """Its size in device pixels."""
        return (round(self.width * self.scale), round(self.height * self.scale))

    def holds(self, point):
        x, y, w, h = self.logical
        return x <= point[0] < x + w and y <= point[1] < y + h


class Layout:
    """KWin's outputs, the first one primary. On the Xvfb their windows
    stand side by side in that order, top-aligned, in device pixels."""

    def __init__(self, outputs):
        self.outputs = outputs
        self.windows = []
        left = 0
        for output in outputs:
            self.windows.append((left, 0, *output.mode))
            left += output.mode[0]
        self.x_size = (left, max(h for _, _, _, h in self.windows))

    def config(self):
        """kwinoutputconfig.json as KWin writes it, for connectors X11-0,
        X11-1, ... in the order of the outputs."""
        outputs = [{"connectorName": f"X11-{i}",
                    "mode": {"width": o.mode[0], "height": o.mode[1], "refreshRate": 60000},
                    "scale": o.scale, "transform": "Normal", "overscan": 0, "rgbRange": "Automatic",
                    "vrrPolicy": "Never", "highDynamicRange": False, "sdrBrightness": 200, "wideColorGamut": False,
                    "autoRotation": "InTabletMode", "iccProfilePath": "", "colorProfileSource": "sRGB",
                    "brightness": 1, "allowSdrSoftwareBrightness": True, "colorPowerTradeoff": "PreferEfficiency",
                    "sdrGamutWideness": 0} for i, o in enumerate(self.outputs)]
        setup = [{"enabled": True, "outputIndex": i, "position": {"x": o.x, "y": o.y}, "priority": i}
                 for i, o in enumerate(self.outputs)]
        return [{"name": "outputs", "data": outputs},
                {"name": "setups", "data": [{"lidClosed": False, "outputs": setup}]}]

    def on(self, point):
        """The index of the output that holds a logical point."""
        return next(i for i, o in enumerate(self.outputs) if o.holds(point))

    def device(self, point):
        """A logical point in the Xvfb's pixels, fractions kept."""
        i = self.on(point)
        o, (wx, wy, _, _) = self.outputs[i], self.windows[i]
        return (wx + (point[0] - o.x) * o.scale, wy + (point[1] - o.y) * o.scale)

    def to_x(self, point):
        """A logical point as the Xvfb's pixel that shows its top-left
        corner; points must fall on the device grid."""
        x, y = self.device(point)
        check(x == int(x) and y == int(y), f"{point} falls between the device pixels of its output")
        return (int(x), int(y))

    def to_x_box(self, box):
        """A logical box (x, y, w, h) on one output, in the Xvfb's pixels."""
        x, y = self.to_x(box[:2])
        scale = self.outputs[self.on(box[:2])].scale
        return (x, y, round(box[2] * scale), round(box[3] * scale))

    def from_x(self, pixel):
        """The logical point an Xvfb pixel over an output window shows."""
        for o, (wx, wy, ww, wh) in zip(self.outputs, self.windows):
            if wx <= pixel[0] < wx + ww and wy <= pixel[1] < wy + wh:
                return (o.x + (pixel[0] - wx) / o.scale, o.y + (pixel[1] - wy) / o.scale)
        return None


ONE_OUTPUT = Layout([Output(*SIZE)])

# The XDG menu that KDE's application index reads; a Plasma system has its
# own, and without one KWin finds no desktop entry at all.
MENU = """<!DOCTYPE Menu PUBLIC "-//freedesktop//DTD Menu 1.0//EN"
 "http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd">
<Menu><Name>Applications</Name><DefaultAppDirs/><DefaultDirectoryDirs/><Include><All/></Include></Menu>
"""

SCRIPTING = ("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting")

# The test's own KWin script: every move of the pointer, told to the test
# (%s: the test's bus name) in JSON, which keeps a fractional place as it is.
WATCH_SCRIPT = """
function report() {
  callDBus("%s", "/example/korvex/Test", "example.korvex.Test", "Said",
           JSON.stringify([workspace.cursorPos.x, workspace.cursorPos.y]));
}
workspace.cursorPosChanged.connect(report);
report();
"""
LISTENER_INTERFACE = Gio.DBusNodeInfo.new_for_xml("""
<node><interface name="example.korvex.Test">
  <method name="Said"><arg type="s" direction="in"/></method>
</interface></node>""").interfaces[0]


class KWin:
    """kwin_wayland nested in an Xvfb. Everything it started ends when the
    session s ends."""

    def __init__(self, s, name="kwin", layout=ONE_OUTPUT):
        share_x11_sockets()
        self.layout = layout
        self.dir = s.subdir(name)
        self.home = os.path.join(self.dir, "home")
        self.runtime = os.path.join(self.home, "run")
        os.makedirs(self.runtime, mode=0o700)
        os.chmod(self.runtime, 0o700)
        os.makedirs(os.path.join(self.home, ".config", "menus"))
        with open(os.path.join(self.home, ".config", "menus", "applications.menu"), "w") as f:
            f.write(MENU)
        # KWin takes each output's scale and mode from its saved
        # configuration alone: --scale is stored as 1.
        with open(os.path.join(self.home, ".config", "kwinoutputconfig.json"), "w") as f:
            json.dump(layout.config(), f)
        # The Xvfb's mouse jumps where a person's slides: KWin's barrier
        # between outputs would stop a jump from one to the next at the edge.
        with open(os.path.join(self.home, ".config", "kwinrc"), "w") as f:
            f.write("[EdgeBarrier]\nEdgeBarrier=0\nCornerBarrier=false\n")
        # KWin watches for new desktop entries only in folders that exist when it starts.
        self.applications = os.path.join(self.home, ".local", "share", "applications")
        os.makedirs(self.applications)
        self.desktop = s.desktop(name, size=layout.x_size)
        self.at_end = s.at_end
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
        first = layout.outputs[0].mode
        s.processes.start([binary, "--x11-display", self.desktop.xvfb.display, "--socket", "wayland-korvex",
                           "--width", str(first[0]), "--height", str(first[1]),
                           "--output-count", str(len(layout.outputs)), "--no-lockscreen", "--no-kactivities"],
                          env=dict(env, DISPLAY=self.desktop.xvfb.display), stdout=log, stderr=log)
        self.bus = connect(self.address)
        s.at_end(lambda: self.bus.close_sync(None))
        wait_for("KWin's scripting", lambda: self.has_owner("org.kde.KWin"), timeout=60)
        wait_for("KWin's socket", lambda: os.path.exists(os.path.join(self.runtime, "wayland-korvex")))
        # A session's programs: korvex, started from its menu.
        self.env = dict(env, WAYLAND_DISPLAY="wayland-korvex", XDG_CURRENT_DESKTOP="KDE", XDG_SESSION_TYPE="wayland")
        self._scripts = 0
        self._place_windows()

    def _place_windows(self):
        """KWin opens every output's window at the Xvfb's top-left corner,
        in the order of its connectors: each is moved to its place in the
        layout. Then KWin must show the layout's outputs, and the Xvfb's
        mouse over each window must reach its output."""
        count = len(self.layout.outputs)
        windows = wait_for("KWin's output windows", lambda: (
            lambda shown: len(shown) == count and shown)([w for w in self.desktop.windows() if w["mapped"]]))
        windows.sort(key=lambda w: int(w["id"], 16))
        for window, place in zip(windows, self.layout.windows):
            check((window["w"], window["h"]) == place[2:], f"KWin's output window {window} is not {place[2:]}")
            if (window["x"], window["y"]) != place[:2]:
                self.desktop.xdotool("windowmove", window["id"], *place[:2])
        wait_for("KWin's output windows in place", lambda: sorted(
            (w["x"], w["y"]) for w in self.desktop.windows() if w["mapped"]) == sorted(
            place[:2] for place in self.layout.windows))
        expected = [(f"X11-{i}", *o.logical, o.scale) for i, o in enumerate(self.layout.outputs)]
        check(self.outputs() == expected, f"KWin laid out {self.outputs()}, not {expected}")
        feed = self.watch_pointer()
        try:
            for o in self.layout.outputs:
                middle = (o.x + o.width // 2 // 2 * 2, o.y + o.height // 2 // 2 * 2)
                # The last report counts: a mouse already there does not move.
                before = len(feed.seen()) - 1
                self.move_to(middle)
                feed.wait(f"the Xvfb's mouse at {self.to_x(middle)} reaching {middle}", lambda xy: xy == middle,
                          start=before, timeout=5)
        finally:
            feed.stop()

    def has_owner(self, name):
        return call(self.bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                    "NameHasOwner", "(s)", (name,))[0]

    def korvex_bus_name(self, pid):
        """The unique bus name of the process pid."""
        dbus = ("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus")

        def named():
            for name in call(self.bus, *dbus, "ListNames")[0]:
                owner = name.startswith(":") and call(self.bus, *dbus, "GetConnectionUnixProcessID", "(s)", (name,))[0]
                if owner == pid:
                    return name
            return None
        return wait_for("korvex on the session bus", named)

    def korvex_script(self, pid):
        """The name of the script korvex loaded, made from its bus name."""
        return "korvex" + self.korvex_bus_name(pid).replace(":", "-").replace(".", "-")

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

    def watch_answers(self, pid):
        """korvex's answers to the pointer's moves, as a bus monitor sees them."""
        return KorvexAnswers(self, pid)

    def evaluate(self, expression):
        """What a JavaScript expression in a KWin script of the test's own
        comes to, as JSON gives it."""
        listener = Listener(self)
        try:
            name = self.load_script(f'callDBus("{listener.name}", "/example/korvex/Test", "example.korvex.Test", '
                                    f'"Said", JSON.stringify({expression}));')
            listener.wait("the test's KWin script's answer", lambda said: True)
            call(self.bus, *SCRIPTING, "unloadScript", "(s)", (name,))
            return listener.seen()[0]
        finally:
            listener.stop()

    def outputs(self):
        """KWin's outputs as its scripts see them: (name, x, y, w, h, scale)."""
        return [tuple(o) for o in self.evaluate(
            "workspace.screens.map(o => [o.name, o.geometry.x, o.geometry.y, o.geometry.width, "
            "o.geometry.height, o.devicePixelRatio])")]

    def to_x(self, point):
        return self.layout.to_x(point)

    def from_x(self, pixel):
        return self.layout.from_x(pixel)

    def move_to(self, point):
        """The Xvfb's mouse moved onto a logical point."""
        self.desktop.move_to(*self.to_x(point))

    def screenshot(self, path):
        """The Xvfb's screen, in its device pixels, kept as a PNG at path
        for a person to look at."""
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["import", "-display", self.desktop.xvfb.display, "-window", "root", path],
                       check=True, timeout=30, env=self.desktop.env)
        print(f"screenshot: {path}")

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


class Listener(BusListener):
    """What a KWin script tells the test, on a bus connection of the test's
    own whose unique name is name: each value, from JSON, heard on a thread
    of its own."""

    def __init__(self, kwin):
        def listen(bus):
            self.name = bus.get_unique_name()
            bus.register_object("/example/korvex/Test", LISTENER_INTERFACE, self._called, None, None)
        super().__init__(kwin.address, listen)

    def _called(self, connection, sender, path, interface, method, params, invocation):
        self._add(self._value(json.loads(params.unpack()[0])))
        invocation.return_value(None)

    def _value(self, said):
        return said


class PointerFeed(Listener):
    """KWin's pointer, as a script of the test's own reports it: each move,
    as (x, y) in logical pixels."""

    def __init__(self, kwin):
        super().__init__(kwin)
        self._kwin = kwin
        self._script = kwin.load_script(WATCH_SCRIPT % self.name)
        self.wait("the test's KWin script", lambda xy: True)

    def stop(self):
        call(self._kwin.bus, *SCRIPTING, "unloadScript", "(s)", (self._script,))
        super().stop()

    def _value(self, said):
        return tuple(said)

    def last(self):
        seen = self.seen()
        return seen[-1] if seen else None


class KorvexAnswers(Samples):
    """Each (x, y) of a Moved call that korvex has answered, as a monitor
    of the session bus sees it: by then korvex has done what the call made
    it do, a move of the pointer included (it is sent before the answer)."""

    def __init__(self, kwin, pid):
        super().__init__(timeout=15)
        self._korvex = kwin.korvex_bus_name(pid)
        self._calls = {}
        self._bus = connect(kwin.address)
        rules = [f"type='method_call',destination='{self._korvex}',member='Moved'",
                 f"type='method_return',sender='{self._korvex}'"]
        self._bus.add_filter(self._message)
        call(self._bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.Monitoring",
             "BecomeMonitor", "(asu)", (rules, 0))
        kwin.at_end(lambda: self._bus.close_sync(None))

    def _message(self, connection, message, incoming):
        if not incoming:
            return message
        kind = message.get_message_type()
        body = message.get_body()
        if kind == Gio.DBusMessageType.METHOD_CALL and body is not None and body.n_children() == 3:
            self._calls[(message.get_sender(), message.get_serial())] = body.unpack()[1:]
        elif kind == Gio.DBusMessageType.METHOD_RETURN:
            moved = self._calls.pop((message.get_destination(), message.get_reply_serial()), None)
            if moved is not None:
                self._add(moved)
        # Only the answer to BecomeMonitor itself is the connection's own.
        return message if message.get_destination() == connection.get_unique_name() else None
