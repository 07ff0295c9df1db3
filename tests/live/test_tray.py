"""korvex's item in the system tray, on an X server and a session bus of the
test's own, whose tray is the test's own StatusNotifierWatcher: the item
shows while korvex runs, Stop Korvex in its menu ends korvex as a held Esc
does, the item goes with korvex however korvex ends, and where no tray is
there korvex runs on as before, saying nothing.

Usage: pytest test_tray.py --korvex PATH --xprobe PATH
"""

import re
import signal

import pytest

from harness.desktop import Korvex, SessionBus, check, check_held, wait_for, wait_freed, wait_overlay
from harness.tray import WATCHER, TrayWatcher, helpers, korvex_item, running

TOOLS = ("Xvfb", "xdotool", "dbus-daemon", "dbus-monitor")

# A setting Qt does not know, which every Qt 6 writes a note about: none of
# it may reach korvex's standard error, from korvex or its helpers.
QT_NOTE = {"QT_SCALE_FACTOR_ROUNDING_POLICY": "Unknown"}
# An item's icon as the tray takes it: ARGB32 pixels, 4 bytes each.
ARGB_BYTES = 4


def started(args, s, watcher=True, still=(150, 200)):
    """korvex on a desktop and a session bus of its own, with the tray there
    or not, the pointer resting at still; returns once its overlay runs."""
    desktop = s.desktop()
    desktop.probe("root-cursor")
    desktop.move_to(*still)
    # Every call to the tray or asking the bus about its name, and every
    # name coming and going.
    bus = SessionBus(s.processes, s.dir, f"type='method_call',destination='{WATCHER}'",
                     f"type='method_call',arg0='{WATCHER}'", "type='signal',member='NameOwnerChanged'")
    tray = None
    if watcher:
        tray = TrayWatcher(bus.address)
        s.at_end(tray.stop)
    korvex = Korvex(s.processes, args.korvex, desktop, s.dir, dict(QT_NOTE, DBUS_SESSION_BUS_ADDRESS=bus.address))
    wait_overlay(desktop, korvex)
    return desktop, bus, tray, korvex


def test_tray_stop(args, session):
    """The item says Korvex is running, with korvex's icon and a menu of one
    entry, Stop Korvex; chosen mid-capture, it ends korvex with status 0,
    the pointer freed and shown, and the item goes."""
    still = (150, 200)
    desktop, bus, tray, korvex = started(args, session, still=still)
    item = korvex_item(session, bus.address, tray, korvex.proc.pid)
    shown = item.properties()
    check(shown["ToolTip"][2] == "Korvex is running" and shown["Title"] == "Korvex",
          f"title {shown['Title']!r}, tooltip {shown['ToolTip']!r}")
    pixmaps = shown["IconPixmap"]
    check(shown["IconName"] or pixmaps and all(w > 0 and len(pixels) == w * h * ARGB_BYTES for w, h, pixels in pixmaps)
          and any(any(pixels) for _, _, pixels in pixmaps), f"no icon: {shown['IconName']!r}, {pixmaps!r:.200}")
    entries = item.menu()
    check([label for _, label in entries] == ["Stop Korvex"], f"the menu: {entries}")

    check_held(desktop, [(40, 0)], captured_below=still[1])
    item.click(entries[0][0])
    status = korvex.proc.wait(15)
    check(status == 0, f"Stop Korvex ended korvex with {status}: {korvex.output()!r}")
    wait_freed(desktop, timeout=5)
    wait_for("the pointer shown", desktop.cursor_drawn, timeout=5)
    wait_for("the item gone from the bus", lambda: not item.on_bus(), timeout=5)
    check(korvex.output() == "", f"korvex and its helpers said: {korvex.output()!r}")


@pytest.mark.parametrize("sig", [signal.SIGTERM, signal.SIGKILL], ids=["SIGTERM", "SIGKILL"])
def test_tray_goes_with_korvex(args, session, sig):
    """However korvex ends, its item leaves the bus and korvex-tray ends."""
    _, bus, tray, korvex = started(args, session)
    item = korvex_item(session, bus.address, tray, korvex.proc.pid)
    pid = item.pid()
    check(korvex.end(sig) == -sig, f"korvex did not end by {sig.name}")
    wait_for("the item gone from the bus", lambda: not item.on_bus(), timeout=5)
    wait_for("korvex-tray ended", lambda: not running(pid), timeout=5)


def test_tray_missing(args, session):
    """With no tray on the bus korvex-tray looks for one, leaves the bus and
    ends, and korvex, having reaped it, runs on and says nothing."""
    _, bus, _, korvex = started(args, session, watcher=False)

    def looker():
        """The bus name that called the tray, or asked the bus about it."""
        asked = next((m for m in bus.messages() if m.startswith("method call ")), None)
        return asked and re.search(r"sender=(\S+)", asked).group(1)
    name = wait_for("korvex-tray looking for the tray", looker)
    left = re.compile(rf'member=NameOwnerChanged\n\s+string "{re.escape(name)}"\n\s+string "{re.escape(name)}"\n'
                      r'\s+string ""')
    wait_for("korvex-tray gone from the bus", lambda: any(left.search(m) for m in bus.messages()))
    wait_for("korvex-tray ended and reaped", lambda: not helpers(korvex.proc.pid), timeout=5)
    check(korvex.proc.poll() is None, f"korvex ended with the tray's helper: {korvex.output()!r}")
    check(korvex.output() == "", f"korvex and its helpers said: {korvex.output()!r}")
    check(korvex.end() == -signal.SIGTERM, "korvex did not end by SIGTERM")
