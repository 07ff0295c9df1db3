#!/usr/bin/env python3
"""korvex.exe end to end under Wine, in an Xvfb of its own: the title card,
the shaped overlay, a capture that drags, confines and hides the pointer and
lets it go, the pointer freed when the session ends, Esc held ending it (a
tap does not), the exe's icon and version, the zip, and a clear failure
without a display.

Usage: end_to_end.py --korvex EXE --zip ZIP --pointer-probe EXE --resource-probe EXE --version V
WINEPREFIX names a booted prefix of this run's own; its Wine server is ended
when the run is over.
"""

import argparse
import filecmp
import os
import subprocess
import sys
import tempfile
import time
import wave
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "live"))
from harness.desktop import Failure, Processes, Xvfb, wait_for  # noqa: E402

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
W, H = 1024, 768
CARD_GEOMETRY = "352x144+336+312"  # 352 x 144, centred
FORM, LAUNCHER, DESKTOP = (128, 0, 0), (255, 0, 0), (0, 0, 0)

# The card's labels paint about 2,000 red pixels, its background none: 300
# asks for the labels, not for their exact fonts.
CARD_RED_PIXELS = 300
# Seen in a 90 x 70 box above the pointer, the canopy shows 400 to 700
# green pixels, depending on the moment of the look; nothing else there is
# that green.
CANOPY_GREEN_PIXELS = 100
# Half the side of the box Windows confines a captured pointer to.
BOX_REACH = 4
# Long enough for two of the program's 50-ms ticks: a pointer that a tick
# would move has been moved by then.
TWO_TICKS = 0.3
# A tap of Esc, and the hold (two seconds) the program ends on, with half a
# second to spare for a tick to see it.
TAP_SECONDS = 0.3
HOLD_SECONDS = 2.5


class Checks:
    """Runs every check, reports each, and fails at the end if one did."""

    def __init__(self):
        self.passed = 0
        self.failed = 0

    def __call__(self, name, probe, timeout=None):
        """A check is a probe that must come true, at once or within timeout
        s; a probe that fails to look counts as false."""
        def attempt():
            try:
                return probe()
            except (Failure, subprocess.SubprocessError) as failure:
                print(f"  {failure}")
                return False
        try:
            ok = wait_for(name, attempt, timeout=timeout, interval=0.1) if timeout else attempt()
        except Failure:
            ok = False
        if ok:
            self.passed += 1
            print(f"ok: {name}")
        else:
            self.failed += 1
            print(f"FAILED: {name}")
        sys.stdout.flush()


