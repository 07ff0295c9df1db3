"""korvex's command line: --help and --version answer and exit 0, anything
else gets one line on standard error and status 2. No display is set, so
each answer must come before the display is looked at.

Usage: command_line_test.py --korvex PATH --version VERSION
"""

import argparse
import os
import subprocess
import sys


def cases(version):
    """Arguments, then the exit status, standard output (a text it must be,
    or texts it must hold) and how many lines standard error must have."""
    return {
        "help": (["--help"], 0, ["Usage: korvex", "hold Esc down for two seconds", "Explode.wav"], 0),
        "version": (["--version"], 0, f"korvex {version}\n", 0),
        "unknown long option": (["--fullscreen"], 2, "", 1),
        "unknown short option": (["-h"], 2, "", 1),
        "option with a value": (["--version=2"], 2, "", 1),
        "a plain argument": (["Explode.wav"], 2, "", 1),
        "an empty argument": ([""], 2, "", 1),
        "help with more": (["--help", "--version"], 2, "", 1),
        "a newline in the argument": (["--a\nb"], 2, "", 1),
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--korvex", required=True)
    parser.add_argument("--version", required=True)
    args = parser.parse_args()
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    failures = []
    for name, (arguments, status, out, err_lines) in cases(args.version).items():
        run = subprocess.run([args.korvex, *arguments], env=env, capture_output=True, text=True, timeout=30)
        err = run.stderr.splitlines()
        wrong = []
        if run.returncode != status:
            wrong.append(f"status {run.returncode}, not {status}")
        if isinstance(out, str):
            if run.stdout != out:
                wrong.append(f"standard output {run.stdout!r}")
        else:
            wrong += [f"no {text!r} in standard output" for text in out if text not in run.stdout]
        if len(err) != err_lines or any(not line.startswith("korvex: ") for line in err):
            wrong.append(f"standard error {run.stderr!r}")
        if wrong:
            failures.append(f"{name}: " + "; ".join(wrong))
    for failure in failures:
        print("FAILED:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
