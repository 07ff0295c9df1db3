"""A real X desktop for the live tests: Xvfb, a PulseAudio server with a null
sink that is recorded, korvex itself, and the probes that look at them."""

import array
import os
import pty
import re
import select
import signal
import stat
import subprocess
import tempfile
import threading
import time
import wave

CARD_SIZE = (352, 144)

# Red pixels that show a figure painted. The card's title, in its top 49
# rows, paints about 780 and the launcher's mound about 270 of the 20 x 20
# pixels in the bottom-left corner: the checks ask whether each is painted,
# not how, and leave room for the fonts and the figures to change.
CARD_TITLE_RED_PIXELS = 100
LAUNCHER_RED_PIXELS = 50

# Peaks of the recording, in 16-bit samples. write_explosion's burst peaks
# near 20,000, so a quarter of that is heard whatever the resampling does to
# it; the null sink records zeros while nothing plays, and a bad file played
# as sound would go far over 1% of full scale.
HEARD_PEAK = 5000
SILENT_PEAK = 300

# How long the processes a test started may take to end when asked, before
# they are killed: an X server needs a moment to remove its socket.
END_SECONDS = 5


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, probe, timeout=15.0, interval=0.02):
    """Polls until probe() returns something true, and returns it."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


def wait_between(what, probe, since=None, timeout=15.0, interval=0.02):
    """Polls as wait_for does; returns the value and two moments between
    which the probe's answer turned true: the start of the last look that
    found nothing (or since, a moment known to come before the change, if
    the first look finds it), and the end of the look that found it.
    However late a busy machine runs a look, the change lies between."""
    before = time.monotonic() if since is None else since
    deadline = time.monotonic() + timeout
    while True:
        started = time.monotonic()
        value = probe()
        if value:
            return value, before, time.monotonic()
        before = started
        if started > deadline:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


class Processes:
    """Starts processes and ends exactly those, by their ids."""

    def __init__(self):
        self.started = []

    def start(self, args, **kwargs):
        proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, **kwargs)
        self.started.append(proc)
        return proc

    def end_all(self):
        # Asked to end first: an X server killed outright leaves its socket
        # and lock file behind, and display numbers run out.
        running = [proc for proc in reversed(self.started) if proc.poll() is None]
        for proc in running:
            proc.terminate()
        deadline = time.monotonic() + END_SECONDS
        for proc in running:
            try:
                proc.wait(timeout=max(0.0, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()


def read_display(read_end, server):
    """The display an X server started with -displayfd says it took."""
    number = b""
    deadline = time.monotonic() + 20
    while not number.endswith(b"\n"):
        ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
        check(ready, f"{server} did not start")
        chunk = os.read(read_end, 16)
        check(chunk, f"{server} exited at start")
        number += chunk
    os.close(read_end)
    return ":" + number.decode().strip()


class Xvfb:
    """An X server of the test's own, on a display number it picks itself.
    With framebuffer_file, the screen, the pointer's image included, is kept
    in a file a test can look at (see framebuffer)."""

    def __init__(self, processes, workdir, size=(640, 480), framebuffer_file=True, depth=24, tcp=False):
        self.size = size
        self.fbdir = os.path.join(workdir, "fb")
        os.makedirs(self.fbdir if framebuffer_file else workdir, exist_ok=True)
        read_end, write_end = os.pipe()
        self.log = open(os.path.join(workdir, "xvfb.log"), "w")
        # -noreset: the server must not reset whenever its last client leaves.
        self.proc = processes.start(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{size[0]}x{size[1]}x{depth}",
             "-noreset", *(["-listen", "tcp"] if tcp else ["-nolisten", "tcp"]),
             *(["-fbdir", self.fbdir] if framebuffer_file else [])],
            pass_fds=(write_end,), stdout=self.log, stderr=self.log)
        os.close(write_end)
        self.display = read_display(read_end, "Xvfb")

    @property
    def framebuffer(self):
        return os.path.join(self.fbdir, "Xvfb_screen0")


class Xwayland:
    """A compositor's Xwayland, as the probes of Desktop see a display."""

    def __init__(self, display, size, auth=None):
        self.display = display
        self.size = size
        self.auth = auth


X11_SOCKETS = "/tmp/.X11-unix"


