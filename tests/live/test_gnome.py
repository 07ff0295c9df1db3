"""korvex on GNOME Shell headless with its extension enabled: the card and
the overlay over a normal window, the capture of the real pointer as the
shell sees it, and the pointer left free and shown however korvex ends.
Without a working extension it refuses, saying what is wrong with it and
what to do.

Usage: pytest test_gnome.py --korvex PATH --xprobe PATH
"""

import collections
import contextlib
import json
import os
import shutil
import signal
import subprocess
import time

import pytest

from harness.desktop import (CARD_SIZE, Failure, Korvex, ProbeWindow, check, check_scene_colours,
                             check_still_scene_unsent, overlay_shapes, run_in_terminal, wait_for, wait_overlay)
from harness.gnome_shell import KEY_A, KEY_DOWN, KEY_ESCAPE, KEY_RETURN, ONE_MONITOR, SIZE, UUID, GnomeShell, KeyWindow
from harness.gnome_shell import Layout, Monitor
from harness.gnome_shell import KorvexCalls, call, centre, extension_source, shell_major

TOOLS = ("gnome-shell", "dbus-run-session", "Xwayland", "convert")

W, H = SIZE
RED, MAROON = (255, 0, 0), (128, 0, 0)
# Half the side of the box korvex holds a captured pointer in.
HOLD_REACH = 4


def pixels(shell, path, x, y, w, h):
    """The colours of a part of a screenshot, one (r, g, b) a pixel of the stage."""
    raw = shell.pixels(path, x, y, w, h)
    return [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]


def screen_colours(shell):
    """What counts the pixels of each colour (RRGGBB) in a box of the
    screen as the shell shows it."""
    def colours_in(x, y, w, h):
        shot = shell.screenshot(cursor=False)
        return collections.Counter("%02x%02x%02x" % rgb for rgb in pixels(shell, shot, x, y, w, h))
    return colours_in


def colour_count(shell, colour, x, y, w, h):
    """Pixels of a colour in a part of the screen, as the shell shows it."""
    return pixels(shell, shell.screenshot(cursor=False), x, y, w, h).count(colour)


def cursor_pixels(shell):
    """Pixels of the cursor around the pointer (0: hidden): screenshots
    with and without it differ there. Xwayland and the shell put korvex's
    last frame on the screen in their own time, even with korvex stopped, so
    the shots are taken again until the screen stood still across them."""
    x, y = shell.pointer()
    # The arrow's hot spot is its tip, at the top left of its image.
    width, height = shell.size
    part = (max(0, x - 8), max(0, y - 8), min(48, width - max(0, x - 8)), min(48, height - max(0, y - 8)))

    def standing_still():
        before, drawn, after = (pixels(shell, shell.screenshot(cursor), *part) for cursor in (False, True, False))
        return before == after and (sum(a != b for a, b in zip(before, drawn)),)
    return wait_for("the screen standing still", standing_still)[0]


def put_pointer(shell, at):
    """Puts the pointer at a point with the person's mouse, and waits until
    it is there. korvex holds the pointer while it runs, so only the
    person's moves reach it: one that leaves a capture's box is pulled back,
    and made again once korvex let go."""
    seen = []

    def there():
        before = shell.pointer()
        if before != at:
            shell.move_by(at[0] - before[0], at[1] - before[1])
            # Moved before the next look: a move made twice would overshoot.
            with contextlib.suppress(Failure):
                wait_for(f"a move from {before}", lambda: shell.pointer() != before, timeout=2)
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
    # The shell composites every window. Before GNOME 45, (0,0) takes clicks
    # every other frame: the shell wants the input shape changed with each.
    shapes = overlay_shapes(translucent=True)
    check(desktop.inside_shape(overlay, origin, mound, empty) == shapes["bounding"],
          f"bounding shape at (0,0), the launcher and empty space: {shapes['bounding']}")
    check(desktop.inside_input_shape(overlay, mound, empty) == shapes["input"][1:],
          f"input shape at the launcher and empty space: {shapes['input'][1:]}")
    wait_for("the launcher on the screen", lambda: colour_count(shell, RED, 0, H - 20, 20, 20) > 50)

    def click(at):
        put_pointer(shell, at)
        shell.click()
        put_pointer(shell, park)

    click(empty)
    wait_for("the click through the overlay", lambda: empty in below.clicks(), timeout=5)
    # Each click on the launcher comes as soon as the pointer is there.
    arrivals = 10
    for _ in range(arrivals):
        click(mound)
    # Clicks arrive in order: once a second click through has arrived, those
    # on the launcher have been dealt with.
    click(empty)
    wait_for("the second click through", lambda: below.clicks().count(empty) == 2, timeout=5)
    went_through = below.clicks().count(mound)
    check(went_through == 0, f"{went_through} of {arrivals} clicks on the launcher went through it")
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


