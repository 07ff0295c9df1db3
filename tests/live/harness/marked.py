"""A test desktop's processes carry a mark in their environment, so that the
ones started on their behalf (D-Bus services, Xwayland) are found and ended
by their ids too."""

import glob
import os
import signal

MARK = "KORVEX_TEST_DESKTOP"


def marked(env, home):
    return dict(env, **{MARK: home})


def marked_processes(home):
    marker = f"{MARK}={home}".encode()
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/environ", "rb") as f:
                if marker in f.read().split(b"\0"):
                    found.append(int(pid))
        except OSError:  # gone already
            continue
    return found


def end_marked(home):
    pids = marked_processes(home)
    for pid in pids:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    # A compositor or X server killed outright leaves its display's lock file
    # and socket behind, and display numbers run out: those that name one of
    # these processes go too.
    for lock in glob.glob("/tmp/.X*-lock"):
        try:
            with open(lock) as f:
                owner = int(f.read().strip())
        except (OSError, ValueError):
            continue
        if owner in pids:
            number = lock[len("/tmp/.X"):-len("-lock")]
            for path in (lock, f"/tmp/.X11-unix/X{number}"):
                try:
                    os.remove(path)
                except FileNotFoundError:
                    pass