def share_x11_sockets():
    # Compositors put Xwayland's socket there and insist on the mode every X
    # server shares it with; an X server started by root may have left it
    # without the write bit for others.
    os.makedirs(X11_SOCKETS, exist_ok=True)
    if os.geteuid() == 0 and stat.S_IMODE(os.stat(X11_SOCKETS).st_mode) != 0o1777:
        os.chmod(X11_SOCKETS, 0o1777)


class Desktop:
    """The probes of one display: xprobe (the tests' X client) and xdotool."""

    def __init__(self, xvfb, xprobe):
        self.xvfb = xvfb
        self.xprobe = xprobe
        self.env = dict(os.environ, DISPLAY=xvfb.display)
        # The tests run on X11 whatever session they were started from.
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("XDG_SESSION_TYPE", None)
        # The primary monitor: x, y, width, height.
        self.screen = (0, 0, *xvfb.size)

    def set_monitors(self, monitors):
        """Splits the X screen into monitors, each (name, x, y, w, h); the
        first one is the primary."""
        for i, (name, x, y, w, h) in enumerate(monitors):
            subprocess.run(["xrandr", "--setmonitor", ("*" if i == 0 else "") + name, f"{w}/{w}x{h}/{h}+{x}+{y}",
                            "none"], env=self.env, check=True, timeout=20)
        self.screen = monitors[0][1:]

    @property
    def size(self):
        return self.xvfb.size

    def probe(self, *args):
        out = subprocess.run([self.xprobe, *map(str, args)], env=self.env, check=True,
                             capture_output=True, text=True, timeout=20)
        return out.stdout

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True, timeout=20,
                       stdout=subprocess.DEVNULL)

    def windows(self):
        """Top-level windows, bottom of the stack first."""
        found = []
        for line in self.probe("tree").splitlines():
            wid, x, y, w, h, mapped, override, *program = line.split(" ")
            found.append(dict(id=wid, x=int(x), y=int(y), w=int(w), h=int(h), mapped=mapped == "1",
                              override=override == "1", program=" ".join(program)))
        return found

    def shown(self, size):
        """korvex's window of that size, when it is mapped."""
        return next((w for w in self.windows()
                     if w["mapped"] and w["program"] == "korvex" and (w["w"], w["h"]) == size), None)

    def card(self):
        return self.shown(CARD_SIZE)

    def overlay(self):
        return self.shown(self.screen[2:])

    def topmost(self):
        """The top window that shows; window managers keep mapped windows of
        their own off the screen."""
        shown = [w for w in self.windows() if w["mapped"] and w["x"] < self.size[0] and w["y"] < self.size[1]
                 and w["x"] + w["w"] > 0 and w["y"] + w["h"] > 0]
        return shown[-1] if shown else None

    def event_masks(self, window):
        """The core events all clients together select on the window."""
        return int(self.probe("events", window["id"]), 16)

    def inside_shape(self, window, *points):
        flat = [c for p in points for c in p]
        return [bit == "1" for bit in self.probe("shape", window["id"], *flat).split()]

    def inside_input_shape(self, window, *points):
        flat = [c for p in points for c in p]
        return [bit == "1" for bit in self.probe("input-shape", window["id"], *flat).split()]

    def korvex_takes_clicks(self, overlay, *points):
        """Whether korvex takes a click at each point: where the overlay's
        input shape says, or under a compositor on an X server, where that
        of the input-only window below it says."""
        clicks = next((w for w in self.windows() if w["mapped"] and w["program"] == "korvex-clicks"), overlay)
        return self.inside_input_shape(clicks, *points)

    def wait_korvex_gone(self, name="korvex"):
        """Waits until no window of korvex's is left. The server takes them
        away once it has read korvex's last requests, not by the time its
        process has ended."""
        wait_for(f"{name}: its windows gone",
                 lambda: not any(w["program"].startswith("korvex") for w in self.windows()))

    def dialog(self):
        """korvex's window when it shows neither the card nor the overlay."""
        return next((w for w in self.windows() if w["mapped"] and w["program"] == "korvex"
                     and (w["w"], w["h"]) not in (CARD_SIZE, self.size)), None)

    def close(self, window):
        self.probe("close", window["id"])

    def owner(self, selection):
        """The window owning a selection (WM_S0: a window manager), or 0."""
        return int(self.probe("owner", selection), 16)

    def count(self, colour, x, y, w, h):
        return int(self.probe("count", colour, x, y, w, h))

    def colours(self, x, y, w, h):
        """How many pixels of each colour (RRGGBB) the screen shows in the box."""
        pairs = (line.split() for line in self.probe("colours", x, y, w, h).splitlines())
        return {colour: int(count) for colour, count in pairs}

    def pointer(self):
        x, y = self.probe("pointer").split()
        return int(x), int(y)

    def focus(self):
        return self.probe("focus").strip()

    def cursor_drawn(self):
        """Pixels of a drawn cursor around the pointer (0: hidden)."""
        return int(self.probe("cursor", self.xvfb.framebuffer))

    def watch(self, processes):
        return PointerWatch(processes, self)

    def move_to(self, x, y):
        self.xdotool("mousemove", x, y)

    def click(self, at, rest):
        """A click at a point from where the pointer rests: it goes there,
        clicks and comes back in one quick xdotool run, once it is free (a
        homing missile may have caught it where it rests)."""
        wait_freed(self)
        self.xdotool("mousemove", *at, "click", 1, "mousemove", *rest)

    def nudge(self, moves, below=None):
        """Relative moves of the mouse, each (dx, dy), made one right after
        the other, from the moment the pointer is below the height below if
        given: for each, the pointer and whether its cursor was drawn just
        before and just after, as (x0, y0, drawn0, x, y, drawn)."""
        said = self.probe("nudge", self.xvfb.framebuffer, -1 if below is None else below,
                          *(d for move in moves for d in move))
        return [tuple(map(int, line.split())) for line in said.splitlines()]

    def move_by(self, dx, dy):
        """A move of the user's own mouse: relative, as barriers see it."""
        self.xdotool("mousemove_relative", "--", dx, dy)