class Screen:
    """The X display and Windows' view of it: the pointer, the windows by
    name, and screenshots looked at with ImageMagick."""

    def __init__(self, xvfb, workdir, pointer_probe):
        self.xvfb = xvfb
        self.env = dict(os.environ, DISPLAY=xvfb.display)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.shot = os.path.join(workdir, "shot.png")
        self.pointer_probe = pointer_probe

    def run(self, *args, timeout=20, check=True):
        return subprocess.run(args, env=self.env, check=check, capture_output=True, text=True,
                              timeout=timeout).stdout

    def wine(self, *args, timeout=20, check=True):
        # The Windows C runtime ends its lines with CR LF.
        return self.run(WINE, *args, timeout=timeout, check=check).replace("\r", "")

    def probe(self):
        """Windows' clip rectangle (l, t, r, b) and pointer (x, y)."""
        return parse_probe(self.wine(self.pointer_probe).split("\n")[0])

    def clip_is_box(self):
        clip, (x, y) = self.probe()
        return clip == (x - BOX_REACH, y - BOX_REACH, x + BOX_REACH, y + BOX_REACH)

    def clip_is_screen(self):
        return self.probe()[0] == (0, 0, W, H)

    def pointer(self):
        """X, Y and the window the pointer is over, as the X server routes
        input by the windows' shapes."""
        fields = dict(line.split("=") for line in self.run("xdotool", "getmouselocation", "--shell").split())
        return int(fields["X"]), int(fields["Y"]), int(fields["WINDOW"])

    def xdotool(self, *args):
        self.run("xdotool", *map(str, args))

    def moved_to(self, x, y):
        self.xdotool("mousemove", x, y)
        return self.pointer()[:2] == (x, y)

    def stays_at(self, x, y):
        if not self.moved_to(x, y):
            return False
        time.sleep(TWO_TICKS)
        return self.pointer()[:2] == (x, y)

    def window_info(self, name):
        try:
            return self.run("xwininfo", "-name", name)
        except subprocess.CalledProcessError:
            return ""

    def window_id(self, name):
        found = [int(line.split()[3], 16) for line in self.window_info(name).splitlines() if "Window id:" in line]
        if not found:
            raise Failure(f"no window named {name}")
        return found[0]

    def mapped(self, name):
        return "Map State: IsViewable" in self.window_info(name)

    def geometry(self, name):
        return next((line.split()[1] for line in self.window_info(name).splitlines()
                     if line.strip().startswith("-geometry")), None)

    def screenshot(self):
        self.run("import", "-window", "root", self.shot)

    def magick(self, source, *args):
        return self.run("convert", source, *args)

    def pixel(self, x, y):
        channels = ",".join(f"%[fx:round(255*p{{{x},{y}}}.{c})]" for c in "rgb")
        return tuple(int(v) for v in self.magick(self.shot, "-format", channels, "info:").split(","))

    def shows(self, x, y, colour):
        """Whether a new screenshot has the colour at (x, y)."""
        self.screenshot()
        return self.pixel(x, y) == colour

    def pixels_of(self, box, condition):
        """How many pixels of the screenshot's box (W x H + L + T) meet the condition."""
        # ImageMagick 7 (Debian 13) writes the word "list" for an -fx before the answer.
        return int(self.magick(self.shot, "-crop", box, "+repage", "-fx", condition,
                               "-format", "%[fx:round(mean*w*h)]", "info:").split()[-1])

    def red_pixels(self, box):
        return self.pixels_of(box, "r==1 && g==0 && b==0")

    def green_pixels(self, box):
        return self.pixels_of(box, "r==0 && abs(g-128/255)<0.01 && b==0")

    def pointer_drawn_near(self, x, y):
        """Whether the pointer is drawn near (x, y): the framebuffer Xvfb
        writes holds the pointer's image, and the scene paints nothing white."""
        left, top = max(0, x - 12), max(0, y - 12)
        white = self.magick("xwd:" + self.xvfb.framebuffer, "-crop", f"24x24+{left}+{top}", "+repage",
                            "-fx", "r>0.9 && g>0.9 && b>0.9", "-format", "%[fx:mean]", "info:")
        return white.strip() != "0"

    def pointer_hidden_near(self, x, y):
        """Not drawn at three looks a tenth of a second apart."""
        for _ in range(3):
            if self.pointer_drawn_near(x, y):
                return False
            time.sleep(0.1)
        return True


def parse_probe(line):
    """pointer_probe's line: "clip L T R B pointer X Y"."""
    _, l, t, r, b, _, x, y = line.split()
    return (int(l), int(t), int(r), int(b)), (int(x), int(y))


def write_wave(path):
    """A tenth of a second of 8-bit silence, for PlaySoundA."""
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(8000)
        w.writeframes(b"\x80" * 800)


def sinking(screen, probe):
    """Five looks at the sinking pointer, 200 ms apart, from one probe (each
    look is taken between two ticks): each clip a box around the pointer, on
    the 5-pixel grid of the descent, never rising, and lower at the end."""
    looks = [parse_probe(line) for line in screen.wine(probe, "5", "200", timeout=30).split("\n") if line]
    heights = [y for _, (_, y) in looks]
    boxed = all(clip == (x - BOX_REACH, y - BOX_REACH, x + BOX_REACH, y + BOX_REACH) for clip, (x, y) in looks)
    if not (len(looks) == 5 and boxed and all(y % 5 == 0 for y in heights)
            and heights == sorted(heights) and heights[-1] > heights[0]):
        raise Failure(f"sinking: {looks}")
    return True


def end_wine(env):
    """Ends every Wine process of the prefix and its server: the next Wine
    program starts a new one, on the display it is given. (A running server's
    desktop stays on the display it was started with, or on none.)"""
    subprocess.run([WINE, "wineboot", "--kill"], env=env, capture_output=True, timeout=30)
    subprocess.run([WINESERVER, "-k"], env=env, timeout=30)


def canopy_seen(screen):
    """Whether the canopy shows in a screenshot, above the sinking pointer:
    the box above it stretches over the way it sank while the shot was taken."""
    x, top, _ = screen.pointer()
    screen.screenshot()
    bottom = screen.pointer()[1]
    return screen.green_pixels(f"90x{70 + bottom - top}+{x - 45}+{top - 70}") > CANOPY_GREEN_PIXELS


