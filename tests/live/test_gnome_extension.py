"""korvex's GNOME Shell extension on its own, on GNOME Shell headless: reading
and moving the real pointer, hiding, confining, the one holder and what
frees the pointer when that holder goes away.

Usage: pytest test_gnome_extension.py --korvex PATH --xprobe PATH
"""

import json
import os
import select
import subprocess
import sys
import time

import pytest
from gi.repository import GLib

from harness.desktop import Failure, ProbeWindow, Session, check, wait_for
from harness.gnome_shell import SIZE, GnomeShell, centre, error_name

TOOLS = ("gnome-shell", "dbus-run-session", "dbus-daemon", "gsettings", "Xwayland", "convert")

VERSION = 3
BUSY = "org.gnome.Shell.Extensions.Korvex.Error.Busy"
STOPPED = "org.gnome.Shell.Extensions.Korvex.Error.Stopped"
INVALID_ARGS = "org.freedesktop.DBus.Error.InvalidArgs"

MIDDLE = (400, 300)
# left, top, right, bottom: the pointer may sit on 300..499 and 200..399.
BOX = (300, 200, 500, 400)
OUTSIDE = (100, 100)

# A holder of its own process, so that it can be killed: it makes its calls,
# says so and waits for its end.
HOLDER = """
import json, signal, sys
from gi.repository import GLib
from harness.gnome_shell import connect, call, SHELL, KORVEX_PATH, KORVEX_INTERFACE
bus = connect(sys.argv[1])
for method, signature, args in json.loads(sys.argv[2]):
    call(bus, SHELL, KORVEX_PATH, KORVEX_INTERFACE, method, signature, tuple(args) if args else None)
print("held", flush=True)
signal.pause()
"""


def refusal(call):
    """The D-Bus error a call fails with, or None when it succeeds."""
    try:
        call()
    except GLib.Error as error:
        return error_name(error)
    return None


def move_to(shell, point, connection=None):
    shell.extension("MoveTo", "(ii)", point, connection)
    wait_for(f"the pointer at {point}", lambda: shell.pointer() == point)


def wait_drawn(shell, around=None):
    wait_for(f"the cursor drawn around {around or 'the pointer'}", lambda: shell.cursor_drawn(around) > 0)


def nothing_held(shell, what):
    """Another caller can move the pointer anywhere: nobody holds it and no
    box is left behind."""
    other = shell.connect()
    try:
        wait_for(f"{what}: a free pointer for another caller",
                 lambda: refusal(lambda: shell.extension("MoveTo", "(ii)", OUTSIDE, other)) is None)
        wait_for(f"{what}: the pointer moved out of the box", lambda: shell.pointer() == OUTSIDE)
    finally:
        other.close_sync(None)


def case_version(shell, s, args):
    check(shell.extension_version() == VERSION, f"Version is {shell.extension_version()}")
    # One monitor at scale 1 in the physical layout: one pixel a logical pixel.
    layout = shell.extension("GetLayout")
    check(layout == (1, [(0, 0, *SIZE)]), f"GetLayout says {layout}")


# Moves of the mouse in turn from the middle: where the pointer is after each.
PLAYED_MOVES = [((40, 30), (440, 330)), ((-25, 0), (415, 330)), ((0, -10), (415, 320)), ((-1, 1), (414, 321)),
                # The screen's edge stops it.
                ((-2000, 0), (0, 321)), ((0, 5000), (0, 767))]


def case_follows_played_moves(shell, s, args):
    moved = shell.watch_moved()
    move_to(shell, MIDDLE)
    for (dx, dy), at in PLAYED_MOVES:
        start = len(moved.seen())
        shell.move_by(dx, dy)
        wait_for(f"GetPosition after a move by ({dx}, {dy}) to be {at}", lambda: shell.pointer() == at)
        moved.wait(f"Moved to {at}", lambda xy: xy == at, start=start)
    # A move to where the pointer is already changes nothing: no Moved for it.
    shell.extension("MoveTo", "(ii)", PLAYED_MOVES[-1][1])
    shell.move_by(3, -3)
    moved.wait("Moved after the last move", lambda xy: xy == (3, 764))
    seen = moved.seen()
    repeats = [xy for xy, after in zip(seen, seen[1:]) if xy == after]
    check(not repeats, f"Moved repeated a position it had just sent: {repeats} in {seen}")


# Where MoveTo is sent, and where the pointer lands.
MOVES_TO = {
    "the middle": (MIDDLE, MIDDLE),
    "the top-left pixel": ((0, 0), (0, 0)),
    "the bottom-right pixel": ((1023, 767), (1023, 767)),
    "beyond the screen": ((-40, 900), (0, 767)),
}


