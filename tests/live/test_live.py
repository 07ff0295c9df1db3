"""korvex on a real X server, checked the way a user would see and feel it.

Usage: pytest test_live.py --korvex PATH --xprobe PATH
"""

import os
import re
import signal
import shutil
import stat
import subprocess
import time

import pytest

from harness.desktop import (CARD_TITLE_RED_PIXELS, HEARD_PEAK, LAUNCHER_RED_PIXELS, SILENT_PEAK, Failure, Korvex,
                             ProbeWindow, Pulse, SessionBus, check, check_descent, check_held, run_in_terminal,
                             wait_between, wait_capture, wait_for, wait_freed, wait_overlay, write_explosion)

TOOLS = ("Xvfb", "xdotool")

W, H = 640, 480
RED, BLUE, BLACK = "ff0000", "0000ff", "000000"
# Core event masks: the overlay stops the clicks on its figures, and asks
# for no moves or crossings of the pointer and no exposes, which would only
# wake korvex.
BUTTON_PRESS, UNWANTED = 0x4, 0x10 | 0x20 | 0x40 | 0x2000 | 0x8000
# A quick press of Esc, and a while past the two-second hold that ends
# korvex, with a second to spare for its ticks to see the key.
TAP_SECONDS = 0.3
PAST_A_HOLD_SECONDS = 3
# A setting Qt does not know, which every Qt 6 writes a note about.
QT_NOTE = {"QT_SCALE_FACTOR_ROUNDING_POLICY": "Unknown"}