class Samples:
    """Samples that a thread of the watch adds as they come: seen() is the
    list so far, and wait() waits for one that meets a condition."""

    def __init__(self, timeout):
        self._samples = []
        self._lock = threading.Lock()
        self._timeout = timeout

    def _add(self, sample):
        with self._lock:
            self._samples.append(sample)

    def seen(self):
        with self._lock:
            return list(self._samples)

    def wait(self, what, condition, start=0, timeout=None):
        """Waits for a sample from index start on that meets the condition;
        returns its index."""
        def found():
            return next((i + 1 for i, sample in enumerate(self.seen()) if i >= start and condition(sample)), None)
        return wait_for(what, found, timeout=timeout or self._timeout, interval=0.01) - 1


class PointerWatch(Samples):
    """The pointer and whether its cursor is drawn, sampled every millisecond
    from the moment it is started: each change is a sample (ms, x, y, drawn)."""

    def __init__(self, processes, desktop):
        super().__init__(timeout=30)
        self.proc = processes.start([desktop.xprobe, "watch", desktop.xvfb.framebuffer],
                                    env=desktop.env, stdout=subprocess.PIPE, text=True)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        # Its first sample shows it runs: what moves from now on is seen.
        self.wait("the pointer watch's first sample", lambda sample: True)

    def _read(self):
        for line in self.proc.stdout:
            ms, x, y, pixels = map(int, line.split())
            self._add((ms, x, y, pixels > 0))

    def seen(self):
        check(self.proc.poll() is None, "the pointer watch stopped")
        return super().seen()

    def stretch(self, start, ms):
        """The positions the pointer takes over ms milliseconds from the
        sample at index start on, waited for."""
        self.wait("a sample", lambda sample: True, start=start)
        first_ms = self.seen()[start][0]
        self.wait(f"{ms} ms of samples", lambda sample: sample[0] > first_ms + ms, start=start)
        return [(x, y) for at, x, y, _ in self.seen()[start:] if at <= first_ms + ms]

    def stop(self):
        self.proc.kill()
        self.proc.wait()
        self.reader.join()
        return self._samples


class PaintWatch(Samples):
    """What is drawn on a window, frame by frame from the moment it is
    started: a sample (ms, changed) a frame, with how many of the pixels
    drawn differ from what the window held before."""

    def __init__(self, processes, desktop, window):
        super().__init__(timeout=30)
        self.proc = processes.start([desktop.xprobe, "paints", window["id"]], env=desktop.env,
                                    stdout=subprocess.PIPE, text=True)
        check(self.proc.stdout.readline() == "ready\n", "the paint watch did not start")
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.proc.stdout:
            self._add(tuple(map(int, line.split())))

    def seen(self):
        check(self.proc.poll() is None, "the paint watch stopped")
        return super().seen()

    def stop(self):
        self.proc.kill()
        self.proc.wait()
        self.reader.join()


