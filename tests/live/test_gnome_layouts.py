"""korvex on GNOME Shell headless laid out as people run it: scaled in the
logical layout (with and without Xwayland's native scaling, Debian 13's
default), scaled in the physical layout, and on two monitors. The pointer
is moved after korvex has started, to where a person leaves it; a capture
there goes straight down in steps of 5 logical pixels, hidden, under a
parachute drawn at the pointer, and is freed on its monitor's bottom row;
the shell stays well and idle.

Usage: pytest test_gnome_layouts.py --korvex PATH --xprobe PATH
"""

import collections
import signal
import subprocess
import time

import pytest

from harness.desktop import CARD_SIZE, SCENE_COLOURS, Korvex, ProbeWindow, check, wait_for, wait_overlay
from harness.gnome_shell import GnomeShell, KorvexCalls, Layout, Monitor, shell_major

TOOLS = ("gnome-shell", "dbus-run-session", "Xwayland", "convert", "xrandr")

FRAMEBUFFER, NATIVE = "scale-monitor-framebuffer", "xwayland-native-scaling"
# What the shell may use of a core holding the pointer at an edge; a pull
# made again and again there took more than a core.
MOST_SHELL_SHARE = 0.5
GREEN, MAROON = (0, 128, 0), (128, 0, 0)
# The canopy's width in the desktop's logical pixels, its pen's edges left out.
CANOPY = (80, 92)


def second(width, height, x, y):
    return Monitor(width, height, x, y, primary=False)


# name: (the oldest shell that has it, the layout, the monitor of the capture)
# Debian 13's default features are FRAMEBUFFER and NATIVE.
LAYOUTS = {
    "scaled-2-native": (47, Layout([Monitor(2048, 1536, scale=2)], True, [FRAMEBUFFER, NATIVE]), 0),
    "scaled-1.5-native": (47, Layout([Monitor(1920, 1080, scale=1.5)], True, [FRAMEBUFFER, NATIVE]), 0),
    "scaled-2-framebuffer": (43, Layout([Monitor(2048, 1536, scale=2)], True, [FRAMEBUFFER]), 0),
    "scaled-2-physical": (43, Layout([Monitor(2048, 1536, scale=2)]), 0),
    "two-right-shorter": (43, Layout([Monitor(1280, 1024), second(1024, 768, 1280, 0)]), 1),
    "two-left-shorter": (43, Layout([Monitor(1280, 1024, 1024, 0), second(1024, 768, 0, 0)]), 1),
    "two-right-taller": (43, Layout([Monitor(1024, 768), second(1280, 1024, 1024, 0)]), 1),
    "two-left-taller": (43, Layout([Monitor(1024, 768, 1280, 0), second(1280, 1024, 0, 0)]), 1),
    "two-left-shorter-on-the-primary": (43, Layout([Monitor(1280, 1024, 1024, 0), second(1024, 768, 0, 0)]), 0),
    # A laptop at 2 beside a monitor at 1, Debian 13's default.
    "two-scaled-mixed": (47, Layout([Monitor(2048, 1536, scale=2), second(1024, 768, 1024, 0)], True,
                                    [FRAMEBUFFER, NATIVE]), 1),
}


def shot_pixels(shell, path, box):
    """The colours of a box of the stage (x, y, w, h) in a screenshot, one
    (r, g, b) a pixel of the screenshot, row by row, and the row's length."""
    k = shell.shot_scale
    x, y, w, h = (round(v * k) for v in box)
    raw = subprocess.run(["convert", path, "-crop", f"{w}x{h}+{x}+{y}", "rgb:-"],
                         check=True, capture_output=True, timeout=30).stdout
    return [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)], w


