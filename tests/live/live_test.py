"""korvex on a real X server, checked the way a user would see and feel it.

Usage: live_test.py GROUP --korvex PATH --xprobe PATH
"""

import argparse
import concurrent.futures
import os
import shutil
import signal
import stat
import subprocess
import sys
import time

from desktop import (Failure, Korvex, ProbeWindow, Pulse, Session, check, held_in_box, run_in_terminal,
                     wait_capture, wait_for, wait_freed, wait_overlay, write_explosion)

W, H = 640, 480
RED, BLACK = "ff0000", "000000"


def test_startup(args):
    """The card, centred, for about four seconds; then the overlay: on top,
    shaped, click-through, never focused, raised over windows mapped later."""
    with Session(args.xprobe) as s:
        desktop = s.desktop()
        below = ProbeWindow(s.processes, desktop, 0, 0, W, H)
        desktop.move_to(600, 40)
        korvex = Korvex(s.processes, args.korvex, desktop, s.dir)

        card = wait_for("the title card", desktop.card)
        shown_at = time.monotonic()
        check((card["x"], card["y"]) == ((W - 352) // 2, (H - 144) // 2), f"card not centred: {card}")
        check(desktop.topmost()["id"] == card["id"], "card not on top")
        wait_for("the card's text", lambda: desktop.count(RED, card["x"], card["y"], 352, 49) > 100)
        check(desktop.count(BLACK, card["x"], card["y"] + 80, 352, 8) == 352 * 8, "card background not black")

        overlay = wait_overlay(desktop, korvex)
        waited = time.monotonic() - shown_at
        check(3.5 < waited < 10, f"overlay after {waited:.1f} s, not about four")
        check(desktop.card() is None, "the card still shows beside the overlay")
        check((overlay["x"], overlay["y"]) == (0, 0) and overlay["override"], f"overlay: {overlay}")
        check(desktop.topmost()["id"] == overlay["id"], "overlay not on top")

        origin, mound, empty = (0, 0), (5, H - 5), (320, 100)
        check(desktop.inside_shape(overlay, origin, empty) == [True, False], "shape: (0,0) in, empty space out")
        wait_for("the launcher painted", lambda: desktop.count(RED, 0, H - 20, 20, 20) > 50)

        desktop.xdotool("windowfocus", below.id)
        desktop.move_to(*empty)
        desktop.xdotool("click", 1)
        wait_for("the click through the overlay", lambda: empty in below.clicks(), timeout=5)

        later = ProbeWindow(s.processes, desktop, 0, H - 100, 200, 100)
        wait_for("the overlay raised again", lambda: desktop.topmost()["id"] == overlay["id"], timeout=5)
        wait_for("the launcher over the later window", lambda: desktop.count(RED, 0, H - 20, 20, 20) > 50)

        desktop.xdotool("windowfocus", below.id)
        desktop.move_to(*mound)
        desktop.xdotool("click", 1)
        time.sleep(0.3)
        check(mound not in below.clicks() + later.clicks(), "a click on the launcher went through it")
        check(desktop.focus() == below.id, "the overlay took the focus")
        check(korvex.end() == -signal.SIGTERM, "korvex did not end by SIGTERM")


def test_capture(args):
    """A pointer held still is hit by the first bullet, dragged down 5 pixels
    a tick, held in its box, hidden, freed below the bottom edge and shown;
    the explosion is heard."""
    with Session(args.xprobe) as s:
        desktop = s.desktop()
        desktop.probe("root-cursor")
        pulse = Pulse(s.processes, s.dir)
        write_explosion(os.path.join(s.dir, "Explode.wav"))
        still = (200, 60)  # high up: a long descent leaves time for every check
        desktop.move_to(*still)
        korvex = Korvex(s.processes, args.korvex, desktop, s.dir, {"PULSE_SERVER": pulse.env["PULSE_SERVER"]})
        wait_overlay(desktop, korvex)
        check(desktop.cursor_drawn() > 0, "no cursor drawn before the capture")

        wait_capture(desktop, still)
        track = desktop.track(600)
        check(all(x == still[0] for x, _ in track), f"captured pointer left its column: {track}")
        # The bottom row holds the pointer once the point sinks below the screen.
        heights = [y for _, y in track if y < H - 1]
        steps = [b - a for a, b in zip(heights, heights[1:])]
        # Every tick moves it 5 pixels; a busy machine may hide a tick or two.
        check(len(steps) >= 4 and all(step > 0 and step % 5 == 0 for step in steps)
              and steps.count(5) >= 0.75 * len(steps), f"descent: {heights}")

        check(desktop.cursor_drawn() == 0, "the pointer is drawn during the capture")
        for dx, dy in [(40, 0), (-40, 0), (0, -40), (30, -30), (-30, -30)]:
            check(held_in_box(desktop, dx, dy), f"a move by ({dx}, {dy}) escaped the box")

        wait_for("the pointer at the bottom edge", lambda: desktop.pointer()[1] == H - 1)
        wait_freed(desktop)
        check(desktop.cursor_drawn() > 0, "the pointer stays hidden after the capture")
        check(pulse.loudest() > 5000, "no explosion heard")
        check(korvex.end() == -signal.SIGTERM, "korvex did not end by SIGTERM")


def captured_run(args, s, name, signum):
    desktop = s.desktop(name)
    desktop.probe("root-cursor")
    # High enough that the capture lasts seconds, even on a slow machine.
    still = (150, 200)
    desktop.move_to(*still)
    korvex = Korvex(s.processes, args.korvex, desktop, s.subdir(name))
    wait_overlay(desktop, korvex)
    wait_capture(desktop, still)
    check(desktop.cursor_drawn() == 0, f"{name}: pointer drawn during the capture")
    check(held_in_box(desktop, 40, 0), f"{name}: pointer not held during the capture")
    status = korvex.end(signum)
    check(status == -signum, f"{name}: ended with {status}")
    # The server lets go of a client's hides and barriers once it has seen
    # the client go.
    def moves_freely():
        x, y = desktop.pointer()
        desktop.move_by(60, -60)
        return desktop.pointer() == (x + 60, y - 60)
    wait_for(f"{name}: the pointer freed", moves_freely, timeout=5)
    wait_for(f"{name}: the pointer shown", desktop.cursor_drawn, timeout=5)


def test_signals(args):
    """SIGINT, SIGTERM and SIGHUP during a capture end korvex with the
    pointer freed and shown; after SIGKILL the server frees and shows it."""
    with Session(args.xprobe) as s:
        run_table(args, s, {sig.name: sig for sig in
                            (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGKILL)})


def run_table(args, s, cases, body=captured_run):
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        futures = {name: pool.submit(body, args, s, name, case) for name, case in cases.items()}
        failures = []
        for name, future in futures.items():
            try:
                future.result()
            except Failure as failure:
                failures.append(f"{name}: {failure}")
        check(not failures, "\n".join(failures))


def riff(chunks):
    return b"RIFF" + (len(chunks) + 4).to_bytes(4, "little") + b"WAVE" + chunks


def bad_explosions(s):
    """Each kind of bad "Explode.wav", set up in its own directory. Every one
    holds a loud sound wherever it could be read, so a leak would be heard."""
    good = os.path.join(s.dir, "good.wav")
    write_explosion(good)
    with open(good, "rb") as f:
        sound = f.read()
    data_at = sound.find(b"data")

    def make(name, writer):
        path = os.path.join(s.subdir(name), "Explode.wav")
        writer(path)
        return name

    def content(data):
        return lambda path: open(path, "wb").write(data)

    def overlong(path):
        with open(path, "wb") as f:
            f.write(sound[:data_at + 4] + (64 << 20).to_bytes(4, "little") + sound[data_at + 8:])
            f.truncate(data_at + 8 + (64 << 20))

    def unreadable(path):
        content(sound)(path)
        os.chmod(path, 0)

    cases = {
        make("directory", os.mkdir): (),
        make("fifo", os.mkfifo): (),
        make("device", lambda path: os.symlink("/dev/zero", path)): (),
        make("unreadable", unreadable): UNREADABLE_WRAPPER,
        make("empty", content(b"")): (),
        make("truncated", content(sound[:data_at + 2000])): (),
        make("overlong", overlong): (),
        make("not_a_wav", content(b"ID3\x03" + sound[4:])): (),
    }
    return cases


# A root process reads any file: run it without the capabilities that let it.
UNREADABLE_WRAPPER = ("setpriv", "--inh-caps=-dac_override,-dac_read_search",
                      "--bounding-set=-dac_override,-dac_read_search") if os.geteuid() == 0 else ()


def fifo_has_reader(path):
    try:
        os.close(os.open(path, os.O_WRONLY | os.O_NONBLOCK))
        return True
    except OSError:
        return False


def bad_sound_run(args, s, name, wrapper, pulse):
    cwd = s.subdir(name)
    sound = os.path.join(cwd, "Explode.wav")
    if wrapper:
        cat = subprocess.run([*wrapper, "cat", sound], capture_output=True)
        check(cat.returncode != 0, "the unreadable file can be read")
    desktop = s.desktop(name + "-x")
    still = (150, H - 100)
    desktop.move_to(*still)
    korvex = Korvex(s.processes, args.korvex, desktop, cwd, {"PULSE_SERVER": pulse.env["PULSE_SERVER"]}, wrapper)
    wait_overlay(desktop, korvex)
    wait_capture(desktop, still)
    wait_freed(desktop)
    if stat.S_ISFIFO(os.lstat(sound).st_mode):
        check(not fifo_has_reader(sound), "the FIFO was opened")
    status = korvex.end()
    check(status == -signal.SIGTERM, f"ended with {status}")


def test_bad_sound(args):
    """Explode.wav that is no playable sound: no sound, the capture runs its
    course, korvex ends cleanly. A file put right later is heard."""
    with Session(args.xprobe) as s:
        pulse = Pulse(s.processes, s.dir)
        cases = bad_explosions(s)
        run_table(args, s, cases, lambda a, s_, name, wrapper: bad_sound_run(a, s_, name, wrapper, pulse))
        silent_until = pulse.now()
        check(pulse.loudest() < 300, "a bad Explode.wav was heard")

        # The same directory, the file now made right while korvex runs.
        cwd = s.subdir("repaired")
        os.mkfifo(os.path.join(cwd, "Explode.wav"))
        desktop = s.desktop("repaired-x")
        still = (150, H - 100)
        desktop.move_to(*still)
        korvex = Korvex(s.processes, args.korvex, desktop, cwd, {"PULSE_SERVER": pulse.env["PULSE_SERVER"]})
        wait_overlay(desktop, korvex)
        wait_capture(desktop, still)
        wait_freed(desktop)
        os.remove(os.path.join(cwd, "Explode.wav"))
        write_explosion(os.path.join(cwd, "Explode.wav"))
        desktop.move_to(*still)
        wait_capture(desktop, still, timeout=60)
        wait_for("the repaired sound", lambda: pulse.loudest(silent_until) > 5000, timeout=5)
        check(korvex.end() == -signal.SIGTERM, "korvex did not end by SIGTERM")


def test_no_display(args):
    """Without an X display: one clear line on standard error and status 1.
    In a Wayland session it refuses the same way, and started from a menu it
    also shows the words in a dialog until that is closed."""
    base = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM")}
    cases = {
        "DISPLAY not set": {},
        "no server there": {"DISPLAY": ":4999"},
        "Wayland without XWayland": {"WAYLAND_DISPLAY": "wayland-0", "XDG_RUNTIME_DIR": "/tmp"},
    }
    failures = []
    for name, env in cases.items():
        run = subprocess.run([args.korvex], env={**base, **env}, capture_output=True, text=True, timeout=30)
        lines = run.stderr.splitlines()
        if run.returncode != 1 or len(lines) != 1 or not lines[0].startswith("korvex: "):
            failures.append(f"{name}: status {run.returncode}, stderr {run.stderr!r}")
    check(not failures, "\n".join(failures))

    with Session(args.xprobe) as s:
        desktop = s.desktop()
        sessions = {"WAYLAND_DISPLAY": {"WAYLAND_DISPLAY": "wayland-0"},
                    "XDG_SESSION_TYPE": {"XDG_SESSION_TYPE": "wayland"}}
        for name, env in sessions.items():
            status, said = run_in_terminal([args.korvex], {**desktop.env, **env})
            check(status == 1 and said.count("\n") == 1 and said.startswith("korvex: ")
                  and "Wayland session" in said, f"{name}: status {status}, said {said!r}")
            check(desktop.windows() == [], f"{name}: korvex showed a window from a terminal")

        korvex = Korvex(s.processes, args.korvex, desktop, s.dir, {"WAYLAND_DISPLAY": "wayland-0"})
        dialog = wait_for("the dialog", desktop.dialog)
        lines = korvex.output().splitlines()
        check(len(lines) == 1 and "Wayland session" in lines[0], f"standard error: {lines}")
        desktop.close(dialog)
        check(korvex.proc.wait(10) == 1, "korvex did not end with status 1 when the dialog closed")
        check(not any(w["program"] == "korvex" for w in desktop.windows()), "korvex left a window")


GROUPS = {name[len("test_"):]: f for name, f in globals().items() if name.startswith("test_")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("group", choices=sorted(GROUPS))
    parser.add_argument("--korvex", required=True)
    parser.add_argument("--xprobe", required=True)
    args = parser.parse_args()
    args.korvex, args.xprobe = os.path.abspath(args.korvex), os.path.abspath(args.xprobe)
    for tool in ("Xvfb", "xdotool"):
        check(shutil.which(tool), f"{tool} is missing: run scripts/install-deps")
    try:
        GROUPS[args.group](args)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    print(f"{args.group}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