# How long korvex's scene must stand still to show that nothing is sent
# meanwhile; within as long, a few frames may change nothing (a bullet born
# under the launcher), but not one a tick.
STILL_MS = 500
IDLE_FRAMES = 5


def check_still_scene_unsent(processes, desktop, overlay, name):
    """Under a compositor, which keeps the overlay's pixels, korvex sends no
    frame that would change nothing: its scene stands still now and then
    for half a second with nothing drawn meanwhile, and frames that change
    nothing come only now and then."""
    paints = PaintWatch(processes, desktop, overlay)

    def idle_frames():
        """Frames that changed nothing, IDLE_FRAMES of them within STILL_MS."""
        idle = [at for at, changed in paints.seen() if not changed]
        return next((idle[i:i + IDLE_FRAMES] for i in range(len(idle) - IDLE_FRAMES + 1)
                     if idle[i + IDLE_FRAMES - 1] - idle[i] < STILL_MS), None)

    def stood_still():
        frames = paints.seen()
        return idle_frames() or any(b[0] - a[0] >= STILL_MS for a, b in zip(frames, frames[1:]))
    try:
        wait_for(f"{name}: the scene standing still", stood_still, timeout=30)
        check(idle_frames() is None, f"{name}: frames that changed nothing, at {idle_frames()} ms")
    finally:
        paints.stop()


# The colours of korvex's figures, the overlay's own (maroon) among them,
# as RRGGBB.
SCENE_COLOURS = {"000000", "800000", "008000", "ff0000", "0000ff", "ffff00"}
# The figures of a capture, with a volley of bullets and missiles, cover
# far less of the screen than this.
MOST_FIGURE_SHARE = 0.05


def check_scene_colours(colours_in, name, box, below="ffffff", frames=4):
    """Where the desktop shows one colour in the box, the screen shows in
    each of a few frames only that colour and the figures' own there: no
    black, grey, shadow or stale pixels around the figures from the way the
    overlay is drawn. colours_in(x, y, w, h) counts the pixels of each
    colour in a box of the screen."""
    for frame in range(frames):
        colours = colours_in(*box)
        strange = {c: n for c, n in colours.items() if c not in SCENE_COLOURS | {below}}
        check(not strange, f"{name}: frame {frame} shows colours of no figure: {strange}")
        covered = sum(n for c, n in colours.items() if c != below)
        check(covered < MOST_FIGURE_SHARE * box[2] * box[3], f"{name}: frame {frame} covers {covered} pixels")
        time.sleep(0.15)