def cursor_pixels(shell, logical):
    """Pixels of the cursor near the pointer: 0 while it is hidden. The
    shell puts korvex's last frame on the screen in its own time, even with
    korvex stopped, so the shots are taken again until the screen stood
    still across them."""
    x, y = shell.pointer()
    box = (max(0, x - 8 * logical), max(0, y - 8 * logical), 40 * logical, 40 * logical)

    def standing_still():
        before, drawn, after = (shot_pixels(shell, shell.screenshot(cursor), box)[0] for cursor in (False, True, False))
        return before == after and (sum(a != b for a, b in zip(before, drawn)),)
    return wait_for("the screen standing still", standing_still)[0]


def canopy(shell, at, logical):
    """The box (left, top, right, bottom) of the canopy's green around a
    point, in the stage's pixels; None when none shows."""
    k = shell.shot_scale
    box = (max(0, at[0] - 70 * logical), max(0, at[1] - 80 * logical), 140 * logical, 90 * logical)
    pixels, width = shot_pixels(shell, shell.screenshot(cursor=False), box)
    green = [i for i, rgb in enumerate(pixels) if rgb == GREEN]
    if not green:
        return None
    xs, ys = [i % width for i in green], [i // width for i in green]
    return (box[0] + min(xs) / k, box[1] + min(ys) / k, box[0] + (max(xs) + 1) / k, box[1] + (max(ys) + 1) / k)


def monitor_holds(monitor, point):
    x, y, w, h = monitor
    return x <= point[0] < x + w and y <= point[1] < y + h


def xwayland_alive(shell):
    return subprocess.run(["xrandr", "--current"], env=shell.env, capture_output=True, timeout=10).returncode == 0


@pytest.mark.parametrize("name", LAYOUTS)
def test_layout(args, session, name):
    oldest, layout, on = LAYOUTS[name]
    if shell_major() < oldest:
        pytest.skip(f"GNOME Shell {shell_major()} has no {NATIVE}")
    s = session
    shell = GnomeShell(s, "layout", layout=layout)
    desktop = shell.desktop(args.xprobe)
    # Logical pixels of the shell's stage: 1 but in the physical layout.
    logical = 1 if layout.logical else layout.monitors[0].scale
    monitors = shell.monitors(layout)
    monitor = monitors[on]
    # A white desktop, for the parachute's colours to show against.
    ProbeWindow(s.processes, desktop, 0, 0, *shell.root_size)
    mx, my, mw, mh = monitor
    # Bullets fly from the launcher's corner and never hit a pointer there.
    px, py, _, ph = shell.primary
    put_pointer(shell, (px, py + ph - 1))
    korvex = Korvex(s.processes, args.korvex, desktop, s.subdir("layout-korvex"))
    # The card too is in logical pixels, in the middle of the primary monitor.
    scale = layout.x_scale(layout.monitors[0]) * logical
    size = (CARD_SIZE[0] * scale, CARD_SIZE[1] * scale)
    card = wait_for(f"the title card, {size[0]}x{size[1]}", lambda: desktop.shown(size))
    x, y, w, h = shell.primary_root
    check(abs(card["x"] - (x + (w - size[0]) // 2)) <= scale and abs(card["y"] - (y + (h - size[1]) // 2)) <= scale,
          f"the card not centred on {shell.primary_root}: {card}")
    wait_overlay(desktop, korvex)

    # The person moves the pointer after the start, high on the monitor, and
    # leaves it there: a multiple of the logical pixel.
    still = (mx + (mw // 3) // logical * logical, my + 60 * logical)
    moved = shell.watch_moved()
    requests = KorvexCalls(s, shell)
    put_pointer(shell, still)
    captured = moved.wait("a capture", lambda xy: xy[0] == still[0] and xy[1] > still[1], timeout=60)

    step = 5 * logical
    # Twenty ticks down, the parachute is clear of the window's title bar.
    asked = wait_for("twenty ticks of the descent asked", lambda: len(requests.moves()) >= 20 and requests.moves())
    check(asked[:10] == [(still[0], still[1] + step * i) for i in range(1, 11)],
          f"moves asked, not straight down in steps of 5 logical pixels: {asked[:12]}")

    # korvex stopped mid-descent: the parachute is drawn at the pointer,
    # its size in logical pixels, and the cursor hidden.
    korvex.proc.send_signal(signal.SIGSTOP)
    try:
        requests.caught_up()
        at = shell.pointer()
        check(at[0] == still[0], f"the captured pointer is at {at}, not in column {still[0]}")
        check(cursor_pixels(shell, logical) == 0, "the cursor shows during the capture")
        # The figures show on the primary monitor alone, as korvex's screen.
        if on == 0:
            top = wait_for("the parachute drawn", lambda: canopy(shell, at, logical))
            centre, width = (top[0] + top[2]) / 2, (top[2] - top[0]) / logical
            check(abs(centre - at[0]) <= 2 * logical and CANOPY[0] <= width <= CANOPY[1] and top[3] <= at[1],
                  f"the canopy at {top}, {width} logical pixels wide, with the pointer at {at}")
        if on == 0 and shell.shot_scale == layout.x_scale(layout.monitors[0]):
            # Drawn with the screen's every pixel: no colour but the figures'
            # and the white below, where nothing rescales it.
            box = (at[0] - 50 * logical, at[1] - 60 * logical, 100 * logical, 60 * logical)
            colours = collections.Counter("%02x%02x%02x" % rgb
                                          for rgb in shot_pixels(shell, shell.screenshot(cursor=False), box)[0])
            strange = {c: n for c, n in colours.items() if c not in SCENE_COLOURS | {"ffffff"}}
            check(not strange, f"colours of no figure about the parachute: {strange}")
    finally:
        korvex.proc.send_signal(signal.SIGCONT)

    # Held on its monitor's bottom row, where the shell stops every move
    # further down, the pointer leaves the shell idle once a push down has
    # been dealt with: no pull is made again and again. korvex is stopped,
    # so that its frames cost the shell nothing.
    bottom = my + mh - 1
    wait_for("the pointer on the bottom row, or freed",
             lambda: requests.released() or any(y == bottom for _, y in moved.seen()[captured:]), timeout=60)
    if not requests.released():
        korvex.proc.send_signal(signal.SIGSTOP)
        try:
            requests.caught_up()
            shell.move_by(0, 40)
            used, started = shell.cpu_seconds(), time.monotonic()
            time.sleep(2)
            share = (shell.cpu_seconds() - used) / (time.monotonic() - started)
            check(share < MOST_SHELL_SHARE, f"the shell used {share:.2f} of a core holding the pointer at {bottom}")
        finally:
            korvex.proc.send_signal(signal.SIGCONT)

    # Freed where korvex last moved it, on the monitor it sank on, every
    # place it went on that monitor.
    wait_for("korvex letting go", requests.released, timeout=60)
    last = requests.moves()[-1]
    # The shell reports the last move in its own time.
    freed = (last[0], min(last[1], bottom))
    wait_for(f"the pointer freed at {freed}, where korvex last moved it", lambda: moved.seen()[-1] == freed)
    path = moved.seen()[captured:]
    check(all(monitor_holds(monitor, p) and p[0] == still[0] for p in path),
          f"the captured pointer left its column or its monitor {monitor}: {sorted(set(path))}")
    check(all(any(monitor_holds(m, p) for m in monitors) for p in requests.moves()),
          f"korvex asked for places off every monitor: {requests.moves()}")
    above = (still[0], my + mh - 100 * logical)
    put_pointer(shell, above)
    wait_for("the cursor shown again", lambda: cursor_pixels(shell, logical) > 0)
    check(xwayland_alive(shell) and korvex.proc.poll() is None, "Xwayland or korvex did not survive the capture")
    check(korvex.end() == -signal.SIGTERM, "korvex did not end by SIGTERM")


def put_pointer(shell, at):
    """The person's mouse moved to a point, and left there once it is."""
    def there():
        before = shell.pointer()
        if before != at:
            shell.move_by(at[0] - before[0], at[1] - before[1])
            wait_for(f"a move from {before}", lambda: shell.pointer() != before, timeout=5)
        return shell.pointer() == at
    wait_for(f"the pointer at {at}", there, timeout=30)
