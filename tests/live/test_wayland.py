"""korvex on Wayland compositors (mutter, sway, KWin), headless, through their Xwayland: it refuses
within seconds, in one line naming the compositor, with status 1, shows the
words in a dialog when started from a menu, and leaves Xwayland running. In
a GNOME session the line says how to enable korvex's GNOME Shell extension.
A korvex built for KDE Plasma's Wayland session refuses on KWin only where
it cannot reach KWin itself, and says so.

Usage: pytest test_wayland.py --korvex PATH --xprobe PATH
"""

import glob
import os
import shutil
import socket
import subprocess
import tempfile

import pytest

from harness.desktop import Desktop, Failure, Korvex, Xwayland, check, run_in_terminal, share_x11_sockets, wait_for
from harness.marked import end_marked, marked, marked_processes

TOOLS = ("mutter", "sway", "kwin_wayland", "Xwayland", "xhost", "dbus-run-session", "setpriv")

# sway refuses to run as root: it runs as nobody.
NOBODY = 65534


def xwayland_of(home):
    """The Xwayland a compositor started, and the display it serves."""
    for pid in marked_processes(home):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                argv = f.read().decode().split("\0")
        except OSError:
            continue
        if os.path.basename(argv[0]) == "Xwayland":
            display = next((a for a in argv[1:] if a.startswith(":")), None)
            if display:
                return pid, display
    return None


def base_env(home):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "XAUTHORITY")}
    return marked(dict(env, HOME=home, XDG_RUNTIME_DIR=home), home)


def mutter(s, home):
    log = open(os.path.join(home, "log"), "w")
    s.processes.start(["dbus-run-session", "--", "mutter", "--headless", "--wayland", "--virtual-monitor", "1024x768",
                       "--wayland-display=wayland-korvex"], env=base_env(home), stdout=log, stderr=log)
    pid, display = wait_for("mutter's Xwayland", lambda: xwayland_of(home), timeout=60)
    auth = wait_for("mutter's Xwayland key", lambda: glob.glob(os.path.join(home, ".mutter-Xwaylandauth.*")))[0]
    session = {"XDG_CURRENT_DESKTOP": "GNOME", "WAYLAND_DISPLAY": "wayland-korvex"}
    return pid, Xwayland(display, (1024, 768), auth), session


def sway(s, home):
    config = os.path.join(home, "config")
    ready = os.path.join(home, "display")
    # Once Xwayland runs, it lets root's clients in and says where it is.
    with open(config, "w") as f:
        f.write("xwayland enable\n"
                f"exec sh -c 'xhost +si:localuser:root && echo \"$DISPLAY\" > {ready}.new && mv {ready}.new {ready}'\n")
    user = ()
    if os.geteuid() == 0:
        for path in (home, config):
            os.chown(path, NOBODY, NOBODY)
        user = ("setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups")
    env = dict(base_env(home), WLR_BACKENDS="headless", WLR_RENDERER="pixman", WLR_LIBINPUT_NO_DEVICES="1")
    log_path = os.path.join(s.subdir("sway-log"), "log")
    log = open(log_path, "w")
    s.processes.start([*user, "sway", "-c", config], env=env, stdout=log, stderr=log)
    try:
        wait_for("sway's Xwayland", lambda: os.path.exists(ready), timeout=60)
    except Failure as failure:
        # Seen once on a loaded machine: what sway said of it.
        with open(log_path, errors="replace") as f:
            raise Failure(f"{failure}; sway's log ends: {f.read()[-2000:]}") from failure
    with open(ready) as f:
        display = f.read().strip()
    pid, _ = wait_for("sway's Xwayland process", lambda: xwayland_of(home))
    wayland = next(name for name in os.listdir(home) if name.startswith("wayland-") and not name.endswith(".lock"))
    session = {"XDG_CURRENT_DESKTOP": "sway", "WAYLAND_DISPLAY": wayland}
    return pid, Xwayland(display, (1280, 720)), session


# KWin's session: the program's environment, written where the test reads it.
KWIN_SESSION = """#!/bin/sh
printf '%s\\n%s\\n' "$DISPLAY" "$XAUTHORITY" > {ready}.new && mv {ready}.new {ready}
exec sleep infinity
"""