def case_move_to_lands(shell, s, args):
    for name, (sent, landed) in MOVES_TO.items():
        shell.extension("MoveTo", "(ii)", sent)
        wait_for(f"MoveTo {name} {sent}: at {landed}", lambda: shell.pointer() == landed)
    # X clients see each move too, within a window as well as into it: a
    # click then reaches the window at that very point.
    desktop = shell.desktop(args.xprobe)
    window = ProbeWindow(s.processes, desktop, 200, 200, 600, 400)
    try:
        points = [(497, 403), (300, 350), (700, 500)]
        # Mutter tells Xwayland where the pointer is when it moves over the
        # window, not when the window appears under it.
        wait_for("the X window shown", lambda: all(shell.colour_at(*p) == "ffffff" for p in points))
        for i, point in enumerate(points):
            move_to(shell, point)
            wait_for(f"Xwayland to see the pointer at {point}", lambda: desktop.pointer() == point)
            shell.click()
            try:
                wait_for(f"the click at {point} in the X window", lambda: len(window.clicks()) > i, timeout=10)
            except Failure as failure:
                # Seen now and then on a loaded machine: what each side had then.
                raise Failure(f"{failure}; the window had {window.clicks()}, the shell the pointer at "
                              f"{shell.pointer()}, Xwayland at {desktop.pointer()}, focus {desktop.focus()}, "
                              f"the window {window.id}, on top {desktop.topmost()}") from failure
        check(window.clicks() == points, f"the X window had clicks at {window.clicks()}, not {points}")
    finally:
        window.proc.kill()
        window.proc.wait()


def case_hide_and_show(shell, s, args):
    holder = shell.connect()
    try:
        moved = shell.watch_moved()
        move_to(shell, MIDDLE)
        wait_drawn(shell)
        shell.extension("Hide", connection=holder)
        check(shell.cursor_drawn() == 0, "the cursor drawn after Hide")
        # Mutter shows the cursor again as the mouse moves: once the shell
        # has dealt with the move, the cursor must still be hidden.
        start = len(moved.seen())
        shell.move_by(20, 10)
        moved.wait("Moved after a move while hidden", lambda xy: xy == (420, 310), start=start)
        check(shell.cursor_drawn() == 0, "a move of the mouse showed the hidden cursor")
        shell.extension("Show", connection=holder)
        check(shell.cursor_drawn() > 0, "the cursor not drawn after Show")
        nothing_held(shell, "after Show")
    finally:
        holder.close_sync(None)


# Moves of the mouse from the middle of BOX away from it: where it is held.
MOVES_AWAY = {
    "left": ((-400, 0), (300, 300)),
    "right": ((400, 0), (499, 300)),
    "up": ((0, -300), (400, 200)),
    "down": ((0, 400), (400, 399)),
    "down and left": ((-300, 300), (300, 399)),
    "one past the right edge": ((100, 0), (499, 300)),
    "to the last pixel inside": ((99, 99), (499, 399)),
}
# MoveTo while confined: brought into the box first.
MOVES_TO_CONFINED = {
    "above and left": ((100, 100), (300, 200)),
    "right": ((700, 350), (499, 350)),
    "inside": ((450, 250), (450, 250)),
}


def case_confine_holds(shell, s, args):
    holder = shell.connect()
    try:
        shell.extension("Confine", "(iiii)", BOX, holder)
        for name, ((dx, dy), held) in MOVES_AWAY.items():
            move_to(shell, MIDDLE, holder)
            shell.move_by(dx, dy)
            wait_for(f"a move {name} by ({dx}, {dy}) held at {held}", lambda: shell.pointer() == held)
        for name, (sent, landed) in MOVES_TO_CONFINED.items():
            shell.extension("MoveTo", "(ii)", sent, holder)
            wait_for(f"MoveTo {name} {sent} while confined: at {landed}", lambda: shell.pointer() == landed)
        shell.extension("Release", connection=holder)
        nothing_held(shell, "after Release")
    finally:
        holder.close_sync(None)


# What another caller may not do while one holds the pointer.
OTHERS_CALLS = {
    "Hide": (None, None),
    "Show": (None, None),
    "Confine": ("(iiii)", (0, 0, 10, 10)),
    "Release": (None, None),
    "MoveTo": ("(ii)", OUTSIDE),
}


