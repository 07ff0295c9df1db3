"""korvex on GNOME Shell headless with its extension enabled: the card and
the overlay over a normal window, the capture of the real pointer as the
shell sees it, and the pointer left free and shown however korvex ends.
Without a working extension it refuses, saying what is wrong with it and
what to do.

Usage: pytest test_gnome.py --korvex PATH --xprobe PATH
"""

import contextlib
import json
import os
import re
import shutil
import signal
import subprocess

import pytest
from gi.repository import GLib

from harness.desktop import CARD_SIZE, Failure, Korvex, ProbeWindow, check, run_in_terminal, wait_for, wait_overlay
from harness.gnome_shell import SIZE, UUID, GnomeShell, call, error_name, extension_source

TOOLS = ("gnome-shell", "dbus-run-session", "Xwayland", "convert")

W, H = SIZE
RED, MAROON = (255, 0, 0), (128, 0, 0)
BUSY = "org.gnome.Shell.Extensions.Korvex.Error.Busy"
# Half the side of the box korvex holds a captured pointer in.
HOLD_REACH = 4


def pixels(path, x, y, w, h):
    """The colours of a part of a screenshot, one (r, g, b) a pixel."""
    raw = subprocess.run(["convert", path, "-crop", f"{w}x{h}+{x}+{y}", "rgb:-"],
                         check=True, capture_output=True, timeout=30).stdout
    return [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]


def colour_count(shell, colour, x, y, w, h):
    """Pixels of a colour in a part of the screen, as the shell shows it."""
    return pixels(shell.screenshot(cursor=False), x, y, w, h).count(colour)


def cursor_pixels(shell):
    """Pixels of the cursor around the pointer (0: hidden): screenshots
    with and without it differ there. Xwayland and the shell put korvex's
    last frame on the screen in their own time, even with korvex stopped, so
    the shots are taken again until the screen stood still across them."""
    x, y = shell.pointer()
    # The arrow's hot spot is its tip, at the top left of its image.
    part = (max(0, x - 8), max(0, y - 8), min(48, W - max(0, x - 8)), min(48, H - max(0, y - 8)))

    def standing_still():
        before, drawn, after = (pixels(shell.screenshot(cursor), *part) for cursor in (False, True, False))
        return before == after and (sum(a != b for a, b in zip(before, drawn)),)
    return wait_for("the screen standing still", standing_still)[0]


def put_pointer(shell, at):
    """Puts the pointer at a point once nobody holds it, and waits until it
    is there. korvex may catch the pointer between our move and its next
    frame (a missile that hit it where it was): then it is held elsewhere,
    and moved again once let go. A pointer held, even only in its box, is
    never moved."""
    seen = []

    def there():
        try:
            shell.extension("MoveTo", "(ii)", at)
        except GLib.Error as error:
            if error_name(error) == BUSY:
                return False
            raise
        seen.append(shell.pointer())
        return seen[-1] == at
    try:
        wait_for(f"the pointer at {at}", there, timeout=30)
    except Failure as failure:
        raise Failure(f"{failure}; it was last at {seen[-1] if seen else 'a place held by korvex'}")


def start_korvex(args, s, shell, desktop, name):
    return Korvex(s.processes, args.korvex, desktop, s.subdir(name + "-korvex"))


