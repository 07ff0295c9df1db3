#!/usr/bin/env bash
# Installs a korvex .deb with apt on a bare Debian system of its release, as a
# user would, and runs what it installed there: korvex --version, and the
# title card on an Xvfb of the host's. Needs root.
#   install_test.sh RELEASE DEB SYSTEMS_DIR     e.g. trixie, bookworm
set -euo pipefail
release=$1
deb=$(realpath "$2")
systems=$3
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
version=$(dpkg-deb -f "$deb" Version)

bare="$systems/$release-bare"
"$scripts/make-debian-system" "$release" "$bare"
system="$systems/$release-install"
rm -rf "$system"
cp -a "$bare" "$system"
work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work" "$system"
}
trap cleanup EXIT
cp "$deb" "$work/"

# The card draws on the host's X server, reached through its socket.
mkfifo "$work/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 30 display <"$work/display" || { echo "FAILED: Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }

"$scripts/in-debian-system" "$system" --bind "$work:/packages" --bind /tmp/.X11-unix:/tmp/.X11-unix sh -c '
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >/packages/apt.log 2>&1 &&
  apt-get install -y -q --no-install-recommends /packages/*.deb >>/packages/apt.log 2>&1 ||
    { tail -20 /packages/apt.log >&2; exit 1; }
  /usr/games/korvex --version >/packages/version
  sleep 8 | DISPLAY=:'"$display"' /usr/libexec/korvex/korvex-card 100 100 1 >/packages/card 2>&1
' &
inside=$!

# While the card is up, its window is on the screen, named korvex.
shown=""
while kill -0 "$inside" 2>/dev/null; do
  if xwininfo -display ":$display" -root -tree 2>/dev/null | grep -q '("korvex" '; then
    shown=yes
    break
  fi
  sleep 0.5
done
status=0
wait "$inside" || status=$?

failures=()
[ "$status" -eq 0 ] || failures+=("the install or the card ended with $status")
[ "$(cat "$work/version" 2>/dev/null)" = "korvex $version" ] ||
  failures+=("korvex --version said: $(cat "$work/version" 2>/dev/null)")
[ -n "$shown" ] || failures+=("no korvex window showed on the X server")
[ "$(cat "$work/card" 2>/dev/null)" = "time up" ] || failures+=("the card said: $(cat "$work/card" 2>/dev/null)")
if [ ${#failures[@]} -ne 0 ]; then
  printf 'FAILED (%s): %s\n' "$release" "${failures[@]}" >&2
  exit 1
fi
echo "installed on a bare $release: passed"