def case_second_caller_busy(shell, s, args):
    first, second = shell.connect(), shell.connect()
    try:
        move_to(shell, MIDDLE)
        shell.extension("Hide", connection=first)
        for method, (signature, values) in OTHERS_CALLS.items():
            got = refusal(lambda: shell.extension(method, signature, values, second))
            check(got == BUSY, f"{method} from a second caller while the first hides: {got}")
        check(shell.extension("GetPosition", connection=second) == MIDDLE, "GetPosition from a second caller")
        check(shell.cursor_drawn() == 0 and shell.pointer() == MIDDLE, "a refused call changed the pointer")

        # The first holds as long as anything is held.
        shell.extension("Confine", "(iiii)", BOX, first)
        shell.extension("Show", connection=first)
        got = refusal(lambda: shell.extension("Hide", connection=second))
        check(got == BUSY, f"Hide from a second caller while the first confines: {got}")
        shell.extension("Release", connection=first)

        shell.extension("Hide", connection=second)
        got = refusal(lambda: shell.extension("Show", connection=first))
        check(got == BUSY, f"Show from the first caller once the second holds: {got}")
        shell.extension("Show", connection=second)

        # A claim holds with nothing hidden or confined, until its caller goes.
        shell.extension("Claim", connection=first)
        shell.extension("Hide", connection=first)
        shell.extension("Show", connection=first)
        got = refusal(lambda: shell.extension("MoveTo", "(ii)", OUTSIDE, second))
        check(got == BUSY, f"MoveTo from a second caller while the first claims: {got}")
    finally:
        first.close_sync(None)
        second.close_sync(None)
    nothing_held(shell, "once the claiming caller left the bus")


# A box below the bottom edge, which the pointer cannot reach: the shell
# stops each pull short, on the bottom row.
PAST_THE_EDGE = (508, SIZE[1] + 232, 516, SIZE[1] + 240)
# An idle headless shell takes a few percent of a core; one that is sent the
# same pull again each time it stops one short takes more than a whole core.
SPINNING_SHARE = 0.5
# Long enough to tell the two apart on a loaded machine.
WATCHED_SECONDS = 2


def case_box_past_the_edge(shell, s, args):
    holder = shell.connect()
    try:
        move_to(shell, MIDDLE, holder)
        shell.extension("Confine", "(iiii)", PAST_THE_EDGE, holder)
        edge = (PAST_THE_EDGE[0], SIZE[1] - 1)
        wait_for(f"the pointer pulled to {edge}, the nearest it can reach", lambda: shell.pointer() == edge)
        # A person's move away is pulled back there too.
        shell.move_by(-100, -100)
        wait_for(f"a move away pulled back to {edge}", lambda: shell.pointer() == edge)
        used, started = shell.cpu_seconds(), time.monotonic()
        time.sleep(WATCHED_SECONDS)
        share = (shell.cpu_seconds() - used) / (time.monotonic() - started)
        check(share < SPINNING_SHARE, f"the shell took {share:.0%} of a core holding the pointer at the edge")
        shell.extension("Release", connection=holder)
        nothing_held(shell, "after Release")
    finally:
        holder.close_sync(None)


BAD_BOXES = {
    "no width": (10, 10, 10, 20),
    "no height": (10, 10, 20, 10),
    "right of left inverted": (20, 10, 10, 20),
    "bottom above top": (10, 20, 20, 10),
}


def case_bad_boxes(shell, s, args):
    caller = shell.connect()
    try:
        for name, box in BAD_BOXES.items():
            got = refusal(lambda: shell.extension("Confine", "(iiii)", box, caller))
            check(got == INVALID_ARGS, f"Confine {name} {box}: {got}")
            nothing_held(shell, f"after Confine {name}")
    finally:
        caller.close_sync(None)


# What a holder in a process of its own has done when it is killed.
HOLDS = {
    "hidden": [["Hide", None, None]],
    "confined": [["Confine", "(iiii)", BOX]],
    "hidden and confined": [["Hide", None, None], ["Confine", "(iiii)", BOX]],
}


def case_holder_killed(shell, s, args):
    env = dict(os.environ, PYTHONPATH=os.path.dirname(os.path.abspath(__file__)))
    for name, calls in HOLDS.items():
        move_to(shell, MIDDLE)
        holder = s.processes.start([sys.executable, "-c", HOLDER, shell.bus_address, json.dumps(calls)], env=env,
                                   stdout=subprocess.PIPE, text=True)
        check(holder.stdout.readline() == "held\n", f"{name}: the holder did not get its hold")
        hidden = any(call[0] == "Hide" for call in calls)
        check((shell.cursor_drawn() == 0) == hidden, f"{name}: the cursor before the holder's end")
        got = refusal(lambda: shell.extension("MoveTo", "(ii)", OUTSIDE))
        check(got == BUSY, f"{name}: MoveTo from another caller during the hold: {got}")
        holder.kill()
        holder.wait()
        # The pointer is shown before the hold is dropped: once another
        # caller may act, the cursor must show where it was left.
        other = shell.connect()
        try:
            wait_for(f"{name}: the hold dropped once the holder was killed",
                     lambda: refusal(lambda: shell.extension("Release", connection=other)) is None)
        finally:
            other.close_sync(None)
        check(shell.cursor_drawn(MIDDLE) > 0, f"{name}: the cursor hidden once the holder was killed")
        nothing_held(shell, f"{name}, once the holder was killed")