def kwin(s, home):
    # kwin_wayland carries a file capability, which a container may refuse
    # at exec; a copy has none. Its Qt platform plugin loads only into a
    # program of that name.
    binary = os.path.join(home, "bin", "kwin_wayland")
    os.makedirs(os.path.dirname(binary))
    shutil.copy(shutil.which("kwin_wayland"), binary)
    ready = os.path.join(home, "display")
    session_program = os.path.join(home, "session")
    with open(session_program, "w") as f:
        f.write(KWIN_SESSION.format(ready=ready))
    os.chmod(session_program, 0o755)
    log = open(os.path.join(home, "log"), "w")
    s.processes.start(["dbus-run-session", "--", binary, "--virtual", "--xwayland", "--width", "1024", "--height",
                       "768", "--socket", "wayland-korvex", "--exit-with-session", session_program],
                      env=base_env(home), stdout=log, stderr=log)
    wait_for("kwin's session", lambda: os.path.exists(ready), timeout=60)
    with open(ready) as f:
        display, auth = (f.read().split("\n") + [""])[:2]
    # KWin 6 starts Xwayland only when a client first knocks.
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as knock:
        knock.connect(f"/tmp/.X11-unix/X{display.lstrip(':')}")
    pid, _ = wait_for("kwin's Xwayland process", lambda: xwayland_of(home))
    session = {"XDG_CURRENT_DESKTOP": "KDE", "WAYLAND_DISPLAY": "wayland-korvex"}
    return pid, Xwayland(display, (1024, 768), auth or None), session


COMPOSITORS = {"mutter": mutter, "sway": sway, "kwin": kwin}


def running(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def managed(desktop):
    """Whether the display answers with its window manager on it."""
    try:
        return desktop.owner("WM_S0") != 0
    except subprocess.CalledProcessError:
        return False


def refusal_ok(name, text, gnome):
    """One line naming the compositor; in a GNOME session (and only there) it
    says how to enable the extension and that it loads at the next login."""
    lines = text.splitlines()
    if len(lines) != 1:
        return False
    line = lines[0]
    hint = "gnome-extensions enable korvex@korvex.example" in line and "next login" in line
    return (line.startswith("korvex: ") and "Wayland session" in line and name in line and "X11 session" in line
            and hint == gnome)


def reaching_ok(name, text):
    """One line naming the compositor and saying where to start korvex from."""
    lines = text.splitlines()
    return (len(lines) == 1 and lines[0].startswith("korvex: ") and name in lines[0]
            and "WAYLAND_DISPLAY" in lines[0] and "its menu" in lines[0])


def compositor_run(args, s, name, start):
    # A home of its own outside the test's directory, which only root may enter.
    home = tempfile.mkdtemp(prefix=f"korvex-{name}-")
    try:
        xwayland, server, session = start(s, home)
        desktop = Desktop(server, args.xprobe)
        if server.auth:
            desktop.env["XAUTHORITY"] = server.auth
        wait_for(f"{name}: Xwayland answering", lambda: managed(desktop), timeout=30)

        # From a terminal, with only the X display known: Xwayland gives it away.
        status, said = run_in_terminal([args.korvex], desktop.env, timeout=10)
        # A korvex that runs on KWin needs to reach it: it says how.
        kwin_runs = name == "kwin" and args.kwin_side
        ok = reaching_ok(name, said) if kwin_runs else refusal_ok(name, said, False)
        check(status == 1 and ok, f"{name}, terminal: status {status}, said {said!r}")
        check(not any(w["program"] == "korvex" for w in desktop.windows()), f"{name}: a window from a terminal")
        if kwin_runs:
            # From the session's menu it runs: test_kwin.py follows it there.
            return

        # From a menu, in the session's own environment: the same words in a dialog.
        cwd = s.subdir(name + "-korvex")
        env = dict(session, XDG_SESSION_TYPE="wayland", XDG_RUNTIME_DIR=home)
        korvex = Korvex(s.processes, args.korvex, desktop, cwd, env)
        dialog = wait_for(f"{name}: the dialog", desktop.dialog, timeout=10)
        gnome = "GNOME" in session["XDG_CURRENT_DESKTOP"]
        check(refusal_ok(name, korvex.output(), gnome), f"{name}, menu: said {korvex.output()!r}")
        desktop.close(dialog)
        status = korvex.proc.wait(10)
        check(status == 1, f"{name}: closing the dialog ended korvex with {status}: {korvex.output()!r}")
        desktop.wait_korvex_gone(f"{name}: korvex")

        check(running(xwayland) and managed(desktop), f"{name}: Xwayland did not outlive korvex")
    finally:
        end_marked(home)
        shutil.rmtree(home, ignore_errors=True)


@pytest.mark.parametrize("name", COMPOSITORS)
def test_compositor(args, session, name):
    share_x11_sockets()
    compositor_run(args, session, name, COMPOSITORS[name])