def test_startup(args, session):
    """The card, centred, for about four seconds; then the overlay: on top,
    shaped, click-through, never focused, raised over windows mapped later."""
    s = session
    desktop = s.desktop()
    below = ProbeWindow(s.processes, desktop, 0, 0, W, H)
    # Bullets fly from the bottom-left corner and never hit the pointer
    # there: it leaves only for a click.
    park = (0, H - 1)
    desktop.move_to(*park)
    # Qt has a note to make on a setting it does not know, which is not
    # the player's concern.
    korvex = Korvex(s.processes, args.korvex, desktop, s.dir, QT_NOTE)

    card, card_after, card_by = wait_between("the title card", desktop.card)
    check((card["x"], card["y"]) == ((W - 352) // 2, (H - 144) // 2), f"card not centred: {card}")
    check(desktop.topmost()["id"] == card["id"], "card not on top")
    wait_for("the card's text", lambda: desktop.count(RED, card["x"], card["y"], 352, 49) > CARD_TITLE_RED_PIXELS)
    check(desktop.count(BLACK, card["x"], card["y"] + 80, 352, 8) == 352 * 8, "card background not black")

    # The overlay comes only after the card.
    _, overlay_after, overlay_by = wait_between("the overlay", desktop.overlay, since=card_after, timeout=30)
    # Only what the looks prove: the card surely showed too briefly, or
    # surely too long.
    shortest, longest = overlay_after - card_by, overlay_by - card_after
    check(longest > 3.5 and shortest < 10, f"overlay after {shortest:.1f} to {longest:.1f} s, not about four")
    overlay = wait_overlay(desktop, korvex)
    # The overlay shows before the card's own program is told to go, and
    # that program ends in its own time.
    wait_for("the card gone once the overlay shows", lambda: desktop.card() is None)
    check((overlay["x"], overlay["y"]) == (0, 0) and overlay["override"], f"overlay: {overlay}")
    check(desktop.topmost()["id"] == overlay["id"], "overlay not on top")
    events = desktop.event_masks(overlay)
    check(events & BUTTON_PRESS and not events & UNWANTED, f"overlay's event masks: {events:#x}")

    origin, mound, empty = (0, 0), (5, H - 5), (320, 100)
    check(desktop.inside_shape(overlay, origin, empty) == [True, False], "shape: (0,0) in, empty space out")
    wait_for("the launcher painted", lambda: desktop.count(RED, 0, H - 20, 20, 20) > LAUNCHER_RED_PIXELS)

    desktop.xdotool("windowfocus", below.id)
    desktop.click(empty, park)
    wait_for("the click through the overlay", lambda: empty in below.clicks(), timeout=5)

    later = ProbeWindow(s.processes, desktop, 0, H - 100, 200, 100)
    wait_for("the overlay raised again", lambda: desktop.topmost()["id"] == overlay["id"], timeout=5)
    wait_for("the launcher over the later window",
             lambda: desktop.count(RED, 0, H - 20, 20, 20) > LAUNCHER_RED_PIXELS)

    desktop.xdotool("windowfocus", below.id)
    desktop.click(mound, park)
    # The server delivers clicks in order: once a second click through has
    # arrived, the one on the launcher has been dealt with.
    desktop.click(empty, park)
    wait_for("the second click through", lambda: below.clicks().count(empty) == 2, timeout=5)
    check(mound not in below.clicks() + later.clicks(), "a click on the launcher went through it")
    check(desktop.focus() == below.id, "the overlay took the focus")
    check(korvex.end() == -signal.SIGTERM, "korvex did not end by SIGTERM")
    check(korvex.output() == "", f"korvex said more than its own words: {korvex.output()!r}")


# Longer than Xvfb keeps its cursor off the framebuffer to draw under it,
# shorter than a tick.
LIFTED_CURSOR_MS = 20


def test_capture(args, session):
    """A pointer held still is hit by the first bullet, dragged down 5 pixels
    a tick, held in its box, freed below the bottom edge; watched every
    millisecond, its cursor never vanishes while idle and is never drawn
    during the capture. The explosion is heard."""
    s = session
    desktop = s.desktop()
    desktop.probe("root-cursor")
    pulse = Pulse(s.processes, s.dir)
    write_explosion(os.path.join(s.dir, "Explode.wav"))
    still = (200, 60)  # high up: a long descent leaves time for every check
    desktop.move_to(*still)
    # Watched from before korvex starts: on a busy machine a watch started
    # later can miss the whole descent.
    watch = desktop.watch(s.processes)
    korvex = Korvex(s.processes, args.korvex, desktop, s.dir, {"PULSE_SERVER": pulse.env["PULSE_SERVER"]})
    wait_overlay(desktop, korvex)
    # The overlay's set-up hides the pointer until the first tick.
    wait_for("the cursor drawn once the overlay runs", desktop.cursor_drawn)
    idle = len(watch.seen())

    captured = watch.wait("a capture", lambda sample: sample[2] > still[1], start=idle)
    check_descent(watch.stretch(captured, 600), still[0], H - 1)

    check_held(desktop, [(40, 0), (-40, 0), (0, -40), (30, -30), (-30, -30)])
    released = watch.wait("the cursor shown again", lambda sample: sample[3], start=captured, timeout=60)
    samples = watch.stop()
    # Xvfb lifts its cursor off the framebuffer for a moment while it draws
    # under it; a cursor korvex hides stays hidden for a tick at least.
    vanished = [(at, until) for (at, _, _, drawn), (until, *_) in zip(samples[idle:captured], samples[idle + 1:])
                if not drawn and until - at >= LIFTED_CURSOR_MS]
    check(not vanished, f"the idle cursor vanished (from, until ms): {vanished}")
    during = samples[captured:released]
    check(not any(drawn for *_, drawn in during), f"the cursor was drawn during the capture: {during}")
    check(samples[released][2] == H - 1, f"shown again before the bottom edge: {samples[released]}")

    wait_freed(desktop)
    check(pulse.loudest() > HEARD_PEAK, "no explosion heard")
    check(korvex.end() == -signal.SIGTERM, "korvex did not end by SIGTERM")


def captured_run(args, s, name, signum):
    desktop = s.desktop(name)
    desktop.probe("root-cursor")
    # High enough that the capture lasts seconds, even on a slow machine.
    still = (150, 200)
    desktop.move_to(*still)
    korvex = Korvex(s.processes, args.korvex, desktop, s.subdir(name))
    wait_overlay(desktop, korvex)
    check_held(desktop, [(40, 0)], captured_below=still[1])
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


@pytest.mark.parametrize("signum", [signal.SIGTERM, signal.SIGKILL], ids=lambda signum: signum.name)
def test_card_goes_with_korvex(args, session, signum):
    """The card, shown by a program of its own, goes with korvex when korvex
    ends before the overlay comes, by its own signal or killed."""
    s = session
    desktop = s.desktop()
    korvex = Korvex(s.processes, args.korvex, desktop, s.dir)
    wait_for("the title card", desktop.card)
    ended = korvex.end(signum)
    check(ended == -signum, f"korvex ended with {ended}, not by {signum.name}")
    # Well before its time would be up.
    wait_for("the card gone", lambda: desktop.card() is None, timeout=2)
    check(desktop.overlay() is None, f"an overlay after {signum.name} during the card")


def test_card_missing(args, session):
    """Without the card's program korvex says so, and the overlay still comes
    after the card's time."""
    s = session
    desktop = s.desktop("alone")
    alone = os.path.join(s.subdir("alone"), "korvex")
    shutil.copy(args.korvex, alone)
    started = time.monotonic()
    # Qt's notes are shown when asked for, under korvex's prefix.
    korvex = Korvex(s.processes, alone, desktop, s.dir, dict(QT_NOTE, KORVEX_QT_MESSAGES="1"))
    wait_overlay(desktop, korvex)
    check(time.monotonic() - started > 3.5, "the overlay came before the card's time was up")
    lines = korvex.output().splitlines()
    check("korvex: the title card cannot be shown: korvex-card is missing" in lines
          and any(line.startswith("korvex: ") and "rounding policy: Unknown" in line for line in lines),
          f"korvex said: {lines!r}")
    check(korvex.end() == -signal.SIGTERM, "korvex did not end by SIGTERM")


@pytest.mark.parametrize("signum", [signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGKILL],
                         ids=lambda signum: signum.name)
def test_signals(args, session, signum):
    """SIGINT, SIGTERM and SIGHUP during a capture end korvex with the
    pointer freed and shown; after SIGKILL the server frees and shows it."""
    captured_run(args, session, signum.name, signum)


def monitors_run(args, s, name, case):
    primary, still = case
    desktop = s.desktop(name, size=(2 * W, H))
    left, right = ("left", 0, 0, W, H), ("right", W, 0, W, H)
    desktop.set_monitors([left, right] if primary == "left" else [right, left])
    desktop.probe("root-cursor")
    desktop.move_to(*still)
    korvex = Korvex(s.processes, args.korvex, desktop, s.subdir(name))
    overlay = wait_overlay(desktop, korvex)
    check((overlay["x"], overlay["y"]) == desktop.screen[:2], f"overlay not on the primary monitor: {overlay}")
    wait_capture(desktop, still, timeout=60)
    x, y = desktop.pointer()
    check(x == still[0], f"the capture moved the pointer from x {still[0]} to {x}")
    check_held(desktop, [(40, 0), (-40, 0), (0, -40)])
    check(korvex.end() == -signal.SIGTERM, "korvex did not end by SIGTERM")


@pytest.mark.parametrize("primary, still", [("right", (W + 160, 100)), ("left", (W + 60, 100))],
                         ids=["primary on the right, pointer on it", "primary on the left, pointer on the right"])
def test_monitors(args, session, primary, still):
    """Two monitors side by side: the scene's screen is the primary one, also
    when it does not start at the desktop's origin, and a pointer captured on
    either monitor is dragged in its own column and held in its box."""
    monitors_run(args, session, primary, (primary, still))


def riff(chunks):
    return b"RIFF" + (len(chunks) + 4).to_bytes(4, "little") + b"WAVE" + chunks


def write_content(data):
    return lambda path, sound, data_at: open(path, "wb").write(data(sound, data_at))


def write_overlong(path, sound, data_at):
    with open(path, "wb") as f:
        f.write(sound[:data_at + 4] + (64 << 20).to_bytes(4, "little") + sound[data_at + 8:])
        f.truncate(data_at + 8 + (64 << 20))


def write_unreadable(path, sound, data_at):
    write_content(lambda sound, _: sound)(path, sound, data_at)
    os.chmod(path, 0)


# A root process reads any file: run it without the capabilities that let it.
UNREADABLE_WRAPPER = ("setpriv", "--inh-caps=-dac_override,-dac_read_search",
                      "--bounding-set=-dac_override,-dac_read_search") if os.geteuid() == 0 else ()

# Each kind of bad "Explode.wav": how it is written, given a loud sound and
# where that sound's data chunk starts, and what korvex runs under. Every
# one holds the loud sound wherever it could be read, so a leak would be
# heard.
BAD_SOUNDS = {
    "directory": (lambda path, *_: os.mkdir(path), ()),
    "fifo": (lambda path, *_: os.mkfifo(path), ()),
    "device": (lambda path, *_: os.symlink("/dev/zero", path), ()),
    "unreadable": (write_unreadable, UNREADABLE_WRAPPER),
    "empty": (write_content(lambda sound, _: b""), ()),
    "truncated": (write_content(lambda sound, data_at: sound[:data_at + 2000]), ()),
    "overlong": (write_overlong, ()),
    "not_a_wav": (write_content(lambda sound, _: b"ID3\x03" + sound[4:]), ()),
}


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


@pytest.mark.parametrize("name", BAD_SOUNDS)
def test_bad_sound(args, session, name):
    """Explode.wav that is no playable sound: no sound, the capture runs its
    course, korvex ends cleanly."""
    s = session
    pulse = Pulse(s.processes, s.dir)
    good = os.path.join(s.dir, "good.wav")
    write_explosion(good)
    with open(good, "rb") as f:
        sound = f.read()
    write, wrapper = BAD_SOUNDS[name]
    write(os.path.join(s.subdir(name), "Explode.wav"), sound, sound.find(b"data"))
    bad_sound_run(args, s, name, wrapper, pulse)
    check(pulse.loudest() < SILENT_PEAK, "the bad Explode.wav was heard")


def test_repaired_sound(args, session):
    """Explode.wav that is no playable sound, made right while korvex runs,
    is heard from then on."""
    s = session
    pulse = Pulse(s.processes, s.dir)
    cwd = s.subdir("repaired")
    os.mkfifo(os.path.join(cwd, "Explode.wav"))
    desktop = s.desktop("repaired-x")
    still = (150, H - 100)
    desktop.move_to(*still)
    korvex = Korvex(s.processes, args.korvex, desktop, cwd, {"PULSE_SERVER": pulse.env["PULSE_SERVER"]})
    wait_overlay(desktop, korvex)
    wait_capture(desktop, still)
    wait_freed(desktop)
    check(pulse.loudest() < SILENT_PEAK, "the FIFO was heard")
    os.remove(os.path.join(cwd, "Explode.wav"))
    write_explosion(os.path.join(cwd, "Explode.wav"))
    desktop.move_to(*still)
    wait_capture(desktop, still, timeout=60)
    wait_for("the repaired sound", lambda: pulse.loudest() > HEARD_PEAK, timeout=5)
    check(korvex.end() == -signal.SIGTERM, "korvex did not end by SIGTERM")


@pytest.mark.parametrize("env", [{}, {"DISPLAY": ":4999"}, {"WAYLAND_DISPLAY": "wayland-0", "XDG_RUNTIME_DIR": "/tmp"}],
                         ids=["DISPLAY not set", "no server there", "Wayland without XWayland"])
def test_no_display(args, env):
    """Without an X display: one clear line on standard error and status 1."""
    base = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM")}
    run = subprocess.run([args.korvex], env={**base, **env}, capture_output=True, text=True, timeout=30)
    lines = run.stderr.splitlines()
    check(run.returncode == 1 and len(lines) == 1 and lines[0].startswith("korvex: "),
          f"status {run.returncode}, stderr {run.stderr!r}")


@pytest.mark.parametrize("env", [{"WAYLAND_DISPLAY": "wayland-0"}, {"XDG_SESSION_TYPE": "wayland"}],
                         ids=["WAYLAND_DISPLAY", "XDG_SESSION_TYPE"])
def test_wayland_session_from_a_terminal(args, session, env):
    """In a Wayland session korvex refuses with one line, even where an X
    display is there too."""
    desktop = session.desktop()
    status, said = run_in_terminal([args.korvex], {**desktop.env, **env})
    check(status == 1 and said.count("\n") == 1 and said.startswith("korvex: ") and "Wayland session" in said,
          f"status {status}, said {said!r}")
    check(desktop.windows() == [], "korvex showed a window from a terminal")


def test_wayland_session_from_a_menu(args, session):
    """Started from a menu in a Wayland session, korvex also shows its words
    in a dialog until that is closed."""
    s = session
    desktop = s.desktop()
    korvex = Korvex(s.processes, args.korvex, desktop, s.dir, {"WAYLAND_DISPLAY": "wayland-0"})
    dialog = wait_for("the dialog", desktop.dialog)
    lines = korvex.output().splitlines()
    check(len(lines) == 1 and "Wayland session" in lines[0], f"standard error: {lines}")
    desktop.close(dialog)
    check(korvex.proc.wait(10) == 1, "korvex did not end with status 1 when the dialog closed")
    desktop.wait_korvex_gone()


def kill_server(desktop, overlay):
    desktop.xvfb.proc.kill()
    desktop.xvfb.proc.wait()


def kill_client(desktop, overlay):
    """xkill: the server closes korvex's connection and lives on."""
    subprocess.run(["xkill", "-id", overlay["id"]], env=desktop.env, check=True, capture_output=True, timeout=20)


def lost_display_run(args, s, name, lose):
    desktop = s.desktop(name)
    korvex = Korvex(s.processes, args.korvex, desktop, s.subdir(name))
    lose(desktop, wait_overlay(desktop, korvex))
    try:
        status = korvex.proc.wait(15)
    except subprocess.TimeoutExpired:
        raise Failure("korvex still runs 15 s after losing its display")
    said = korvex.output()
    check(status == 1, f"ended with {status}: {said!r}")
    lines = said.splitlines()
    check(lines and all(line.startswith("korvex: ") for line in lines), f"unprefixed output: {said!r}")
    check("connection to the X display" in said, f"the loss is not named: {said!r}")
    check(not re.search(r"\bdie", said, re.IGNORECASE), f"a guess that the server died: {said!r}")


def nohup_run(args, s, name):
    desktop = s.desktop(name)
    korvex = Korvex(s.processes, args.korvex, desktop, s.subdir(name), wrapper=("nohup",))
    # The card shows once korvex watches its signals, seconds before the
    # overlay: a hangup that ended korvex would end it before the overlay.
    wait_for("the title card", desktop.card)
    korvex.proc.send_signal(signal.SIGHUP)
    wait_overlay(desktop, korvex)
    status = korvex.end(signal.SIGTERM)
    check(status == -signal.SIGTERM, f"ended with {status}, not by SIGTERM")


def corner_run(args, s, name, tcp):
    """The launcher's corner as korvex paints it on a display reached over a
    local socket or over TCP: (red, blue) pixel counts."""
    desktop = s.desktop(name, tcp=tcp)
    # Aimed straight up, the barrel fires nothing across the corner.
    desktop.move_to(0, H - 1)
    display = {"DISPLAY": "127.0.0.1" + desktop.xvfb.display} if tcp else None
    korvex = Korvex(s.processes, args.korvex, desktop, s.subdir(name), display)
    wait_overlay(desktop, korvex)
    corner = (0, H - 24, 24, 24)
    wait_for(f"{name}: the mound painted", lambda: desktop.count(RED, *corner) > 50)
    counts = (desktop.count(RED, *corner), desktop.count(BLUE, *corner))
    check(korvex.end() == -signal.SIGTERM, f"{name}: korvex did not end by SIGTERM")
    return counts


def test_displays(args, session):
    """The overlay's pixels are the same whether they reach the server
    through shared memory (a local display) or inside the requests (over
    TCP). A display whose pixels are not 8 bits a colour is refused with one
    line."""
    s = session
    local = corner_run(args, s, "local", False)
    remote = corner_run(args, s, "tcp", True)
    check(local == remote and local[1] > 0, f"corner red and blue: local {local}, over TCP {remote}")

    desktop = s.desktop("16 bits", depth=16)
    status, said = run_in_terminal([args.korvex], desktop.env)
    check(status == 1 and said.count("\n") == 1 and said.startswith("korvex: ") and "depth 16" in said,
          f"16-bit display: status {status}, said {said!r}")
    check(desktop.windows() == [], "korvex showed a window on a 16-bit display")


@pytest.mark.parametrize("lose", [kill_server, kill_client], ids=["X server killed", "xkill on the overlay"])
def test_lost_display(args, session, lose):
    """The X connection lost under a running korvex, to a dead server or to
    xkill: status 1, one plain "korvex: " line and no guess at the cause."""
    lost_display_run(args, session, "x", lose)


def test_nohup(args, session):
    """A hangup ignored by whoever started korvex stays ignored."""
    nohup_run(args, session, "x")


def test_escape(args, session):
    """A tap of Esc does nothing; Esc held about two seconds in the middle
    of a capture ends korvex with status 0, the pointer freed and shown."""
    s = session
    desktop = s.desktop()
    desktop.probe("root-cursor")
    still = (150, 200)
    desktop.move_to(*still)
    korvex = Korvex(s.processes, args.korvex, desktop, s.dir)
    wait_overlay(desktop, korvex)

    tapped = time.monotonic()
    desktop.xdotool("keydown", "Escape")
    time.sleep(TAP_SECONDS)
    desktop.xdotool("keyup", "Escape")
    check_held(desktop, [(40, 0)], captured_below=still[1])
    # Past the time a hold would have needed, whatever the capture took:
    # nothing to wait for, as the check is that nothing happens.
    time.sleep(max(0.0, tapped + PAST_A_HOLD_SECONDS - time.monotonic()))
    check(korvex.proc.poll() is None, "a tap of Esc ended korvex: " + korvex.output())

    pressed = time.monotonic()
    desktop.xdotool("keydown", "Escape")
    try:
        status = korvex.proc.wait(15)
    except subprocess.TimeoutExpired:
        raise Failure("korvex still runs after Esc was held for 15 s")
    finally:
        desktop.xdotool("keyup", "Escape")
    held = time.monotonic() - pressed
    check(status == 0, f"ended with {status}: " + korvex.output())
    check(held >= 2, f"korvex ended after Esc was held only {held:.2f} s")

    # The server lets go of korvex's barriers once it has seen it go.
    wait_freed(desktop, timeout=5)
    wait_for("the pointer shown", desktop.cursor_drawn, timeout=5)


def notifications(bus):
    """The texts of each Notify call the bus's monitor has seen so far."""
    return [call for call in bus.messages() if call.startswith("method call ") and "member=Notify" in call]


def test_notice(args, session):
    """Started outside a terminal with a session bus, korvex asks the
    notification service once to say how to stop it, and starts even though
    no service answers; on a terminal it asks nothing."""
    s = session
    desktop = s.desktop()
    bus = SessionBus(s.processes, s.dir, "type='method_call',interface='org.freedesktop.Notifications'")
    env = dict(desktop.env, DBUS_SESSION_BUS_ADDRESS=bus.address,
               PULSE_SERVER="unix:" + os.path.join(s.dir, "no-sound-server"))

    main_end, terminal = os.openpty()
    on_terminal = s.processes.start([args.korvex], cwd=s.dir, env=env, stdout=terminal, stderr=terminal)
    os.close(terminal)
    wait_for("the card of korvex on a terminal", desktop.card)
    wait_for("its overlay", desktop.overlay, timeout=30)
    check(notifications(bus) == [], "a notification from korvex on a terminal")
    on_terminal.kill()
    on_terminal.wait()
    os.close(main_end)
    wait_for("the overlay gone", lambda: desktop.overlay() is None)

    korvex = Korvex(s.processes, args.korvex, desktop, s.dir, {"DBUS_SESSION_BUS_ADDRESS": bus.address})
    wait_for("the card of korvex started from a menu", desktop.card)
    notices = wait_for("a notification", lambda: notifications(bus))
    wait_overlay(desktop, korvex)
    check(len(notifications(bus)) == 1, f"notifications: {notifications(bus)}")
    check('string "Korvex is running"' in notices[0] and "hold Esc down for two seconds" in notices[0],
          f"the notification: {notices[0]}")
    check(korvex.end() == -signal.SIGTERM, "korvex did not end by SIGTERM")