class ProbeWindow:
    """A plain window of the tests that takes the focus and reports clicks."""

    def __init__(self, processes, desktop, x, y, w, h):
        self.proc = processes.start([desktop.xprobe, "window", *map(str, (x, y, w, h))], env=desktop.env,
                                    stdout=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline().split()
        check(line[:1] == ["ready"], "the probe window did not map")
        self.id = line[1]
        os.set_blocking(self.proc.stdout.fileno(), False)
        self.presses = []

    def clicks(self):
        for line in iter(self.proc.stdout.readline, ""):
            # xprobe says "ready" again whenever the window is mapped again.
            kind, *at = line.split()
            if kind == "press":
                self.presses.append((int(at[0]), int(at[1])))
        return self.presses


class Pulse:
    """A PulseAudio server with a null sink whose monitor is recorded."""

    RATE = 44100
    CHANNELS = 2

    def __init__(self, processes, workdir):
        runtime = os.path.join(workdir, "pulse")
        os.makedirs(runtime, exist_ok=True)
        socket = os.path.join(runtime, "native")
        self.env = dict(os.environ, XDG_RUNTIME_DIR=runtime, HOME=runtime, PULSE_SERVER="unix:" + socket)
        log = open(os.path.join(workdir, "pulse.log"), "w")
        processes.start(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
             "--use-pid-file=no", "--system=false", "-L", "module-null-sink sink_name=nul",
             "-L", f"module-native-protocol-unix auth-anonymous=1 socket={socket}",
             "-L", "module-always-sink"],
            env=self.env, stdout=log, stderr=log)
        wait_for("PulseAudio's socket", lambda: os.path.exists(socket), timeout=20)
        self.recording = os.path.join(workdir, "recorded.wav")
        self.recorder = processes.start(
            ["parec", "--latency-msec=10", "-d", "nul.monitor", "--file-format=wav",
             f"--rate={self.RATE}", f"--channels={self.CHANNELS}", "--format=s16le", self.recording],
            env=self.env, stdout=log, stderr=log)
        wait_for("the recording to run", lambda: os.path.exists(self.recording)
                 and os.path.getsize(self.recording) > 4096, timeout=20)
        self.started = time.monotonic()

    def now(self):
        """Seconds of recording so far."""
        return time.monotonic() - self.started

    def loudest(self, start=0.0, end=None):
        """The peak sample between two moments of the recording."""
        with open(self.recording, "rb") as f:
            data = f.read()
        pcm = data[data.find(b"data") + 8:]
        samples = array.array("h")
        samples.frombytes(pcm[:len(pcm) // 2 * 2])
        per_second = self.RATE * self.CHANNELS
        first = int(start * per_second)
        last = len(samples) if end is None else int(end * per_second)
        return max((abs(s) for s in samples[first:last]), default=0)


def write_explosion(path, seconds=0.4):
    """A sound of our own: a loud rasping burst that fades out."""
    rate = 22050
    frames = array.array("h")
    seed = 12345
    for i in range(int(rate * seconds)):
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        fade = 1.0 - i / (rate * seconds)
        frames.append(int(((seed >> 8) % 40000 - 20000) * fade))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames.tobytes())


# The first line of a report of AddressSanitizer, LeakSanitizer or
# UndefinedBehaviorSanitizer, in builds made with them.
SANITIZER_REPORT = re.compile(
    r"^(==\d+==|=+$|-+$|SUMMARY: \w+Sanitizer|Suppressions used:|\S+:\d+:\d+: runtime error:)", re.MULTILINE)


class Korvex:
    """korvex on a display, in a directory of its own."""

    def __init__(self, processes, binary, desktop, cwd, extra_env=None, wrapper=()):
        env = dict(desktop.env)
        env.pop("QT_QPA_PLATFORM", None)
        env.setdefault("PULSE_SERVER", "unix:" + os.path.join(cwd, "no-sound-server"))
        # A value of None takes the variable away.
        for name, value in (extra_env or {}).items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        self.log = os.path.join(cwd, "korvex.log")
        self.proc = processes.start([*wrapper, binary], cwd=cwd, env=env,
                                    stdout=open(self.log, "w"), stderr=subprocess.STDOUT)

    def end(self, sig=signal.SIGTERM, timeout=15):
        self.proc.send_signal(sig)
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"korvex did not end within {timeout} s of signal {sig.name}")

    def output(self):
        """What korvex and its helper programs wrote; a sanitizer's report
        there fails the test as one, not as korvex's words."""
        with open(self.log) as f:
            said = f.read()
        report = SANITIZER_REPORT.search(said)
        if report:
            raise Failure("a sanitizer's report from korvex or its helper programs:\n" + said[report.start():])
        return said


