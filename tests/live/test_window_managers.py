"""korvex under X11 window managers and compositors, each on an Xvfb of its
own: the card, the overlay's stacking, focus and click-through, a capture,
and the end by SIGTERM.

Usage: pytest test_window_managers.py --korvex PATH --xprobe PATH
"""

import os
import signal

import pytest

from harness.desktop import (CARD_SIZE, LAUNCHER_RED_PIXELS, Failure, Korvex, ProbeWindow, check, check_descent,
                             check_held, check_scene_colours, check_still_scene_unsent, overlay_shapes, wait_for,
                             wait_freed, wait_overlay)
from harness.marked import end_marked, marked

TOOLS = ("Xvfb", "xdotool", "dbus-daemon", "openbox", "xfwm4", "picom")

# Tall enough that a capture's descent outlasts its checks on a slow machine.
W, H = 1024, 768
RED = "ff0000"


class WindowManager:
    """A window manager, and maybe a compositor, on a session bus of its own."""

    def __init__(self, s, desktop, name):
        self.s, self.desktop, self.name = s, desktop, name
        self.home = s.subdir(name + "-home")
        bus = os.path.join(self.home, "bus")
        self.env = marked(dict(desktop.env, HOME=self.home, XDG_RUNTIME_DIR=self.home,
                               XDG_CONFIG_HOME=self.home + "/config", XDG_CACHE_HOME=self.home + "/cache",
                               DBUS_SESSION_BUS_ADDRESS="unix:path=" + bus), self.home)
        self.log = open(os.path.join(self.home, "log"), "w")
        self.start(["dbus-daemon", "--session", "--nofork", "--address=unix:path=" + bus])
        wait_for(f"{name}: the session bus", lambda: os.path.exists(bus))

    def start(self, command):
        self.s.processes.start(command, env=self.env, stdout=self.log, stderr=self.log)

    def wait_owner(self, selection):
        wait_for(f"{self.name}: {selection} taken", lambda: self.desktop.owner(selection), timeout=30)

    def stop(self):
        """Ends every process of this desktop, those it had started too."""
        end_marked(self.home)


def openbox(wm):
    # Openbox may lose a window mapped while it starts; it runs its startup
    # command once it manages windows.
    ready = os.path.join(wm.home, "openbox-ready")
    wm.start(["openbox", "--sm-disable", "--startup", f"touch {ready}"])
    wait_for(f"{wm.name}: openbox started", lambda: os.path.exists(ready), timeout=30)


def xfwm4(wm):
    wm.start(["xfwm4", "--compositor=on", "--vblank=off", "--sm-client-disable"])
    wm.wait_owner("WM_S0")
    wm.wait_owner("_NET_WM_CM_S0")


def picom(wm):
    wm.start(["picom", "--backend", "xrender", "--no-vsync"])
    wm.wait_owner("_NET_WM_CM_S0")


# The programs that make each desktop, started in this order.
WINDOW_MANAGERS = {
    "openbox": [openbox],
    "xfwm4-compositor": [xfwm4],
    "openbox-picom": [openbox, picom],
}


def stacked(desktop, *ids):
    """Whether the windows show in this order, bottom first, the last on top."""
    shown = [w["id"] for w in desktop.windows() if w["mapped"]]
    if not all(i in shown for i in ids) or desktop.topmost()["id"] != ids[-1]:
        return False
    places = [shown.index(i) for i in ids]
    return places == sorted(places)


