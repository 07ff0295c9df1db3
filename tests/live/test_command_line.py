"""korvex's command line: --help and --version answer and exit 0, anything
else gets one line on standard error and status 2. No display is set, so
each answer must come before the display is looked at.

Usage: pytest test_command_line.py --korvex PATH --korvex-version VERSION
"""

import os
import subprocess

import pytest

from harness.desktop import check

# Arguments, then the exit status, standard output (a text it must be, or
# texts it must hold; None for korvex's version line) and how many lines
# standard error must have.
CASES = {
    "help": (["--help"], 0, ["Usage: korvex", "hold Esc down for two seconds", "Explode.wav"], 0),
    "version": (["--version"], 0, None, 0),
    "unknown long option": (["--fullscreen"], 2, "", 1),
    "unknown short option": (["-h"], 2, "", 1),
    "option with a value": (["--version=2"], 2, "", 1),
    "a plain argument": (["Explode.wav"], 2, "", 1),
    "an empty argument": ([""], 2, "", 1),
    "help with more": (["--help", "--version"], 2, "", 1),
    "a newline in the argument": (["--a\nb"], 2, "", 1),
}


@pytest.mark.parametrize("name", CASES)
def test_command_line(args, name):
    arguments, status, out, err_lines = CASES[name]
    if out is None:
        out = f"korvex {args.version}\n"
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    run = subprocess.run([args.korvex, *arguments], env=env, capture_output=True, text=True, timeout=30)
    check(run.returncode == status, f"status {run.returncode}, not {status}")
    if isinstance(out, str):
        check(run.stdout == out, f"standard output {run.stdout!r}")
    else:
        missing = [text for text in out if text not in run.stdout]
        check(not missing, f"no {missing!r} in standard output {run.stdout!r}")
    err = run.stderr.splitlines()
    check(len(err) == err_lines and all(line.startswith("korvex: ") for line in err),
          f"standard error {run.stderr!r}")
