#!/bin/sh
# Checks a built Debian package as a fresh machine would see it: its fields and dependencies, the
# files it installs (stripped binary, desktop entry, AppStream file, icons, resources), then
# unpacks it into a scratch root, runs the installed game from there and removes it again.
# Usage: check-package.sh FILE.deb
set -eu
deb="$1"
fail() { echo "check-package: $*" >&2; exit 1; }
[ -f "$deb" ] || fail "no package at $deb"
[ "$(dpkg-deb -f "$deb" Package)" = vorlen ] || fail "the package is not named vorlen"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libtinyxml2; do
  echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
done
echo "$depends" | grep -q -- '-dev' && fail "Depends names a development package: $depends"
contents="$(dpkg-deb -c "$deb")"
for f in ./usr/bin/vorlen ./usr/share/applications/io.vorlen.Vorlen.desktop \
         ./usr/share/metainfo/io.vorlen.Vorlen.metainfo.xml \
         ./usr/share/icons/hicolor/16x16/apps/io.vorlen.Vorlen.png \
         ./usr/share/icons/hicolor/512x512/apps/io.vorlen.Vorlen.png \
         ./usr/share/vorlen/resources/common/icon.png ./usr/share/vorlen/resources/hd/basedot@3x.png; do
  echo "$contents" | grep -q " $f\$" || fail "the package lacks $f"
done
echo "$contents" | grep -q 'resources/icons' && fail "the icon theme sizes are installed among the game's art"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
game="$root/usr/bin/vorlen"
readelf -S "$game" | grep -q '\.symtab' && fail "the installed binary is not stripped"
version="$("$game" --version 2>"$root/version.err")"
[ "$version" = "vorlen $(dpkg-deb -f "$deb" Version)" ] || fail "--version printed '$version'"
[ -s "$root/version.err" ] && fail "--version wrote to standard error: $(cat "$root/version.err")"
# The installed game finds its installed resources by itself and reaches the game screen.
printf 'wait 3.5\ndump %s/end.json\n' "$root" > "$root/play.script"
"$game" --headless --seed 7 --data-dir "$root/data" --script "$root/play.script" > "$root/play.log" 2>&1 ||
  fail "the installed game failed: $(cat "$root/play.log")"
grep -q '"resource_folder": "hd"' "$root/end.json" && grep -q '"class": "GUILayer"' "$root/end.json" ||
  fail "the installed game did not reach the game screen with its resources"
rm -rf "$root"
trap - EXIT
echo "check-package: $deb installs, runs and is removed cleanly ($(du -h "$deb" | cut -f1))"
