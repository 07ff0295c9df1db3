"""korvex on KWin laid out as people run Plasma: one output at scale 1, 2 or
1.5, and two outputs side by side, the second one at scale 1 or 2. The
pointer rests by the launcher while korvex starts and is moved after the
card to where a person leaves it; the capture happens there, goes straight
down in steps of 5 logical pixels, hidden, and lets go at its output's
bottom edge; the freed pointer then goes where the person moves it and
stays there. The Xvfb's mouse jumps where it is sent, and KWin's
barrier between outputs is off. Scaled, the card and the figures are in logical pixels, drawn
with every device pixel, and clicks beside them go through.

Usage: pytest test_kwin_layouts.py --korvex PATH --xprobe PATH --kwin-side 1
"""

import fractions
import os
import signal
import subprocess

import pytest

from harness.desktop import CARD_SIZE, CARD_TITLE_RED_PIXELS, LAUNCHER_RED_PIXELS, SCENE_COLOURS, check, wait_for
from harness.kwin import KWin, Layout, Output
from test_kwin import RED, check_descent, korvex_started

TOOLS = ("kwin_wayland", "Xvfb", "xdotool", "dbus-daemon", "import", "convert")

WHITE, GREEN = "ffffff", "008000"
# The canopy's width in logical pixels, its pen's edges left out.
CANOPY = (80, 92)

# name: (the layout, the output the capture happens on)
LAYOUTS = {
    "single": (Layout([Output(1024, 768)]), 0),
    "scaled-2": (Layout([Output(1024, 768, scale=2)]), 0),
    "scaled-1.5": (Layout([Output(1024, 768, scale=1.5)]), 0),
    "two-outputs": (Layout([Output(1024, 768), Output(1024, 768, 1024, 0)]), 1),
    # A laptop at 2 beside a monitor at 1. Nested, KWin gives every output's
    # window the same size, so the laptop is half as large in logical
    # pixels; it stays at the origin, since KWin 6.3 maps the Xvfb's mouse
    # over a scaled output elsewhere to (X - window's X + output's x) / scale.
    "two-outputs-first-scaled-2": (Layout([Output(512, 384, scale=2), Output(1024, 768, 512, 0)]), 1),
}


@pytest.fixture(autouse=True)
def kwin_side(args):
    if not args.kwin_side:
        pytest.skip("this korvex was built without KDE Plasma's Wayland side (no layer-shell-qt)")


def even(v):
    """A logical place on every scale's device grid (1.5 has one every 2)."""
    return int(v) // 2 * 2


# Where the screenshots stay for a person to look at: beside the test's
# other output, one folder a layout.
SHOTS = os.path.join(os.getcwd(), "kwin-layout-screenshots")


class Shot:
    """A screenshot of the Xvfb, in its device pixels, kept for a person."""

    def __init__(self, kwin, layout, what):
        self.path = os.path.join(SHOTS, layout, what + ".png")
        kwin.screenshot(self.path)
        self.width = kwin.layout.x_size[0]
        self.rgb = subprocess.run(["convert", self.path, "rgb:-"], check=True, capture_output=True, timeout=30).stdout

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return self.rgb[i:i + 3].hex()

    def rows(self, box):
        x, y, w, h = box
        return [[self.at(x + i, y + j) for i in range(w)] for j in range(h)]

    def bounds(self, box, inside):
        """The box (left, top, right, bottom) of the pixels in box whose
        colour meets inside, or None."""
        found = [(box[0] + i, box[1] + j) for j, row in enumerate(self.rows(box)) for i, c in enumerate(row)
                 if inside(c)]
        if not found:
            return None
        xs, ys = [p[0] for p in found], [p[1] for p in found]
        return (min(xs), min(ys), max(xs) + 1, max(ys) + 1)


def edge_residues(rows, period, origin):
    """Where colours change, across the rows and down the columns: the
    residues modulo period of the device x and y (from origin) of each
    change, as (x residues, y residues)."""
    across = {(origin[0] + i) % period for row in rows for i in range(1, len(row)) if row[i] != row[i - 1]}
    down = {(origin[1] + j) % period for j in range(1, len(rows)) for i in range(len(rows[0]))
            if rows[j][i] != rows[j - 1][i]}
    return across, down