def check_descent(moved, captured, requests, still):
    """korvex moves the pointer straight down its column, 5 pixels a tick,
    and the pointer, as the shell reports it, goes there. Each tick the box
    moves first, and the extension pulls the pointer into its top row, a
    pixel below, before the move to its centre lands; the shell reports at
    most one place a frame, so a busy shell skips some."""
    asked = wait_for("ten ticks of the descent asked", lambda: len(requests.moves()) >= 10 and requests.moves())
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
    # A white desktop, for the parachute's colours to show against.
    ProbeWindow(s.processes, desktop, 0, 0, W, H)
    put_pointer(shell, still)
    moved = shell.watch_moved()
    requests = KorvexCalls(s, shell)
    korvex = start_korvex(args, s, shell, desktop, "capture")
    overlay = wait_overlay(desktop, korvex)

    captured = moved.wait("a capture", lambda xy: xy[1] > still[1], timeout=30)
    check_descent(moved, captured, requests, still)
    # The parachute comes down over the white window below, under its title
    # bar and left of the shell's notices.
    check_scene_colours(screen_colours(shell), "capture", (100, 75, 150, H - 170))
    check_held_still(shell, korvex, still)

    # korvex, going on, puts the pointer back in its column and keeps it there.
    back = moved.wait("the pointer back in its column", lambda xy: xy[0] == still[0], start=len(moved.seen()))
    bottom = moved.wait("the pointer at the bottom edge", lambda xy: xy[1] == H - 1, start=back, timeout=60)
    rest = moved.seen()[back:bottom + 1]
    check(all(x == still[0] for x, _ in rest), f"the descent left its column: {rest}")
    with stopped(shell, korvex):
        requests.caught_up()
        check(not requests.hidden() or cursor_pixels(shell) == 0, "the cursor shows on the bottom edge")

    # korvex lets the pointer go where its descent ended.
    wait_for("korvex letting go", requests.released)
    check(set(moved.seen()[bottom:]) == {(still[0], H - 1)},
          f"the pointer left the bottom edge before it was let go: {moved.seen()[bottom:]}")
    # Freed at the bottom edge, the pointer draws fire only now and then;
    # the shell composites the overlay, and each frame Xwayland hands it
    # costs a repaint.
    check_still_scene_unsent(s.processes, desktop, overlay, "capture")
    above = (still[0], H - 101)
    put_pointer(shell, above)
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


# The layouts a person's click on the indicator is tried on: (the oldest
# shell that has it, the layout).
TOP_BAR_LAYOUTS = {
    "scale 1": (43, ONE_MONITOR),
    # Debian 13's default features.
    "scaled 2, native": (47, Layout([Monitor(2048, 1536, scale=2)], True,
                                    ["scale-monitor-framebuffer", "xwayland-native-scaling"])),
    "scaled 2, physical": (43, Layout([Monitor(2048, 1536, scale=2)])),
}


