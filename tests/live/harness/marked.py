"""A test desktop's processes carry a mark in their environment, so that the
ones started on their behalf (D-Bus services, Xwayland) are found and ended
by their ids too."""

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
    for pid in marked_processes(home):
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