def check_card(kwin, name, primary):
    """The card in the middle of the primary output, its size in logical
    pixels: a black box over the white window."""
    scale = primary.scale
    size = (round(CARD_SIZE[0] * scale), round(CARD_SIZE[1] * scale))
    x, y, w, h = kwin.layout.windows[0]
    around = (x + (w - size[0]) // 2 - 40, y + (h - size[1]) // 2 - 40, size[0] + 80, size[1] + 80)
    shot = Shot(kwin, name, "card")
    card = shot.bounds(around, lambda c: c != WHITE)
    check(card is not None, f"no card in {around}: see {shot.path}")
    left, top, right, bottom = card
    check((right - left, bottom - top) == size, f"the card at {card}, not {size[0]}x{size[1]}: see {shot.path}")
    check(abs(left - (x + (w - size[0]) / 2)) <= scale and abs(top - (y + (h - size[1]) / 2)) <= scale,
          f"the card at {card}, not in the middle of the primary output {kwin.layout.windows[0]}: see {shot.path}")


def check_parachute(kwin, name, at, output):
    """The parachute over the held pointer: centred on it, its size in
    logical pixels, and drawn with every device pixel. A logical picture
    stretched by the compositor changes colour only on the device pixels
    that logical boundaries map to, and blends colours where it smooths."""
    scale = output.scale
    cx, cy = kwin.layout.device(at)
    shot = Shot(kwin, name, "parachute")
    top = shot.bounds(kwin.layout.to_x_box((at[0] - 70, at[1] - 80, 140, 90)), lambda c: c == GREEN)
    check(top is not None, f"no canopy above the pointer at {at}: see {shot.path}")
    centre, width = (top[0] + top[2]) / 2, (top[2] - top[0]) / scale
    check(abs(centre - cx) <= 2 * scale and CANOPY[0] <= width <= CANOPY[1] and top[3] <= cy,
          f"the canopy at {top}, {width} logical pixels wide, with the pointer at {at} ({cx}, {cy}): see {shot.path}")
    box = kwin.layout.to_x_box((even(at[0] - 50), even(at[1] - 60), 100, 60))
    rows = shot.rows(box)
    strange = {c for row in rows for c in row} - SCENE_COLOURS - {WHITE}
    check(not strange, f"colours of no figure about the parachute: {sorted(strange)}: see {shot.path}")
    period = fractions.Fraction(scale).limit_denominator(8).numerator
    if period > 1:
        window = kwin.layout.windows[kwin.layout.on(at)]
        across, down = edge_residues(rows, period, (box[0] - window[0], box[1] - window[1]))
        check(across == down == set(range(period)),
              f"the parachute's edges fall on device x modulo {period} {sorted(across)} and y {sorted(down)}, "
              f"not on every pixel: upscaled? see {shot.path}")


def figure_fired(kwin, primary):
    """Whether a bullet or a missile shows beyond the launcher's barrel:
    korvex fires none while it holds the pointer."""
    return kwin.desktop.count(RED, *kwin.layout.to_x_box((46, primary.height - 200, 250, 200))) > 0


def stays(kwin, feed, answers, at):
    """The person moves the mouse to at; korvex hears of it and answers,
    by when any pull of its own has gone out ahead of the next move."""
    before, heard = len(feed.seen()), len(answers.seen())
    kwin.move_to(at)
    feed.wait(f"the pointer at {at}", lambda xy: xy == at, start=before)
    answers.wait(f"korvex told of the pointer at {at}", lambda xy: xy == at, start=heard)
    return before


# Seen and not yet mended: the cursor still drawn while the pointer is held.
# Strict, so that each fails the run once it passes.
SHOWN_CURSOR = {
    "scaled-2": "at scale 2 KWin still draws the cursor where the pointer rested before the capture",
    "two-outputs": "on the second output KWin draws the arrow over the cover while the pointer is held",
    "two-outputs-first-scaled-2": "on the second output KWin draws the arrow over the cover while the pointer is held",
}


@pytest.mark.parametrize("name", [pytest.param(n, marks=pytest.mark.xfail(strict=True, reason=SHOWN_CURSOR[n]))
                                  if n in SHOWN_CURSOR else n for n in LAYOUTS])
def test_layout(args, session, name):
    layout, on = LAYOUTS[name]
    primary, output = layout.outputs[0], layout.outputs[on]
    s = session
    kwin = KWin(s, layout=layout)
    desktop = kwin.desktop
    W, H = primary.width, primary.height
    # Parked in the middle of the primary output, where the window then
    # opens: seconds of flight from the launcher.
    park = (even(W // 2), even(H // 2))
    kwin.move_to(park)
    window = kwin.window(s)
    wait_for("the window active", lambda: "ready" in window.lines())
    feed = kwin.watch_pointer()
    feed.wait(f"the pointer parked at {park}", lambda xy: xy == park)

    korvex, said = korvex_started(args, s, kwin, [
        ("the title card", layout.to_x_box(((W - CARD_SIZE[0]) // 2, (H - CARD_SIZE[1]) // 2, CARD_SIZE[0], 49)),
         CARD_TITLE_RED_PIXELS, lambda: check_card(kwin, name, primary)),
        ("the launcher", layout.to_x_box((0, H - 20, 20, 20)), LAUNCHER_RED_PIXELS, None)])
    answers = kwin.watch_answers(korvex.pid)
    check(feed.seen()[-1] == park, f"the parked pointer moved while korvex started: {feed.seen()}")

    # Clicks beside the figures reach the window below; one on the launcher
    # does not. KWin hands clicks on in order.
    beside = ("mousemove", *kwin.to_x(park), "click", 1)
    desktop.xdotool(*beside, "mousemove", *kwin.to_x((4, H - 6)), "click", 1, *beside)
    wait_for("the second click on the window", lambda: window.lines().count("click") == 2)
    check(window.lines() == ["ready", "click", "click"],
          f"a click on the launcher reached the window or took its focus: {window.lines()}")

    # The person leaves the pointer high on an output: caught there.
    still = (output.x + even(output.width * 2 // 5), output.y + 100)
    before = len(feed.seen())
    kwin.move_to(still)
    rest = feed.wait(f"the pointer resting at {still}", lambda xy: xy == still, start=before)
    captured = feed.wait("a capture", lambda xy: xy[1] > still[1], start=rest, timeout=60)
    # Deep enough that the canopy is clear of the window's title bar.
    feed.wait("a longer descent", lambda xy: xy[1] >= still[1] + 60, start=captured, timeout=20)
    check_descent(feed.seen()[captured - 1:], still[0])

    # Stopped mid-descent: hidden on its output, under the parachute.
    korvex.send_signal(signal.SIGSTOP)
    try:
        at = feed.last()
        # The Xvfb's framebuffer holds the cursor as drawn.
        held = os.path.join(SHOTS, name, "held.png")
        subprocess.run(["convert", "xwd:" + desktop.xvfb.framebuffer, held], check=True, timeout=30)
        check(desktop.cursor_drawn() == 0, f"the cursor shows during the capture at {at} on output {on}: see {held}")
        if on == 0:
            check_parachute(kwin, name, at, output)
    finally:
        korvex.send_signal(signal.SIGCONT)

    bottom = output.y + output.height - 1
    feed.wait("the pointer at its output's bottom edge", lambda xy: xy == (still[0], bottom), start=captured,
              timeout=90)
    path = feed.seen()[captured:]
    check(all(output.holds(p) and p[0] == still[0] for p in path),
          f"the captured pointer left its column or its output: {sorted(set(path))}")
    wait_for("the cursor shown after the capture", lambda: desktop.cursor_drawn() > 0, timeout=10)
    # Once it has let go, korvex fires again. The person then moves the
    # pointer away, and twice again, and korvex leaves it each time where
    # the person put it. (A new capture could start only once a figure
    # has flown there, seconds later.)
    wait_for("a figure fired after the capture", lambda: figure_fired(kwin, primary), timeout=30)
    away = (output.x + even(output.width * 7 // 8), output.y + 100)
    moves = [away, (away[0], away[1] + 20), (away[0] - 20, away[1] + 20)]
    since = stays(kwin, feed, answers, moves[0])
    for move in moves[1:]:
        stays(kwin, feed, answers, move)
    seen = [p for i, p in enumerate(feed.seen()[since:]) if i == 0 or p != feed.seen()[since + i - 1]]
    check(seen == moves, f"the freed pointer pulled back: moved to {moves}, KWin reported {seen}")

    korvex.send_signal(signal.SIGTERM)
    check(korvex.wait(15) == -signal.SIGTERM, f"korvex did not end by SIGTERM: {said()!r}")