@pytest.mark.parametrize("layout", TOP_BAR_LAYOUTS)
def test_top_bar(args, session, layout):
    """korvex shows in the top bar from its start, and its start notice says
    so; a person's click there, over the overlay, opens a menu that says
    korvex runs, and Stop Korvex, chosen mid-capture, ends korvex with
    status 0 and frees and shows the pointer at once."""
    oldest, layout = TOP_BAR_LAYOUTS[layout]
    if shell_major() < oldest:
        pytest.skip(f"GNOME Shell {shell_major()} has no native scaling")
    s = session
    shell = GnomeShell(s, "top-bar", layout=layout)
    desktop = shell.desktop(args.xprobe)
    H = shell.primary[3]
    # Logical pixels of the stage, 1 but in the physical layout.
    ui = shell.status_area[3] // 30
    # Bullets fly from the bottom-left corner and never hit the pointer
    # there, nor fly near the indicator: it leaves only to click.
    park = (0, H - 1)
    put_pointer(shell, park)
    bare = shell.screenshot()
    notices = os.path.join(shell.dir, "notices.log")
    s.processes.start(["dbus-monitor", "--address", shell.bus_address,
                       "type='method_call',interface='org.freedesktop.Notifications',member='Notify'"],
                      stdout=open(notices, "w"), stderr=subprocess.STDOUT)
    wait_for("the bus monitor", lambda: os.path.getsize(notices) > 0)
    korvex = start_korvex(args, s, shell, desktop, "top-bar")
    wait_for("korvex named the holder", lambda: shell.holder() == args.korvex)
    indicator = wait_for("the indicator in the top bar", lambda: shell.changed(bare, shell.status_area))
    overlay = wait_overlay(desktop, korvex)
    # Stopped before its first frame, korvex would leave the cursor hidden,
    # and GNOME 48 gives the top bar no click then.
    wait_for("the launcher on the screen", lambda: colour_count(shell, RED, 0, H - 20 * ui, 20 * ui, 20 * ui) > 50)
    with open(notices) as f:
        notice = f.read()
    check("click its icon in the top bar and choose Stop Korvex" in notice, f"the start notice: {notice}")

    # Around the indicator, a figure would take the click, or reach the
    # pointer within a tick of the click.
    left, top, right, bottom = indicator
    around = [(x, y) for x in (max(0, left - 20 * ui), right + 20 * ui) for y in (0, bottom + 20 * ui)]
    around = [shell.to_root(p) for p in around + [centre(indicator)]]
    below_indicator = (centre(indicator)[0], bottom + 20 * ui)

    def stopped_clear():
        """korvex stopped with none of its figures around the indicator, and
        the pointer on it, the shell's. Mutter 43 at times takes the overlay
        as covering more than its input shape, and a stopped korvex sends no
        next frame to mend it; Xwayland, given the pointer, has it at the
        indicator too. korvex goes on with the pointer parked, so that no
        figure heads for the indicator."""
        korvex.proc.send_signal(signal.SIGSTOP)
        settled(shell)
        if not any(desktop.inside_input_shape(overlay, *around)):
            # Xwayland hands the shell korvex's last frame at its next
            # repaint, which the cursor's move makes; the move after it
            # finds the pointer's window again.
            shell.mouse_to(below_indicator)
            wait_for("the top bar standing still", lambda: shell.standing_still(shell.status_area))
            shell.mouse_to(centre(indicator))
            if desktop.pointer() != shell.to_root(centre(indicator)):
                return True
            shell.mouse_to(park)
        korvex.proc.send_signal(signal.SIGCONT)
        return False

    # Stopped, korvex can catch no pointer on its way to the indicator.
    still = (300 * ui, 400 * ui)
    wait_for("the indicator clear of korvex's figures", stopped_clear, interval=0.5)
    try:
        shell.open_menu(indicator)
        # Kept for a person to look at.
        shutil.copy(shell.screenshot(), os.path.join(shell.dir, "top-bar-menu.png"))
        # Away from the menu, which stays open.
        put_pointer(shell, still)
    finally:
        korvex.proc.send_signal(signal.SIGCONT)

    # The open menu keeps the keyboard; its first line is no choice.
    wait_for("a capture", lambda: shell.pointer()[1] > still[1], timeout=30)
    with stopped(shell, korvex):
        check(cursor_pixels(shell) == 0, "the cursor shows during the capture")
    shell.key(KEY_DOWN)
    shell.key(KEY_RETURN)
    check(korvex.proc.wait(10) == 0, f"korvex ended with {korvex.proc.returncode} after Stop Korvex")
    check(shell.holder() == "", f"the holder after Stop Korvex: {shell.holder()!r}")
    check(cursor_pixels(shell) > 0, "the cursor not shown after Stop Korvex")
    wait_for("the indicator gone", lambda: shell.changed(bare, shell.status_area) is None)
    x, y = shell.pointer()
    shell.move_by(0, -50 * ui)
    wait_for("a move of the mouse after the end", lambda: shell.pointer() == (x, y - 50 * ui))


# Longer than a hold needs: nothing is to happen, so there is nothing to wait for.
PAST_A_HOLD_SECONDS = 3