def run_in_terminal(args, env, timeout=20):
    """Runs a program with a terminal for its standard error, as from a shell;
    returns its status and what it wrote there."""
    master, slave = pty.openpty()
    try:
        proc = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=slave)
        os.close(slave)
        slave = None
        try:
            status = proc.wait(timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
            raise Failure(f"{args[0]} still ran after {timeout} s")
        written = b""
        while select.select([master], [], [], 0)[0]:
            try:
                chunk = os.read(master, 4096)
            except OSError:  # the terminal is gone once all is read
                break
            if not chunk:
                break
            written += chunk
        return status, written.decode().replace("\r\n", "\n")
    finally:
        os.close(master)
        if slave is not None:
            os.close(slave)


def overlay_shapes(translucent):
    """Whether (0,0), the launcher's mound and empty space lie in the
    overlay's bounding shape and where korvex takes clicks. A window with
    alpha, for a compositor, is whole; the clicks are taken on the figures
    alike."""
    return {"bounding": [True, True, translucent], "input": [True, True, False]}


def wait_overlay(desktop, korvex):
    """Waits for the overlay and its first tick, which takes clicks on the
    launcher: before it, korvex takes them on the seed square alone, in
    every window model. (A window with alpha is whole from the start, so
    its bounding shape tells nothing of the first tick.)"""
    def up():
        check(korvex.proc.poll() is None, "korvex exited: " + korvex.output())
        return desktop.overlay()
    overlay = wait_for("the overlay", up, timeout=30)
    mound = (5, desktop.screen[3] - 5)
    wait_for("the first frame's clicks on the launcher", lambda: desktop.korvex_takes_clicks(overlay, mound)[0])
    return overlay


def wait_capture(desktop, still_at, timeout=30):
    """Waits until the pointer, held still, is dragged down from where it was."""
    return wait_for("a capture", lambda: desktop.pointer()[1] > still_at[1], timeout=timeout, interval=0.01)


def check_descent(positions, column, bottom):
    """The captured pointer goes straight down its column, 5 pixels a tick,
    until it is held on the bottom row."""
    positions = [p for i, p in enumerate(positions) if i == 0 or p != positions[i - 1]]
    check(all(x == column for x, _ in positions), f"captured pointer left its column: {positions}")
    heights = [y for _, y in positions if y < bottom]
    steps = [b - a for a, b in zip(heights, heights[1:])]
    # Every tick moves it 5 pixels; a busy machine may hide a tick or two.
    check(len(steps) >= 4 and all(step > 0 and step % 5 == 0 for step in steps)
          and steps.count(5) >= 0.75 * len(steps), f"descent: {positions}")


def check_held(desktop, moves, captured_below=None, slack=8):
    """Moves the mouse sideways or up by each (dx, dy) of moves during a
    capture: the pointer must stay in its column and not rise, whatever the
    descent did. The cursor is hidden until the capture lets go, so hidden
    before and after each move shows the capture held throughout. With
    captured_below, the moves come the moment the capture has dragged the
    pointer below that height, however busy the machine."""
    for (dx, dy), (x0, y0, drawn0, x, y, drawn) in zip(moves, desktop.nudge(moves, captured_below)):
        check(not drawn0 and not drawn,
              f"the capture did not last through a move by ({dx}, {dy}): from ({x0}, {y0}) to ({x}, {y}), "
              f"cursor {'drawn' if drawn0 else 'hidden'} before, {'drawn' if drawn else 'hidden'} after")
        check(abs(x - x0) <= slack and y >= y0 - slack,
              f"a move by ({dx}, {dy}) from ({x0}, {y0}) escaped the box to ({x}, {y})")


def wait_freed(desktop, timeout=30):
    """Waits until a move of the mouse upward sticks: the pointer is free."""
    def free():
        x, y = desktop.pointer()
        desktop.move_by(0, -100)
        return desktop.pointer()[1] <= y - 90
    return wait_for("the pointer to be freed", free, timeout=timeout, interval=0.05)


class SessionBus:
    """A D-Bus session bus of the test's own, with a monitor that records the
    messages matching its rules (as dbus-monitor takes them). No service
    owns a name there unless a test makes one."""

    def __init__(self, processes, workdir, *rules):
        self.address = "unix:path=" + os.path.join(workdir, "bus")
        processes.start(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--address", self.address],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("the session bus", lambda: os.path.exists(os.path.join(workdir, "bus")), timeout=20)
        self.log = os.path.join(workdir, "monitor.log")
        processes.start(["dbus-monitor", "--address", self.address, *rules],
                        stdout=open(self.log, "w"), stderr=subprocess.STDOUT)
        wait_for("the monitor", lambda: os.path.getsize(self.log) > 0)

    def messages(self):
        """Each message seen so far, as the monitor wrote it: its header line
        and its arguments."""
        with open(self.log) as f:
            return re.split(r"\n(?=\S)", f.read())


class Session:
    """Everything one test started, ended when the test ends."""

    def __init__(self, xprobe):
        self.xprobe = xprobe
        self.processes = Processes()
        self.endings = []
        self.tmp = tempfile.TemporaryDirectory(prefix="korvex-live-")
        self.dir = self.tmp.name

    def subdir(self, name):
        path = os.path.join(self.dir, name)
        os.makedirs(path, exist_ok=True)
        return path

    def desktop(self, name="x", size=(640, 480), **server):
        xvfb = Xvfb(self.processes, self.subdir(name), size, **server)
        return Desktop(xvfb, self.xprobe)

    def __enter__(self):
        return self

    def at_end(self, ending):
        """Runs ending() when the session ends, before its processes are
        ended: for desktops that end what they started on their own."""
        self.endings.append(ending)

    def __exit__(self, *exc):
        for ending in reversed(self.endings):
            ending()
        self.processes.end_all()
        self.tmp.cleanup()