# A holder that claims the pointer, and once a person took it back says so,
# and what the extension answers to its next Hide. It hides nothing before:
# GNOME Shell 48 gives no click to its top bar while the cursor is hidden.
STOPPABLE_HOLDER = """
import sys
from gi.repository import Gio, GLib
from harness.gnome_shell import connect, call, error_name, SHELL, KORVEX_PATH, KORVEX_INTERFACE
bus = connect(sys.argv[1])

def stopped(*_):
    try:
        call(bus, SHELL, KORVEX_PATH, KORVEX_INTERFACE, "Hide")
        print("stop heard; Hide taken", flush=True)
    except GLib.Error as error:
        print("stop heard; Hide refused:", error_name(error), flush=True)

bus.signal_subscribe(SHELL, KORVEX_INTERFACE, "Stop", KORVEX_PATH, None, Gio.DBusSignalFlags.NONE, stopped)
call(bus, SHELL, KORVEX_PATH, KORVEX_INTERFACE, "Claim")
print("held", flush=True)
GLib.MainLoop().run()
"""


def case_taken_back(shell, s, args):
    """The top bar names whichever program holds the pointer; a person's
    click there takes it back, and the program may not take it again."""
    bare = shell.screenshot()
    env = dict(os.environ, PYTHONPATH=os.path.dirname(os.path.abspath(__file__)))
    holder = s.processes.start([sys.executable, "-c", STOPPABLE_HOLDER, shell.bus_address], env=env,
                               stdout=subprocess.PIPE, text=True)
    try:
        check(holder.stdout.readline() == "held\n", "the holder did not get its hold")
        program = os.path.realpath(sys.executable)
        wait_for(f"the holder named {program}", lambda: shell.holder() == program)
        indicator = wait_for("the indicator in the top bar", lambda: shell.changed(bare, shell.status_area))
        menu = shell.open_menu(indicator)
        # Its last line, "Take the pointer back from ...", in the part of the
        # menu that was looked at.
        shell.mouse_to((centre(menu)[0], menu[3] - 25))
        shell.click()
        heard = select.select([holder.stdout], [], [], 15)[0] and holder.stdout.readline()
        check(heard == f"stop heard; Hide refused: {STOPPED}\n", f"the holder heard: {heard!r}")
        check(shell.holder() == "", f"the holder once taken back: {shell.holder()!r}")
        wait_drawn(shell)
        nothing_held(shell, "once taken back")
        wait_for("the indicator gone", lambda: shell.changed(bare, shell.status_area) is None)
    finally:
        holder.kill()
        holder.wait()


def case_disabled_mid_hold(shell, s, args):
    holder = shell.connect()
    try:
        move_to(shell, MIDDLE)
        shell.extension("Hide", connection=holder)
        shell.extension("Confine", "(iiii)", BOX, holder)
        shell.set_extension_enabled(False)
        # The extension shows the cursor before it is gone.
        check(shell.cursor_drawn(MIDDLE) > 0, "the cursor still hidden once the extension was disabled")
        shell.move_by(-300, -200)
        wait_drawn(shell, OUTSIDE)
        shell.set_extension_enabled(True)
        check(shell.pointer() == OUTSIDE, f"the pointer at {shell.pointer()} after a move out while disabled")
        check(shell.extension_version() == VERSION, "Version once enabled again")
        nothing_held(shell, "once enabled again")
    finally:
        holder.close_sync(None)


CASES = {
    "Version": case_version,
    "GetPosition and Moved follow the mouse": case_follows_played_moves,
    "MoveTo lands exactly": case_move_to_lands,
    "Hide and Show": case_hide_and_show,
    "Confine holds": case_confine_holds,
    "a box past the edge": case_box_past_the_edge,
    "a second caller is Busy": case_second_caller_busy,
    "bad boxes": case_bad_boxes,
    "the holder killed": case_holder_killed,
    "taken back from the top bar": case_taken_back,
    "disabled mid-hold": case_disabled_mid_hold,
}


@pytest.fixture(scope="module")
def shared(args):
    """One GNOME Shell for all the cases, which take seconds each beside the
    shell's start."""
    with Session(args.xprobe) as s:
        yield s, GnomeShell(s)


@pytest.fixture
def shell(shared, request):
    yield shared[1]
    report = getattr(request.node, "report_call", None)
    if report is None or report.failed:
        # Whatever the case left held must not spoil the next ones.
        shared[1].set_extension_enabled(False)
        shared[1].set_extension_enabled(True)


@pytest.mark.parametrize("name", CASES)
def test_extension(args, shared, shell, name):
    CASES[name](shell, shared[0], args)
