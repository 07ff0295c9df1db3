#!/usr/bin/env bash
# korvex.exe end to end under Wine, in an Xvfb of its own: the title card,
# the shaped overlay, a capture that drags, confines and hides the pointer
# and lets it go, the pointer freed when the session ends, Esc held ending
# it (a tap does not), the exe's icon and version, the zip, and a clear
# failure without a display.
#
# Usage: tests/win32/end_to_end.sh BUILD_DIR   (with korvex.exe, the zip,
# pointer_probe.exe and resource_probe.exe in it; WINEPREFIX names a booted
# prefix of its own).
set -uo pipefail

build=$(realpath "$1")
wine=/usr/lib/wine/wine64
: "${WINEPREFIX:?must name a Wine prefix for this test alone}"
W=1024
H=768

work=$(mktemp -d)
korvex_pid=""
xvfb_pid=""
cleanup() {
  [ -n "$korvex_pid" ] && kill "$korvex_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

passed=0
failed=0
check() {
  local name=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok: $name"
  else
    failed=$((failed + 1))
    echo "FAILED: $name"
  fi
}

# Tries the command after $1 every tenth of a second, for at least $1
# seconds, until it succeeds.
wait_for() {
  local tries=$(($1 * 10))
  shift
  until "$@"; do
    tries=$((tries - 1))
    [ $tries -le 0 ] && return 1
    sleep 0.1
  done
}

# --- what Windows and the X server say ---------------------------------------

# Sets CLIP ("L T R B") and PX, PY from Windows' own view of the pointer.
probe() {
  local line
  line=$(timeout 20 "$wine" "$build/pointer_probe.exe") || return 1
  # The Windows C runtime ends the line with CR LF.
  read -r _ l t r b _ PX PY <<<"${line%$'\r'}"
  CLIP="$l $t $r $b"
}
clip_is_box() { probe && [ "$CLIP" = "$((PX - 4)) $((PY - 4)) $((PX + 4)) $((PY + 4))" ]; }
clip_is_screen() { probe && [ "$CLIP" = "0 0 $W $H" ]; }

# Sets X, Y and WINDOW (the window the pointer is over, as the X server routes
# input by the windows' shapes).
pointer() { eval "$(xdotool getmouselocation --shell)"; }

moved_to() {
  xdotool mousemove "$1" "$2"
  pointer
  [ "$X $Y" = "$1 $2" ]
}

stays_at() {
  moved_to "$1" "$2" || return 1
  sleep 0.3
  pointer
  [ "$X $Y" = "$1 $2" ]
}

window_id() { xwininfo -name "$1" 2>/dev/null | awk '/Window id:/ {print $4}'; }
window_field() { xwininfo -name "$1" 2>/dev/null | awk -F': *' -v f="$2" '$1 ~ f {print $2}'; }
mapped() { [ "$(window_field "$1" 'Map State')" = IsViewable ]; }
geometry_is() { [ "$(xwininfo -name "$1" | awk '/-geometry/ {print $2}')" = "$2" ]; }

screenshot() { import -window root "$work/shot.png"; }
pixel_is() {
  [ "$(convert "$work/shot.png" -format "%[fx:round(255*p{$1,$2}.r)],%[fx:round(255*p{$1,$2}.g)],%[fx:round(255*p{$1,$2}.b)]" info:)" = "$3" ]
}
# How many pixels of the screenshot's box W x H + L + T have the colour.
pixels_of() {
  convert "$work/shot.png" -crop "$1" +repage -fx "$2" -format '%[fx:round(mean*w*h)]' info:
}
red_pixels() { pixels_of "$1" 'r==1 && g==0 && b==0'; }
green_pixels() { pixels_of "$1" 'r==0 && abs(g-128/255)<0.01 && b==0'; }

# Whether the pointer is drawn near (x, y): the framebuffer Xvfb writes holds
# the pointer's image, and the scene paints nothing white.
pointer_drawn_near() {
  local x=$(($1 < 12 ? 0 : $1 - 12)) y=$(($2 < 12 ? 0 : $2 - 12)) white
  white=$(convert "xwd:$work/fb/Xvfb_screen0" -crop "24x24+$x+$y" +repage -fx 'r>0.9 && g>0.9 && b>0.9' \
    -format '%[fx:mean]' info:)
  [ "$white" != 0 ]
}
pointer_hidden_near() {
  local i
  for i in 1 2 3; do
    pointer_drawn_near "$1" "$2" && return 1
    sleep 0.1
  done
  return 0
}
pointer_shown_near() { wait_for 2 pointer_drawn_near "$1" "$2"; }

# --- a wave file for PlaySoundA: a tenth of a second of 8-bit silence ---------

byte() { printf "\\$(printf '%03o' "$1")"; }
le16() { byte $(($1 & 255)); byte $(($1 >> 8 & 255)); }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
write_wave() {
  local n=800
  {
    printf 'RIFF'; le32 $((36 + n)); printf 'WAVEfmt '; le32 16
    le16 1; le16 1; le32 8000; le32 8000; le16 1; le16 8
    printf 'data'; le32 $n; head -c $n /dev/zero | tr '\0' '\200'
  } >"$1"
}

# --- the run on a display ----------------------------------------------------

mkdir -p "$work/fb" "$work/run"
Xvfb -displayfd 3 -screen 0 "${W}x${H}x24" -noreset -nolisten tcp -fbdir "$work/fb" 3>"$work/display" \
  2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for 10 test -s "$work/display" || { echo "FAILED: Xvfb did not start"; exit 1; }
export DISPLAY=":$(cat "$work/display")"

write_wave "$work/run/Explode.wav"
# High up: the descent lasts long enough for every look at the capture.
xdotool mousemove 512 100
(cd "$work/run" && exec timeout 120 "$wine" "$build/korvex.exe") 2>"$work/korvex.err" &
korvex_pid=$!

check "the card shows centred, 352 x 144" wait_for 20 eval 'mapped Korvex && geometry_is Korvex 352x144+336+312'
sleep 0.5
screenshot
check "the card's labels are painted in red" test "$(red_pixels 352x144+336+312)" -gt 300

check "the overlay covers the screen" wait_for 8 eval "mapped 'Korvex overlay' && geometry_is 'Korvex overlay' ${W}x${H}+0+0"
check "the card hides" wait_for 2 eval '! mapped Korvex'
overlay=$(($(window_id 'Korvex overlay')))
sleep 0.3
screenshot
check "the pixel (0, 0) shows the form colour" pixel_is 0 0 128,0,0
check "the launcher's mound shows at the bottom-left" pixel_is 4 $((H - 4)) 255,0,0
check "the desktop shows outside the shape" pixel_is $((W / 2)) $((H / 2)) 0,0,0
pointer
check "input outside the shape goes to the window below" test "$WINDOW" != "$overlay"

check "a bullet captures the pointer: Windows confines it to a box around it" wait_for 20 clip_is_box
check "the pointer was captured where it rested" test "$PX" = 512
check "the captured pointer is hidden" pointer_hidden_near "$PX" "$PY"
xdotool mousemove_relative -- 60 0
pointer
check "a move by the user is held in the box" test "$X" -ge 508 -a "$X" -le 515
xdotool mousemove 100 100
pointer
check "a jump by the user is held in the box" test "$X" -ge 508 -a "$X" -le 515 -a "$Y" -gt 90

# Five looks at the sinking pointer, 200 ms apart, from one probe (each
# look is taken between two ticks), once a tick has undone the user's moves.
sleep 0.2
sinking() {
  local looks first="" previous=0 n=0
  looks=$(timeout 30 "$wine" "$build/pointer_probe.exe" 5 200) || return 1
  while read -r _ l t r b _ x y; do
    [ "$l $t $r $b" = "$((x - 4)) $((y - 4)) $((x + 4)) $((y + 4))" ] && [ $((y % 5)) -eq 0 ] &&
      [ "$y" -ge "$previous" ] || { echo "sinking: $l $t $r $b, $x $y"; return 1; }
    first=${first:-$y}
    previous=$y
    n=$((n + 1))
  done <<<"${looks//$'\r'/}"
  [ $n -eq 5 ] && [ "$previous" -gt "$first" ]
}
check "the pointer sinks in steps of 5 pixels, onto the capture point" sinking
probe
screenshot
check "the parachute's green canopy is seen above it" test "$(green_pixels "90x70+$((PX - 45))+$((PY - 70))")" -gt 100

check "below the bottom edge the pointer is freed" wait_for 15 clip_is_screen
check "it was let go at the bottom edge" test "$PY" = $((H - 1))
# A box below the screen leaves no clip on it, but the capture still drags
# the pointer until it ends; and Wine lets go of the X pointer a moment
# after Windows has freed it.
check "the freed pointer stays where the user puts it" wait_for 5 stays_at 0 0
check "the pointer is shown again over the overlay" pointer_shown_near 0 0

xdotool mousemove 512 300
check "a second capture" wait_for 40 clip_is_box
timeout 20 "$wine" wineboot --end-session
check "the program ends with the session" wait_for 10 eval '! kill -0 $korvex_pid 2>/dev/null'
check "the session's end freed the pointer" clip_is_screen
check "the user moves the pointer freely" wait_for 3 moved_to 100 100
check "the program reported nothing" eval '! grep -q "^korvex:" "$work/korvex.err"'
korvex_pid=""

# --- Esc: a tap does nothing, a hold ends it ---------------------------------

xdotool mousemove 512 300
(cd "$work/run" && exec timeout 120 "$wine" "$build/korvex.exe") 2>"$work/korvex-esc.err" &
korvex_pid=$!
check "a capture after a new start" wait_for 40 clip_is_box
# Wine learns of a key only from the X events sent to its own windows, which
# without a window manager go to the window under the pointer; Windows'
# GetAsyncKeyState sees the keyboard whatever has the focus. With the X focus
# on the overlay, every Esc event reaches Wine wherever the pointer is.
xdotool windowfocus "$(window_id 'Korvex overlay')"
xdotool keydown Escape
sleep 0.3
xdotool keyup Escape
# Past the time a hold would have needed.
sleep 2.5
check "a tap of Esc leaves the program running" kill -0 "$korvex_pid"
check "and the capture under way" clip_is_box
xdotool keydown Escape
check "Esc held ends the program" wait_for 15 eval '! kill -0 $korvex_pid 2>/dev/null'
xdotool keyup Escape
wait "$korvex_pid"
status=$?
korvex_pid=""
check "with exit status 0" test $status = 0
check "Esc freed the pointer" clip_is_screen
check "the user moves the pointer freely after Esc" wait_for 3 moved_to 100 100

# --- what Explorer shows, and what a Windows user downloads ------------------

zip=$(ls "$build"/korvex-*-win64.zip)
version=${zip##*/korvex-}
version=${version%-win64.zip}
resources=$(timeout 20 "$wine" "$build/resource_probe.exe" "$build/korvex.exe")
check "korvex.exe carries its version and a six-image icon" test "${resources%$'\r'}" = "version $version icon 6"
listing=$(python3 -c 'import sys, zipfile; print(" ".join(sorted(n for n in zipfile.ZipFile(sys.argv[1]).namelist() if not n.endswith("/"))))' "$zip")
folder=korvex-$version-win64
check "the zip holds the exe, a README and the licence in one folder" \
  test "$listing" = "$folder/LICENSE.txt $folder/README.txt $folder/korvex.exe"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$work/unzipped"
check "the zip's exe is the one built" cmp -s "$work/unzipped/$folder/korvex.exe" "$build/korvex.exe"

# --- without a display -------------------------------------------------------

timeout 30 "$wine" wineboot --kill >/dev/null 2>&1
timeout 30 /usr/lib/wine/wineserver -k
(unset DISPLAY; cd "$work/run" && exec timeout 60 "$wine" "$build/korvex.exe") 2>"$work/nodisplay.err"
status=$?
check "without a display the program exits with status 1" test $status = 1
check "and says why" grep -q '^korvex: cannot create the title card window' "$work/nodisplay.err"

echo "end-to-end: $passed passed, $failed failed"
[ $failed -eq 0 ]
