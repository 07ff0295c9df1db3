"""korvex on KDE Plasma's Wayland session: KWin headless, nested in an Xvfb
whose screen shows KWin's scene and whose mouse is KWin's. The card, then
the overlay over a Wayland window, click-through beside its figures; a
resting pointer caught, dragged down, held, hidden and freed; Stop Korvex
in its tray item; a foreign KWin script's calls refused; and nothing left
behind, however korvex ends.

Usage: pytest test_kwin.py --korvex PATH --xprobe PATH --kwin-side 1
"""

import os
import signal
import time

import pytest

from harness.desktop import (CARD_SIZE, CARD_TITLE_RED_PIXELS, LAUNCHER_RED_PIXELS, SANITIZER_REPORT, check,
                             check_scene_colours, wait_for)
from harness.kwin import KWin, Listener, SIZE
from harness.tray import TrayWatcher, korvex_item

TOOLS = ("kwin_wayland", "Xvfb", "xdotool", "dbus-daemon")

W, H = SIZE
RED = "ff0000"


@pytest.fixture(autouse=True)
def kwin_side(args):
    if not args.kwin_side:
        pytest.skip("this korvex was built without KDE Plasma's Wayland side (no layer-shell-qt)")


def korvex_started(args, s, kwin, shows):
    """korvex from the session's menu; returns it once it has shown each of
    shows in turn: (what, box of the Xvfb, more red pixels there than this,
    a check to make at once or None), with a probe of what it said."""
    korvex, log = kwin.korvex(s, args.korvex)

    def said():
        """What korvex wrote; a sanitizer's report there fails the test."""
        with open(log) as f:
            text = f.read()
        report = SANITIZER_REPORT.search(text)
        check(not report, "a sanitizer's report from korvex or its card:\n" + text[report.start():] if report else "")
        return text

    for what, box, pixels, then in shows:
        def up():
            check(korvex.poll() is None, f"korvex ended with {korvex.poll()}: {said()!r}")
            return kwin.desktop.count(RED, *box) > pixels
        wait_for(what, up, timeout=30)
        if then:
            then()
    return korvex, said


