#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it as apt and a
# software centre would see it: the control fields, the file list, the
# desktop entry and metainfo through their validators, the manual page, and
# the packaged program itself.
#   package_test.sh BUILD_DIR VERSION KWIN_SIDE
# KWIN_SIDE is 1 when korvex was built to run on KDE Plasma's Wayland session.
set -euo pipefail
build=$1
version=$2
kwin_side=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=()
fail() { failures+=("$1"); }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  exit 1
}
deb="$work/korvex_${version}_amd64.deb"
[ -f "$deb" ] || { echo "FAILED: no $(basename "$deb") in: $(ls "$work")" >&2; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = korvex ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
description=$(field Description)
[[ "$description" == *"Esc"* && $(wc -l <<<"$description") -gt 3 ]] || fail "Description: $description"
# Computed from the binary: the libraries it links, each with a version.
depends=$(field Depends)
needed=(libqt6gui6 libqt6widgets6 libpulse0 libqt6dbus6 libxcb-xfixes0 libxcb-shape0 libc6 fonts-liberation fonts-dejavu-core)
# On KWin, Qt's Wayland platform and its layer-shell plugin, which load at run time.
[ "$kwin_side" = 1 ] && needed+=(qt6-wayland layer-shell-qt libwayland-client0)
for library in "${needed[@]}"; do
  [[ "$depends" =~ (^|, )$library( \(|,|$) ]] || fail "Depends lacks $library: $depends"
done

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
expected=(
  /usr/games/korvex
  /usr/libexec/korvex/korvex-card
  /usr/libexec/korvex/korvex-refusal
  /usr/libexec/korvex/korvex-tray
  /usr/share/applications/example.korvex.Korvex.desktop
  /usr/share/icons/hicolor/scalable/apps/korvex.svg
  /usr/share/metainfo/example.korvex.Korvex.metainfo.xml
  /usr/share/man/man6/korvex.6.gz
  /usr/share/doc/korvex/copyright
  /usr/share/gnome-shell/extensions/korvex@korvex.example/metadata.json
  /usr/share/gnome-shell/extensions/korvex@korvex.example/extension.js
  /usr/share/gnome-shell/extensions/korvex@korvex.example/org.gnome.Shell.Extensions.Korvex.xml
  /usr/share/gnome-shell/extensions/korvex@korvex.example/korvex.png
)
[ "$kwin_side" = 1 ] && expected+=(/usr/share/applications/korvex-fake-input.desktop)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/korvex.png")
done
declare -A listed=()
for file in "${expected[@]}"; do
  grep -qx "$file" "$work/files" || fail "not in the package: $file"
  listed[$file]=1
done
# Nothing else: no korvex-sim, no tests, no static libraries. A lookup, not a
# pipe into grep -q: that quits at its match, and under pipefail the writer
# it left behind would fail the check.
while read -r file; do
  [[ "$file" == */ ]] && continue
  [[ -n "${listed[$file]:-}" ]] || fail "unexpected in the package: $file"
done <"$work/files"

dpkg-deb -x "$deb" "$work/root"
usr="$work/root/usr"
desktop-file-validate "$usr/share/applications/example.korvex.Korvex.desktop" >"$work/desktop.log" 2>&1 ||
  fail "desktop-file-validate: $(cat "$work/desktop.log")"
grep -qx 'Exec=korvex' "$usr/share/applications/example.korvex.Korvex.desktop" || fail "Exec is not korvex"
grep -q '^Categories=.*Game;' "$usr/share/applications/example.korvex.Korvex.desktop" || fail "not in category Game"
if [ "$kwin_side" = 1 ]; then
  # KWin grants its fake input to the program the entry's Exec names.
  entry="$usr/share/applications/korvex-fake-input.desktop"
  desktop-file-validate "$entry" >"$work/fake-input.log" 2>&1 || fail "desktop-file-validate: $(cat "$work/fake-input.log")"
  grep -qx 'Exec="/usr/games/korvex"' "$entry" || fail "the fake input entry's Exec is not /usr/games/korvex"
  grep -qx 'X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input' "$entry" || fail "the fake input entry asks for nothing"
fi
appstreamcli validate --no-net "$usr/share/metainfo/example.korvex.Korvex.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/appstream.log")"
grep -q "<release version=\"$version\"" "$usr/share/metainfo/example.korvex.Korvex.metainfo.xml" ||
  fail "the metainfo names no release $version"
for size in 16 48 256; do
  png="$usr/share/icons/hicolor/${size}x${size}/apps/korvex.png"
  [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "$png is not ${size}x${size}"
done

# GNOME Shell loads an extension only from a folder named by the uuid in its
# metadata, and only for the shell versions listed there: the package's is
# for the GNOME Shell installed beside the build, in the form it loads.
extension="$usr/share/gnome-shell/extensions/korvex@korvex.example"
python3 - "$extension" >"$work/extension.log" 2>&1 <<'PY' || fail "the GNOME Shell extension: $(cat "$work/extension.log")"
import json, os, re, subprocess, sys
import xml.etree.ElementTree as ET
folder = sys.argv[1]
with open(os.path.join(folder, "metadata.json")) as f:
    metadata = json.load(f)
assert metadata["uuid"] == os.path.basename(folder), metadata["uuid"]
shell = re.search(r"GNOME Shell (\d+)", subprocess.run(["gnome-shell", "--version"], capture_output=True,
                                                       text=True).stdout).group(1)
assert shell in metadata["shell-version"], (shell, metadata["shell-version"])
with open(os.path.join(folder, "extension.js")) as f:
    module = "export default class" in f.read()
assert module == (int(shell) >= 45), f"GNOME Shell {shell} and a module form: {module}"
interface = ET.parse(os.path.join(folder, "org.gnome.Shell.Extensions.Korvex.xml")).find("interface")
assert interface.get("name") == "org.gnome.Shell.Extensions.Korvex", interface.get("name")
PY

# The manual page renders without a warning and says how to stop Korvex.
man_out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$usr/share/man/man6/korvex.6.gz" 2>"$work/man.log" | tr -s ' \n' '  ')
[ ! -s "$work/man.log" ] || fail "man: $(cat "$work/man.log")"
for text in "Hold Esc" "Stop Korvex" "Explode.wav" "EXIT STATUS" "XWayland" "gnome-extensions enable korvex@korvex.example"; do
  [[ "$man_out" == *"$text"* ]] || fail "the manual page lacks \"$text\""
done

# korvex itself runs on Qt Gui alone; only its refusal dialog and its tray
# item load Qt Widgets.
needed() { objdump -p "$1" | awk '$1 == "NEEDED" {print $2}'; }
korvex_needs=$(needed "$usr/games/korvex")
[[ "$korvex_needs" == *libQt6Gui.so* && "$korvex_needs" != *libQt6Widgets* ]] ||
  fail "korvex should need Qt Gui and not Qt Widgets: $korvex_needs"
for helper in korvex-refusal korvex-tray; do
  [[ "$(needed "$usr/libexec/korvex/$helper")" == *libQt6Widgets.so* ]] || fail "$helper does not need Qt Widgets"
done

# The packaged program, stripped, still runs.
[ "$("$usr/games/korvex" --version)" = "korvex $version" ] || fail "packaged korvex --version"

if [ ${#failures[@]} -ne 0 ]; then
  printf 'FAILED: %s\n' "${failures[@]}" >&2
  exit 1
fi
echo "package: passed"
