"""The golden runs: long korvex-sim runs whose traces and frames are kept,
so that any change to what the scene does shows as a difference.

Between them every actor, both capture paths (bullet and missile), missile
collisions, a pointer above the screen and in its leftmost column, screen
changes, a desktop larger than the screen, and the sound occur.
"""

import hashlib
import os
import shutil
import subprocess
import tempfile


class Walk:
    """A deterministic wandering pointer: steps, rests, jumps, and visits to
    the edges, from a generator of its own so the script never changes."""

    def __init__(self, seed):
        self.state = seed

    def below(self, n):
        self.state = (self.state * 1103515245 + 12345) % (1 << 31)
        return (self.state >> 8) % n

    def script(self, ticks, width, height, screens=()):
        lines = []
        x, y = width // 2, height // 2
        rest = 0
        changes = dict(screens)
        for tick in range(1, ticks + 1):
            if tick in changes:
                width, height = changes[tick]
                lines.append(f"{tick} screen {width} {height}")
            if rest > 0:
                rest -= 1
                continue
            pick = self.below(100)
            if pick < 60:
                x += self.below(41) - 20
                y += self.below(41) - 20
            elif pick < 75:
                rest = self.below(120)
            elif pick < 85:
                x, y = self.below(width + 200) - 100, self.below(height + 200) - 100
            elif pick < 90:
                x = 0
            elif pick < 95:
                y = -self.below(30) - 1
            else:
                x, y = width - 1, height - 1
            lines.append(f"{tick} {x} {y}")
        return "\n".join(lines) + "\n"


# name: (korvex-sim arguments, pointer script or None, sound file present)
def runs():
    return {
        "rest": (["--ticks", "3000"], None, False),
        "wander": (["--ticks", "20000"], Walk(1).script(20000, 1024, 768), True),
        "wander-desktop": (
            ["--ticks", "20000", "--screen", "800x600", "--desktop", "-300,-200,1600,1100"],
            Walk(2).script(20000, 800, 600, {5000: (1280, 1024), 12000: (640, 480)}),
            True,
        ),
        "small-screen": (["--ticks", "4000", "--screen", "200x150"], Walk(3).script(4000, 200, 150), False),
    }


FRAMES_RUN = (["--ticks", "300", "--screen", "320x240"], Walk(4).script(300, 320, 240), True)


def run_sim(korvex_sim, arguments, script, sound, outputs):
    """Runs korvex-sim in a scratch directory; returns that directory, which
    the caller removes."""
    work = tempfile.mkdtemp(prefix="korvex-golden-")
    command = [korvex_sim] + arguments + outputs
    if script is not None:
        with open(os.path.join(work, "pointer.txt"), "w") as f:
            f.write(script)
        command += ["--pointer", "pointer.txt"]
    if sound:
        with open(os.path.join(work, "Explode.wav"), "wb") as f:
            f.write(b"RIFF")
    subprocess.run(command, cwd=work, check=True)
    return work


def trace_of(korvex_sim, name):
    arguments, script, sound = runs()[name]
    work = run_sim(korvex_sim, arguments, script, sound, ["--trace", "trace.jsonl"])
    try:
        with open(os.path.join(work, "trace.jsonl"), "rb") as f:
            return f.read()
    finally:
        shutil.rmtree(work)


def frame_digests(korvex_sim):
    """One line per PNG frame: its name and SHA-256."""
    arguments, script, sound = FRAMES_RUN
    work = run_sim(korvex_sim, arguments, script, sound, ["--frames", "frames"])
    try:
        frames = os.path.join(work, "frames")
        lines = []
        for name in sorted(os.listdir(frames)):
            with open(os.path.join(frames, name), "rb") as f:
                lines.append(f"{name} {hashlib.sha256(f.read()).hexdigest()}\n")
        return "".join(lines).encode()
    finally:
        shutil.rmtree(work)