def test_overlay(args, session):
    """The card on top, then the overlay: on top, shaped and click-through
    over a normal X window, also over one mapped later."""
    s = session
    shell = GnomeShell(s, "overlay")
    desktop = shell.desktop(args.xprobe)
    below = ProbeWindow(s.processes, desktop, 0, 0, W, H)
    # Bullets fly from the bottom-left corner and never hit the pointer
    # there: it leaves only for a click.
    park = (0, H - 1)
    put_pointer(shell, park)
    korvex = start_korvex(args, s, shell, desktop, "overlay")

    card = wait_for("the title card", desktop.card)
    check((card["x"], card["y"]) == ((W - CARD_SIZE[0]) // 2, (H - CARD_SIZE[1]) // 2), f"card not centred: {card}")
    wait_for("the card on top", lambda: desktop.topmost()["id"] == card["id"], timeout=5)
    wait_for("the card's text on the screen", lambda: colour_count(shell, RED, card["x"], card["y"], 352, 49) > 100)

    overlay = wait_overlay(desktop, korvex)
    check((overlay["x"], overlay["y"]) == (0, 0) and overlay["override"], f"overlay: {overlay}")
    check(desktop.topmost()["id"] == overlay["id"], "overlay not on top")
    origin, mound, empty = (0, 0), (12, H - 8), (320, 300)
    for kind, inside in (("bounding", desktop.inside_shape), ("input", desktop.inside_input_shape)):
        check(inside(overlay, origin, mound, empty) == [True, True, False],
              f"{kind} shape: (0,0) and the launcher in, empty space out")
    wait_for("the launcher on the screen", lambda: colour_count(shell, RED, 0, H - 20, 20, 20) > 50)

    def click(at):
        put_pointer(shell, at)
        shell.click()
        put_pointer(shell, park)

    click(empty)
    wait_for("the click through the overlay", lambda: empty in below.clicks(), timeout=5)
    click(mound)
    # Clicks arrive in order: once a second click through has arrived, the
    # one on the launcher has been dealt with.
    click(empty)
    wait_for("the second click through", lambda: below.clicks().count(empty) == 2, timeout=5)
    check(mound not in below.clicks(), "a click on the launcher went through it")
    check(desktop.focus() != overlay["id"], "the overlay took the focus")

    later = ProbeWindow(s.processes, desktop, 0, H - 100, 200, 100)
    wait_for("the overlay raised over a later window", lambda: desktop.topmost()["id"] == overlay["id"], timeout=5)
    wait_for("the launcher over the later window", lambda: colour_count(shell, RED, 0, H - 20, 20, 20) > 50)
    check(later.clicks() == [], f"clicks reached the later window: {later.clicks()}")
    check(korvex.end() == -signal.SIGTERM, "korvex did not end by SIGTERM")


@contextlib.contextmanager
def stopped(shell, korvex):
    """korvex stopped, and every call it made taken in by the shell: its
    figures stand still, so two screenshots differ only by the cursor, and
    its moves each tick cannot pull an escaped pointer back."""
    korvex.proc.send_signal(signal.SIGSTOP)
    try:
        settled(shell)
        yield
    finally:
        korvex.proc.send_signal(signal.SIGCONT)


def korvex_holds(shell):
    """Whether another client holds the pointer: the extension refuses our
    Release then, and otherwise it drops a box nobody holds."""
    try:
        shell.extension("Release")
    except GLib.Error as error:
        if error_name(error) == BUSY:
            return True
        raise
    return False


def settled(shell):
    """Waits until the shell has taken in every call korvex made before it
    stopped: a call to the bus itself comes back only once the bus has read
    what was written to it before, and the bus passes calls on in that order."""
    call(shell.bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId")


def check_held_still(shell, korvex, still):
    """Moves of the mouse every way end on the edge of the box and no
    further, with korvex stopped; the cursor stays hidden."""
    column = still[0]
    with stopped(shell, korvex):
        x0, y0 = shell.pointer()
        check(x0 == column, f"the stopped capture is at {x0, y0}, not in column {column}")
        # The box is centred where korvex last sent the pointer, a multiple of
        # 5 pixels below where it was still; the pointer is there, or at the
        # box's top when korvex stopped between the box and the move. The
        # shell may not yet have moved the pointer for korvex's last calls
        # (its input thread lags on a busy machine), so the box is found from
        # where our move ends: on a bottom row, below where the pointer was.
        # A move of 40 that the box did not hold would keep its row modulo 5.
        seen = []

        def at(place):
            seen.append(shell.pointer())
            return place(*seen[-1])

        def on_bottom_edge(x, y):
            return (y - still[1]) % 5 == HOLD_REACH - 1 and y0 < y and (x, y)
        shell.move_by(0, 40)
        try:
            _, bottom = wait_for(f"a move down from {x0, y0} held at the box's bottom", lambda: at(on_bottom_edge))
            left, top, right = column - HOLD_REACH, bottom + 1 - 2 * HOLD_REACH, column + HOLD_REACH - 1
            for dx, dy, end in [(40, 0, (right, bottom)), (-40, 0, (left, bottom)), (0, -40, (left, top)),
                                (30, -30, (right, top)), (-45, 3, (left, top + 3))]:
                shell.move_by(dx, dy)
                wait_for(f"a move by {dx, dy} held at {end}", lambda: at(lambda x, y: (x, y) == end))
        except Failure as failure:
            raise Failure(f"{failure}; the pointer was at {sorted(set(seen))}")
        check(cursor_pixels(shell) == 0, "the cursor shows during the capture")


class MoveRequests:
    """Every MoveTo korvex asks of the extension, as a monitor of the bus
    sees it go by."""

    def __init__(self, s, shell):
        self.log = os.path.join(shell.dir, "moves.log")
        s.processes.start(["dbus-monitor", "--address", shell.bus_address,
                           "type='method_call',interface='org.gnome.Shell.Extensions.Korvex',member='MoveTo'"],
                          stdout=open(self.log, "w"), stderr=subprocess.STDOUT)
        wait_for("the bus monitor", lambda: os.path.getsize(self.log) > 0)

    def seen(self):
        with open(self.log) as f:
            calls = f.read().split("member=MoveTo")[1:]
        numbers = [[int(n) for n in re.findall(r"int32 (-?\d+)", call)] for call in calls]
        return [tuple(n) for n in numbers if len(n) == 2]


def check_descent(moved, captured, requests, still):
    """korvex moves the pointer straight down its column, 5 pixels a tick,
    and the pointer, as the shell reports it, goes there. Each tick the box
    moves first, and the extension pulls the pointer into its top row, a
    pixel below, before the move to its centre lands; the shell reports at
    most one place a frame, so a busy shell skips some."""
    asked = wait_for("ten ticks of the descent asked", lambda: len(requests.seen()) >= 10 and requests.seen())
    check(asked[:10] == [(still[0], still[1] + 5 * i) for i in range(1, 11)], f"moves asked: {asked}")
    heard = moved.seen()[captured:]
    places = [p for i, p in enumerate(heard) if i == 0 or p != heard[i - 1]]
    heights = [y for _, y in places]
    check(all(x == still[0] and (y - still[1]) % 5 in (0, 1) for x, y in places) and heights == sorted(heights),
          f"the captured pointer left its column or its steps: {places}")


def test_capture(args, session):
    """A pointer held still is hit and dragged down its column 5 pixels a
    tick, held in its box and hidden, then freed and shown at the bottom
    edge: all as the shell sees the real pointer."""
    s = session
    shell = GnomeShell(s, "capture")
    desktop = shell.desktop(args.xprobe)
    still = (200, 60)  # high up: a long descent leaves time for every check
    put_pointer(shell, still)
    moved = shell.watch_moved()
    requests = MoveRequests(s, shell)
    korvex = start_korvex(args, s, shell, desktop, "capture")
    wait_overlay(desktop, korvex)

    captured = moved.wait("a capture", lambda xy: xy[1] > still[1], timeout=30)
    check_descent(moved, captured, requests, still)
    check_held_still(shell, korvex, still)

    # korvex, going on, puts the pointer back in its column and keeps it there.
    back = moved.wait("the pointer back in its column", lambda xy: xy[0] == still[0], start=len(moved.seen()))
    bottom = moved.wait("the pointer at the bottom edge", lambda xy: xy[1] == H - 1, start=back, timeout=60)
    rest = moved.seen()[back:bottom + 1]
    check(all(x == still[0] for x, _ in rest), f"the descent left its column: {rest}")
    with stopped(shell, korvex):
        check(not korvex_holds(shell) or cursor_pixels(shell) == 0, "the cursor shows on the bottom edge")

    # A move of ours goes through only once korvex let go of the pointer.
    above = (still[0], H - 101)
    put_pointer(shell, above)
    until = moved.wait("our move heard", lambda xy: xy == above, start=bottom)
    check(set(moved.seen()[bottom:until]) == {(still[0], H - 1)},
          f"the pointer left the bottom edge before it was let go: {moved.seen()[bottom:until]}")
    with stopped(shell, korvex):
        check(cursor_pixels(shell) > 0, "the cursor not shown again after the capture")
    check(korvex.end() == -signal.SIGTERM, "korvex did not end by SIGTERM")


def disable_extension(shell, korvex):
    """korvex notices that its extension went away, and ends saying so."""
    shell.set_extension_enabled(False)
    try:
        status = korvex.proc.wait(15)
    except subprocess.TimeoutExpired:
        raise Failure("korvex still runs 15 s after its extension was disabled")
    lines = korvex.output().splitlines()
    check(status == 1 and len(lines) == 1 and lines[0].startswith("korvex: ") and "extension" in lines[0],
          f"ended with {status}: {lines}")
    shell.set_extension_enabled(True)


ENDINGS = {
    "SIGTERM": lambda shell, korvex: check(korvex.end(signal.SIGTERM) == -signal.SIGTERM, "not ended by SIGTERM"),
    "SIGKILL": lambda shell, korvex: check(korvex.end(signal.SIGKILL) == -signal.SIGKILL, "not ended by SIGKILL"),
    "extension disabled": disable_extension,
}


def ending_run(args, s, name, end):
    shell = GnomeShell(s, name.replace(" ", "-"))
    desktop = shell.desktop(args.xprobe)
    still = (150, 200)
    put_pointer(shell, still)
    korvex = start_korvex(args, s, shell, desktop, name.replace(" ", "-"))
    wait_overlay(desktop, korvex)
    wait_for("a capture", lambda: shell.pointer()[1] > still[1], timeout=30)
    with stopped(shell, korvex):
        check(cursor_pixels(shell) == 0, "the cursor shows during the capture")
    end(shell, korvex)
    # Well above the box it was held in.
    put_pointer(shell, (600, 100))
    shell.move_by(-50, 50)
    wait_for("a move of the mouse after the end", lambda: shell.pointer() == (550, 150))
    check(cursor_pixels(shell) > 0, "the cursor not shown")


@pytest.mark.parametrize("name", ENDINGS)
def test_ending(args, session, name):
    """SIGTERM, SIGKILL and the extension disabled mid-capture each leave
    the pointer free and shown."""
    ending_run(args, session, name, ENDINGS[name])


def out_of_date(folder):
    """A copy of the extension made for another GNOME Shell."""
    metadata = os.path.join(folder, "metadata.json")
    with open(metadata) as f:
        fields = json.load(f)
    with open(metadata, "w") as f:
        json.dump(dict(fields, **{"shell-version": ["3.38"]}), f)


def broken(folder):
    """A copy of the extension whose code does not load."""
    with open(os.path.join(folder, "extension.js"), "a") as f:
        f.write("\nthis is no JavaScript\n")


# How the extension stands, and what korvex must say then.
REFUSALS = {
    "not installed": ({"extension": False}, ["has not loaded", "install it", "next login",
                                             "gnome-extensions enable korvex@korvex.example"]),
    "off": ({"enabled": False}, ["installed but off", "gnome-extensions enable korvex@korvex.example"]),
    "out of date": ({"change": out_of_date}, ["out of date", "came with this korvex", "next login"]),
    "failed": ({"change": broken}, ["failed to load (", "came with this korvex"]),
}


def refusal_run(args, s, name, case):
    options, words = case
    options = dict(options)
    folder = name.replace(" ", "-")
    change = options.pop("change", None)
    if change:
        source = os.path.join(s.subdir(folder + "-source"), UUID)
        shutil.copytree(extension_source(), source)
        change(source)
        options["source"] = source
    shell = GnomeShell(s, folder, **options)
    desktop = shell.desktop(args.xprobe)
    status, said = run_in_terminal([args.korvex], desktop.env)
    check(status == 1 and said.count("\n") == 1 and said.startswith("korvex: ")
          and all(w in said for w in words), f"status {status}, said {said!r}")
    check(not any(w["program"] == "korvex" for w in desktop.windows()), "korvex showed a window")


@pytest.mark.parametrize("name", REFUSALS)
def test_refusal(args, session, name):
    """On GNOME Shell without a working extension, korvex refuses in one line
    that says what is wrong with it and what to do, and shows no window."""
    refusal_run(args, session, name, REFUSALS[name])