def start(args, s, kwin, still):
    """korvex from the session's menu, with the pointer resting at still;
    returns it once its overlay shows the launcher."""
    kwin.desktop.move_to(*still)
    # The card in the middle of the screen.
    return korvex_started(args, s, kwin, [
        ("the title card", ((W - CARD_SIZE[0]) // 2, (H - CARD_SIZE[1]) // 2, CARD_SIZE[0], 49), CARD_TITLE_RED_PIXELS,
         None),
        ("the launcher", (0, H - 20, 20, 20), LAUNCHER_RED_PIXELS, None)])


def wait_capture(feed, still, since):
    """Waits from sample since on for the pointer to rest at still and then
    be dragged down; returns the index of its first sample below."""
    rest = feed.wait("the pointer resting", lambda xy: xy == still, start=since)
    return feed.wait("a capture", lambda xy: xy[1] > still[1], start=rest, timeout=60)


def check_descent(moves, column):
    moves = [p for i, p in enumerate(moves) if i == 0 or p != moves[i - 1]]
    check(all(x == column for x, _ in moves), f"the captured pointer left its column: {moves}")
    steps = [b - a for (_, a), (_, b) in zip(moves, moves[1:])]
    check(len(steps) >= 4 and all(step > 0 and step % 5 == 0 for step in steps) and steps.count(5) >= 0.75 * len(steps),
          f"descent: {moves}")


def test_kwin_capture(args, session):
    """Click-through beside the figures, the person's window kept active;
    a capture dragged down 5 pixels a tick over the window, held against
    moves away, hidden, and freed at the bottom edge; Meta+Shift+Esc ends
    korvex."""
    s = session
    kwin = KWin(s)
    desktop = kwin.desktop
    window = kwin.window(s)
    wait_for("the window active", lambda: "ready" in window.lines())
    feed = kwin.watch_pointer()
    still = (400, 100)
    # The parachute comes down over the window's plain middle, once the
    # window has drawn it.
    descent = (still[0] - 100, still[1] + 40, 200, 300)
    wait_for("the window drawn white where the parachute comes down",
             lambda: desktop.colours(*descent) == {"ffffff": descent[2] * descent[3]})
    korvex, said = start(args, s, kwin, still)
    check(os.path.exists(os.path.join(kwin.applications, "korvex-fake-input.desktop")),
          "korvex wrote no desktop entry for KWin's fake input")

    check(window.lines() == ["ready"], f"the card or the overlay took the window's focus: {window.lines()}")

    # Clicks beside the figures reach the window below; one on the launcher
    # does not, and the window stays active. KWin hands clicks on in order:
    # once a second click beside has arrived, the one on the launcher has
    # been dealt with.
    beside = ("mousemove", W // 2, H // 2, "click", 1)
    desktop.xdotool(*beside, "mousemove", 5, H - 5, "click", 1, *beside)
    wait_for("the second click on the window", lambda: window.lines().count("click") == 2)
    check(window.lines() == ["ready", "click", "click"],
          f"a click on the launcher reached the window or took its focus: {window.lines()}")

    before = len(feed.seen())
    desktop.move_to(*still)
    captured = wait_capture(feed, still, before)
    wait_for("a longer descent", lambda: len(set(feed.seen()[captured:])) >= 6, timeout=10)
    check_descent(feed.seen()[captured - 1:], still[0])
    check(desktop.cursor_drawn() == 0, "the cursor shows during the capture")
    # The overlay over the window, with nothing around its figures.
    check_scene_colours(desktop.colours, "capture", descent)
    # Held: a move away is put back into the box at once.
    before = len(feed.seen())
    desktop.move_by(150, -60)
    back = feed.wait("the pointer put back in its column", lambda xy: xy[0] == still[0], start=before + 1,
                     timeout=5)
    check(all(y >= still[1] for _, y in feed.seen()[back:]), f"the pointer rose: {feed.seen()[before:]}")

    feed.wait("the pointer at the bottom edge", lambda xy: xy[1] == H - 1, start=back, timeout=90)

    # Let go below the screen, it moves freely again and shows. The cursor
    # shows before that, once the box has gone below the screen. A held
    # pointer that moves up is put back within a tick or two: the half
    # second is a look for a pull back that never comes, which a slow
    # machine could only cut short, never fail.
    def freed():
        desktop.move_by(0, -100)
        time.sleep(0.5)
        return feed.last()[1] < H - 50
    wait_for("the pointer freed", freed, timeout=30, interval=0.2)
    wait_for("the cursor shown after the capture", lambda: desktop.cursor_drawn() > 0, timeout=5)

    desktop.xdotool("key", "super+shift+Escape")
    status = korvex.wait(15)
    check(status == 0, f"Meta+Shift+Esc ended korvex with {status}: {said()!r}")


@pytest.mark.parametrize("sig", [signal.SIGTERM, signal.SIGKILL], ids=["SIGTERM", "SIGKILL"])
def test_kwin_ending(args, session, sig):
    """A second korvex is refused. Ended by a signal mid-capture, korvex
    leaves the pointer free and shown and its KWin script unloaded."""
    s = session
    kwin = KWin(s)
    desktop = kwin.desktop
    feed = kwin.watch_pointer()
    still = (300, 100)
    korvex, said = start(args, s, kwin, still)
    script = kwin.korvex_script(korvex.pid)
    # A second korvex would fight the first for the pointer: it says so.
    second, second_log = kwin.korvex(s, args.korvex, "second")
    check(second.wait(15) == 1, "a second korvex did not end with status 1")
    with open(second_log) as f:
        lines = f.read().splitlines()
    check(len(lines) == 1 and "another korvex holds the pointer" in lines[0], f"a second korvex said {lines}")
    check(kwin.script_loaded(script), "korvex's KWin script is not loaded")
    captured = wait_capture(feed, still, 0)
    # KWin shows the clear cursor once the pointer moves in the box.
    wait_for("a descent", lambda: len(set(feed.seen()[captured:])) >= 3, timeout=10)
    check(desktop.cursor_drawn() == 0, "the cursor shows during the capture")
    korvex.send_signal(sig)
    check(korvex.wait(15) == -sig, f"korvex did not end by {sig.name}: {said()!r}")

    wait_for("korvex's KWin script unloaded", lambda: not kwin.script_loaded(script), timeout=5)
    y = feed.last()[1]
    before = len(feed.seen())
    desktop.move_by(0, -60)
    feed.wait("the pointer moving up", lambda xy: xy[1] <= y - 50, start=before, timeout=5)
    wait_for("the cursor shown once korvex ended", lambda: desktop.cursor_drawn() > 0, timeout=5)
    said()


def test_kwin_tray(args, session):
    """With a tray on the session's bus (the test's own: nested KWin has no
    Plasma shell), korvex shows its item there, and Stop Korvex in its menu
    ends korvex with status 0, the item gone with it."""
    s = session
    kwin = KWin(s)
    tray = TrayWatcher(kwin.address)
    s.at_end(tray.stop)
    korvex, said = start(args, s, kwin, (300, 100))
    item = korvex_item(s, kwin.address, tray, korvex.pid)
    stop = [entry for entry, label in item.menu() if label == "Stop Korvex"]
    check(len(stop) == 1, f"the item's menu: {item.menu()}")
    item.click(stop[0])
    status = korvex.wait(15)
    check(status == 0, f"Stop Korvex ended korvex with {status}: {said()!r}")
    wait_for("the item gone from the bus", lambda: not item.on_bus(), timeout=5)


# A script of someone else's, loaded into KWin as any program may: it calls
# korvex's object with a wrong secret, asking for the pointer at the far
# corner and for korvex to stop, and then tells the test it was answered.
FOREIGN_SCRIPT = """
const korvex = "%s", object = "/example/korvex/Pointer", objectInterface = "example.korvex.Pointer";
callDBus(korvex, object, objectInterface, "Moved", "wrong", -2147483648, -2147483648, function () {
  callDBus(korvex, object, objectInterface, "Stop", "wrong", function () {
    callDBus("%s", "/example/korvex/Test", "example.korvex.Test", "Said", JSON.stringify("answered"));
  });
});
"""


def test_kwin_foreign_script(args, session):
    """Calls from a KWin script that lacks korvex's secret change nothing,
    whether the pointer rests or is held: korvex runs on, catches the
    pointer where it really rests and drags it straight down."""
    s = session
    kwin = KWin(s)
    feed = kwin.watch_pointer()
    korvex, said = start(args, s, kwin, (W // 2, H // 2))
    name = kwin.korvex_bus_name(korvex.pid)
    answers = kwin.watch_answers(korvex.pid)

    def foreign_calls():
        answered = Listener(kwin)
        try:
            heard = len(answers.seen())
            kwin.load_script(FOREIGN_SCRIPT % (name, answered.name))
            answered.wait("korvex's answers to the foreign script", lambda said: said == "answered")
            # The foreign Moved reached korvex's own handler, not a bus error.
            answers.wait("the foreign Moved answered", lambda xy: xy == (-2**31, -2**31), start=heard)
        finally:
            answered.stop()

    still = (300, 120)
    before = len(feed.seen())
    kwin.desktop.move_to(*still)
    rest = feed.wait("the pointer resting", lambda xy: xy == still, start=before)
    foreign_calls()
    captured = feed.wait("a capture", lambda xy: xy[1] > still[1], start=rest, timeout=60)
    check(all(x == still[0] and y >= still[1] for x, y in feed.seen()[rest:]),
          f"the pointer went elsewhere than down from where it rests: {feed.seen()[rest:]}")
    # Held, the same: no pull to the corner, and the descent goes on.
    feed.wait("a descent", lambda xy: xy[1] >= still[1] + 15, start=captured, timeout=10)
    foreign_calls()
    deeper = feed.last()[1] + 15
    feed.wait("the descent going on", lambda xy: xy[1] >= deeper, start=captured, timeout=10)
    check_descent(feed.seen()[captured - 1:], still[0])
    check(korvex.poll() is None, f"korvex ended on a foreign script's call: {said()!r}")
    korvex.send_signal(signal.SIGTERM)
    check(korvex.wait(15) == -signal.SIGTERM, f"korvex did not end by SIGTERM: {said()!r}")