def test_escape(args, session):
    """With a window of another program focused, a key typed reaches it
    unchanged, a tap of Esc does nothing, and Esc held for two seconds in the
    middle of a capture ends korvex with status 0, the pointer free and
    shown, and the window still gets every key. GNOME Shell 43 shows the
    shell no key bound for another program: there korvex runs on."""
    s = session
    shell = GnomeShell(s, "escape")
    desktop = shell.desktop(args.xprobe)
    # A Wayland client: what Xwayland cannot see, only the shell can.
    window = KeyWindow(s, shell)
    still = (150, 200)
    put_pointer(shell, still)
    korvex = start_korvex(args, s, shell, desktop, "escape")
    wait_overlay(desktop, korvex)

    shell.key(KEY_A)
    shell.key(KEY_ESCAPE)
    tapped = time.monotonic()
    typed = [("down", KEY_A), ("up", KEY_A), ("down", KEY_ESCAPE), ("up", KEY_ESCAPE)]
    wait_for("the keys typed in the window", lambda: window.keys() == typed)
    wait_for("a capture", lambda: shell.pointer()[1] > still[1], timeout=30)
    time.sleep(max(0.0, tapped + PAST_A_HOLD_SECONDS - time.monotonic()))
    check(korvex.proc.poll() is None, "a tap of Esc ended korvex: " + korvex.output())

    pressed = time.monotonic()
    shell.press_key(KEY_ESCAPE)
    try:
        status = korvex.proc.wait(PAST_A_HOLD_SECONDS * 2)
    except subprocess.TimeoutExpired:
        status = None
    finally:
        shell.press_key(KEY_ESCAPE, False)
    held = time.monotonic() - pressed
    # The window makes its own repeats of the held key.
    wait_for("Esc let go in the window", lambda: window.keys()[-1] == ("up", KEY_ESCAPE))
    escape = set(window.keys()[len(typed):])
    check(escape == {("down", KEY_ESCAPE), ("up", KEY_ESCAPE)}, f"the window got {escape} for Esc held")
    if shell_major() < 48:
        check(status is None, f"korvex ended with {status} on a shell that sees no keys of other programs")
        return
    check(status == 0, f"ended with {status} after Esc held: " + korvex.output())
    check(held >= 2, f"korvex ended after Esc was held only {held:.2f} s")
    # The bus tells the shell of korvex's last calls and of its going in its
    # own time, after the process has ended.
    wait_for("the hold dropped after Esc held", lambda: shell.holder() == "")
    wait_for("the cursor shown after Esc held", lambda: cursor_pixels(shell) > 0)
    x, y = shell.pointer()
    shell.move_by(0, -50)
    wait_for("a move of the mouse after the end", lambda: shell.pointer() == (x, y - 50))


def ending_run(args, s, name, end):
    shell = GnomeShell(s, name.replace(" ", "-"))
    desktop = shell.desktop(args.xprobe)
    still = (150, 200)
    put_pointer(shell, still)
    bare = shell.screenshot()
    korvex = start_korvex(args, s, shell, desktop, name.replace(" ", "-"))
    wait_overlay(desktop, korvex)
    # The shell draws the top bar in its own time, apart from korvex's frames.
    wait_for("the indicator in the top bar", lambda: shell.changed(bare, shell.status_area))
    wait_for("a capture", lambda: shell.pointer()[1] > still[1], timeout=30)
    with stopped(shell, korvex):
        check(cursor_pixels(shell) == 0, "the cursor shows during the capture")
    end(shell, korvex)
    # Well above the box it was held in.
    put_pointer(shell, (600, 100))
    shell.move_by(-50, 50)
    wait_for("a move of the mouse after the end", lambda: shell.pointer() == (550, 150))
    check(cursor_pixels(shell) > 0, "the cursor not shown")
    wait_for("the indicator gone", lambda: shell.changed(bare, shell.status_area) is None)


@pytest.mark.parametrize("name", ENDINGS)
def test_ending(args, session, name):
    """SIGTERM, SIGKILL and the extension disabled mid-capture each leave
    the pointer free and shown, and korvex gone from the top bar."""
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
    "off, scaled 2, physical": ({"enabled": False, "layout": TOP_BAR_LAYOUTS["scaled 2, physical"][1]},
                                ["installed but off", "gnome-extensions enable korvex@korvex.example"]),
    "off, scaled 1.5, native": ({"enabled": False, "oldest": 47, "layout": Layout(
        [Monitor(1920, 1080, scale=1.5)], True, ["scale-monitor-framebuffer", "xwayland-native-scaling"])},
        ["installed but off", "gnome-extensions enable korvex@korvex.example"]),
}


def refusal_run(args, s, name, case):
    options, words = case
    options = dict(options)
    if shell_major() < options.pop("oldest", 43):
        pytest.skip(f"GNOME Shell {shell_major()} has no native scaling")
    folder = name.replace(" ", "-").replace(",", "")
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