class Korvex:
    """korvex.exe under Wine, in its run directory, its errors in a file."""

    def __init__(self, processes, screen, exe, cwd, errors, env=None):
        self.errors = errors
        self.proc = processes.start([WINE, exe], cwd=cwd, env=env or screen.env, stderr=open(errors, "w"))

    def running(self):
        return self.proc.poll() is None

    def reported(self):
        with open(self.errors) as f:
            return [line for line in f if line.startswith("korvex:")]


def run(args, work, processes, check):
    run_dir = os.path.join(work, "run")
    os.makedirs(run_dir)
    xvfb = Xvfb(processes, work, (W, H))
    screen = Screen(xvfb, work, args.pointer_probe)
    end_wine(screen.env)
    write_wave(os.path.join(run_dir, "Explode.wav"))

    # --- the card, the overlay and a capture ---------------------------------
    # High up: the descent lasts long enough for every look at the capture.
    screen.xdotool("mousemove", 512, 100)
    korvex = Korvex(processes, screen, args.korvex, run_dir, os.path.join(work, "korvex.err"))

    check("the card shows centred, 352 x 144",
          lambda: screen.mapped("Korvex") and screen.geometry("Korvex") == CARD_GEOMETRY, timeout=20)

    def card_painted():
        screen.screenshot()
        return screen.red_pixels(CARD_GEOMETRY) > CARD_RED_PIXELS
    check("the card's labels are painted in red", card_painted, timeout=5)

    check("the overlay covers the screen", lambda: screen.mapped("Korvex overlay")
          and screen.geometry("Korvex overlay") == f"{W}x{H}+0+0", timeout=8)
    check("the card hides", lambda: not screen.mapped("Korvex"), timeout=2)
    overlay = screen.window_id("Korvex overlay")
    # The overlay shows its first frames one after another: each look waits
    # for the screen to show what it is looking for.
    check("the pixel (0, 0) shows the window colour", lambda: screen.shows(0, 0, FORM), timeout=5)
    check("the launcher's mound shows at the bottom-left", lambda: screen.shows(4, H - 4, LAUNCHER), timeout=5)
    check("the desktop shows outside the shape", lambda: screen.shows(W // 2, H // 2, DESKTOP), timeout=5)
    check("input outside the shape goes to the window below", lambda: screen.pointer()[2] != overlay)

    check("a bullet captures the pointer: Windows confines it to a box around it", screen.clip_is_box, timeout=20)
    _, (px, py) = screen.probe()
    check("the pointer was captured where it rested", lambda: px == 512)
    check("the captured pointer is hidden", lambda: screen.pointer_hidden_near(px, py))
    screen.xdotool("mousemove_relative", "--", 60, 0)
    x = screen.pointer()[0]
    check("a move by the user is held in the box", lambda: 508 <= x <= 515)
    screen.xdotool("mousemove", 100, 100)
    x, y, _ = screen.pointer()
    check("a jump by the user is held in the box", lambda: 508 <= x <= 515 and y > 90)

    # A tick puts the pointer back on its column, undoing the user's moves.
    wait_for("the pointer back on its column", lambda: screen.pointer()[0] == 512, timeout=5)
    check("the pointer sinks in steps of 5 pixels, onto the capture point",
          lambda: sinking(screen, args.pointer_probe))
    check("the parachute's green canopy is seen above it", lambda: canopy_seen(screen))

    check("below the bottom edge the pointer is freed", screen.clip_is_screen, timeout=15)
    _, (px, py) = screen.probe()
    check("it was let go at the bottom edge", lambda: py == H - 1)
    # A box below the screen leaves no clip on it, but the capture still drags
    # the pointer until it ends; and Wine lets go of the X pointer a moment
    # after Windows has freed it.
    check("the freed pointer stays where the user puts it", lambda: screen.stays_at(0, 0), timeout=5)
    check("the pointer is shown again over the overlay", lambda: screen.pointer_drawn_near(0, 0), timeout=2)

    # --- the session's end ---------------------------------------------------
    screen.xdotool("mousemove", 512, 300)
    check("a second capture", screen.clip_is_box, timeout=40)
    screen.wine("wineboot", "--end-session", check=False)
    check("the program ends with the session", lambda: not korvex.running(), timeout=10)
    check("the session's end freed the pointer", screen.clip_is_screen)
    check("the user moves the pointer freely", lambda: screen.moved_to(100, 100), timeout=3)
    check("the program reported nothing", lambda: not korvex.reported())

    # --- Esc: a tap does nothing, a hold ends it -----------------------------
    # High up again: the capture must outlast the tap, the wait after it and
    # the probes, however slowly Wine starts them.
    screen.xdotool("mousemove", 512, 100)
    korvex = Korvex(processes, screen, args.korvex, run_dir, os.path.join(work, "korvex-esc.err"))
    # The first Wine programs of a session start its desktop; a probe started
    # beside korvex.exe then may wait on it for long. Probes start once the
    # overlay shows, as they do after the first start.
    wait_for("the overlay after a new start", lambda: screen.mapped("Korvex overlay"), timeout=30)
    check("a capture after a new start", screen.clip_is_box, timeout=40)
    # Wine learns of a key only from the X events sent to its own windows,
    # which without a window manager go to the window under the pointer;
    # Windows' GetAsyncKeyState sees the keyboard whatever has the focus.
    # With the X focus on the overlay, every Esc event reaches Wine wherever
    # the pointer is.
    screen.xdotool("windowfocus", screen.window_id("Korvex overlay"))
    screen.xdotool("keydown", "Escape")
    time.sleep(TAP_SECONDS)
    screen.xdotool("keyup", "Escape")
    # Past the time a hold would have needed.
    time.sleep(HOLD_SECONDS)
    check("a tap of Esc leaves the program running", korvex.running)
    check("and the capture under way", screen.clip_is_box)
    screen.xdotool("keydown", "Escape")
    check("Esc held ends the program", lambda: not korvex.running(), timeout=15)
    screen.xdotool("keyup", "Escape")
    status = korvex.proc.wait(30)
    check("with exit status 0", lambda: status == 0)
    check("Esc freed the pointer", screen.clip_is_screen)
    check("the user moves the pointer freely after Esc", lambda: screen.moved_to(100, 100), timeout=3)

    # --- what Explorer shows, and what a Windows user downloads --------------
    resources = screen.wine(args.resource_probe, args.korvex).strip()
    check("korvex.exe carries its version and a six-image icon",
          lambda: resources == f"version {args.version} icon 6")
    folder = f"korvex-{args.version}-win64"
    with zipfile.ZipFile(args.zip) as z:
        listing = sorted(n for n in z.namelist() if not n.endswith("/"))
        z.extractall(os.path.join(work, "unzipped"))
    check("the zip holds the exe, a README and the licence in one folder",
          lambda: listing == [f"{folder}/LICENSE.txt", f"{folder}/README.txt", f"{folder}/korvex.exe"])
    check("the zip's exe is the one built",
          lambda: filecmp.cmp(os.path.join(work, "unzipped", folder, "korvex.exe"), args.korvex, shallow=False))

    # --- without a display ---------------------------------------------------
    end_wine(screen.env)
    no_display = {k: v for k, v in screen.env.items() if k != "DISPLAY"}
    errors = os.path.join(work, "nodisplay.err")
    korvex = Korvex(processes, screen, args.korvex, run_dir, errors, env=no_display)
    status = korvex.proc.wait(60)
    check("without a display the program exits with status 1", lambda: status == 1)
    check("and says why", lambda: any(line.startswith("korvex: cannot create the title card window")
                                      for line in korvex.reported()))


def main():
    parser = argparse.ArgumentParser()
    for option in ("--korvex", "--zip", "--pointer-probe", "--resource-probe", "--version"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    for name in ("korvex", "zip", "pointer_probe", "resource_probe"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    if not os.environ.get("WINEPREFIX"):
        sys.exit("WINEPREFIX must name a booted Wine prefix for this run alone")

    check = Checks()
    processes = Processes()
    with tempfile.TemporaryDirectory(prefix="korvex-wine-") as work:
        try:
            run(args, work, processes, check)
        except (Failure, subprocess.SubprocessError) as failure:
            check.failed += 1
            print(f"FAILED: {failure}")
        finally:
            processes.end_all()
            subprocess.run([WINESERVER, "-k"], timeout=30)
    print(f"end-to-end: {check.passed} passed, {check.failed} failed")
    return 1 if check.failed else 0


if __name__ == "__main__":
    sys.exit(main())