def window_manager_run(args, s, name, programs):
    desktop = s.desktop(name, (W, H))
    manager = WindowManager(s, desktop, name)
    try:
        for start in programs:
            start(manager)
        below = ProbeWindow(s.processes, desktop, 0, 0, W, H)
        raised = ProbeWindow(s.processes, desktop, 400, 60, 200, 120)
        # Bullets fly from the bottom-left corner: there, they never hit the
        # pointer, which leaves only for a click, in one quick xdotool run.
        park = (0, H - 1)
        desktop.move_to(*park)
        korvex = Korvex(s.processes, args.korvex, desktop, s.subdir(name + "-korvex"))

        card = wait_for(f"{name}: the title card", desktop.card)
        centred = ((W - CARD_SIZE[0]) // 2, (H - CARD_SIZE[1]) // 2)
        check((card["x"], card["y"]) == centred, f"{name}: card not centred: {card}")
        wait_for(f"{name}: the card on top", lambda: desktop.topmost()["id"] == card["id"], timeout=5)

        overlay = wait_overlay(desktop, korvex)
        check((overlay["x"], overlay["y"]) == (0, 0) and overlay["override"], f"{name}: overlay {overlay}")
        wait_for(f"{name}: the overlay on top", lambda: desktop.topmost()["id"] == overlay["id"], timeout=5)
        origin, mound, empty = (0, 0), (12, H - 8), (200, 300)
        shapes = overlay_shapes(translucent=bool(desktop.owner("_NET_WM_CM_S0")))
        for kind, inside in (("bounding", desktop.inside_shape), ("input", desktop.korvex_takes_clicks)):
            check(inside(overlay, origin, mound, empty) == shapes[kind],
                  f"{name}: {kind} shape at (0,0), the launcher and empty space: {shapes[kind]}")
        wait_for(f"{name}: the launcher painted", lambda: desktop.count(RED, 0, H - 20, 20, 20) > LAUNCHER_RED_PIXELS)

        desktop.xdotool("windowactivate", "--sync", below.id)
        wait_for(f"{name}: the overlay over the activated window",
                 lambda: desktop.topmost()["id"] == overlay["id"], timeout=5)

        def click(at):
            desktop.click(at, park)

        click(empty)
        wait_for(f"{name}: the click through the overlay", lambda: empty in below.clicks(), timeout=5)
        # A click on a figure the pointer has just come to is taken; the
        # pointer is afar only for a moment: a figure flying at it would catch
        # it.
        wait_freed(desktop)
        arrivals = 10
        for _ in range(arrivals):
            desktop.xdotool("mousemove", *empty, "sleep", 0.05, "mousemove", *mound, "sleep", 0.02, "click", 1,
                            "mousemove", *park)
        # The server delivers clicks in order: once a second click through has
        # arrived, those on the launcher have been dealt with.
        click(empty)
        wait_for(f"{name}: the second click through", lambda: below.clicks().count(empty) == 2, timeout=5)
        went_through = below.clicks().count(mound)
        check(went_through == 0, f"{name}: {went_through} of {arrivals} clicks on the launcher just arrived at "
              "went through")
        check(desktop.focus() == below.id, f"{name}: the click on the launcher moved the focus to {desktop.focus()}")

        later = ProbeWindow(s.processes, desktop, 0, H - 100, 200, 100)
        wait_for(f"{name}: the overlay over a window mapped later",
                 lambda: stacked(desktop, later.id, overlay["id"]), timeout=5)
        wait_for(f"{name}: the launcher over the later window",
                 lambda: desktop.count(RED, 0, H - 20, 20, 20) > LAUNCHER_RED_PIXELS, timeout=5)

        desktop.xdotool("windowactivate", "--sync", raised.id)
        wait_for(f"{name}: the overlay over a window raised later",
                 lambda: stacked(desktop, below.id, raised.id, overlay["id"]), timeout=5)
        # Where the focus goes among the windows is the window manager's
        # affair (xfwm4 may lose to the probe's own focus request): it only
        # must never be the overlay's.
        probes = (below.id, raised.id, later.id)
        check(desktop.focus() in probes, f"{name}: the focus went to {desktop.focus()}")

        still = (150, 10)
        wait_freed(desktop)
        # Watched from before the capture: on a busy machine a watch started
        # once it is seen can miss the whole descent.
        watch = desktop.watch(s.processes)
        desktop.move_to(*still)
        seen = []

        def captured_at_still():
            x, y = desktop.pointer()
            seen.append((x, y))
            if x == still[0] and y > still[1]:
                return True
            if (x, y) != still:
                # A missile caught the pointer on its way: once that capture is
                # over, it is held still again.
                wait_freed(desktop)
                desktop.move_to(*still)
            return False
        try:
            wait_for(f"{name}: a capture where the pointer is held still", captured_at_still, timeout=30)
        except Failure as failure:
            raise Failure(f"{failure}; the pointer went from {seen[0]} to {seen[-1]}")
        # The parachute comes down over the white window below, clear of the
        # window manager's frames.
        check_scene_colours(desktop.colours, name, (20, 30, 360, H - 190))
        rests = [i for i, (_, x, y, _) in enumerate(watch.seen()) if (x, y) == still]
        check(rests, f"{name}: the pointer watch never saw the pointer at {still}")
        check_descent(watch.stretch(rests[-1] + 1, 600), still[0], H - 1)
        watch.stop()
        check_held(desktop, [(40, 0), (0, -40), (-30, -30)])
        wait_for(f"{name}: the pointer at the bottom edge", lambda: desktop.pointer()[1] == H - 1)
        wait_freed(desktop)
        check(desktop.focus() in probes, f"{name}: the focus went to {desktop.focus()} during the capture")
        # Freed at the bottom edge, the pointer draws fire only now and then.
        if desktop.owner("_NET_WM_CM_S0"):
            check_still_scene_unsent(s.processes, desktop, overlay, name)

        status = korvex.end()
        check(status == -signal.SIGTERM, f"{name}: ended with {status}")
        desktop.wait_korvex_gone(f"{name}: korvex")
    finally:
        manager.stop()


@pytest.mark.parametrize("name", WINDOW_MANAGERS)
def test_window_manager(args, session, name):
    window_manager_run(args, session, name, WINDOW_MANAGERS[name])
