#!/bin/sh
# Checks the built Debian packages as a distribution would: lintian (errors and warnings fail; each
# override below says why it is right), hardening-check on the binary, the fields and files of each
# package, then a real install with dpkg into a throwaway root, the installed game run headless
# from there, a copy of it elsewhere that must not find resources, and the removal.
# Usage: check-package.sh BUILD_FOLDER (holding vorlen_*.deb and vorlen-data_*.deb)
set -eu
fail() { echo "check-package: $*" >&2; exit 1; }
folder="$1"
game_deb="$(ls "$folder"/vorlen_*.deb 2>/dev/null | head -n 1)"
data_deb="$(ls "$folder"/vorlen-data_*_all.deb 2>/dev/null | head -n 1)"
[ -f "$game_deb" ] || fail "no vorlen_*.deb in $folder (make package)"
[ -f "$data_deb" ] || fail "no vorlen-data_*_all.deb in $folder (make package)"
version="$(dpkg-deb -f "$game_deb" Version)"

# lintian on both packages, informational tags shown too. No tag is overridden: a new one fails
# here until it is fixed, or overridden with a comment that says why.
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$game_deb" "$data_deb" ||
  fail "lintian reports errors or warnings (above)"

[ "$(dpkg-deb -f "$data_deb" Architecture)" = all ] || fail "vorlen-data is not architecture-independent"
[ "$(dpkg-deb -f "$data_deb" Version)" = "$version" ] || fail "the two packages differ in version"
depends="$(dpkg-deb -f "$game_deb" Depends)"
for dep in "vorlen-data (= $version)" "libsdl2-mixer-2.0-0 (>= 2.6.0)" libsdl2-2.0-0 libpng16-16 libsqlite3-0 libtinyxml2; do
  echo "$depends" | grep -qF "$dep" || fail "Depends lacks $dep: $depends"
done
echo "$depends" | grep -q 'sdl2-image' && fail "Depends names SDL_image, which the game never loads: $depends"
[ "$(dpkg-deb -f "$game_deb" Recommends)" = xdg-utils ] || fail "vorlen does not recommend xdg-utils"
game_files="$(dpkg-deb -c "$game_deb")"
for f in ./usr/games/vorlen ./usr/share/man/man6/vorlen.6.gz ./usr/share/doc/vorlen/copyright \
         ./usr/share/doc/vorlen/changelog.gz ./usr/share/applications/io.vorlen.Vorlen.desktop \
         ./usr/share/metainfo/io.vorlen.Vorlen.metainfo.xml ./usr/share/icons/hicolor/16x16/apps/io.vorlen.Vorlen.png \
         ./usr/share/icons/hicolor/512x512/apps/io.vorlen.Vorlen.png; do
  echo "$game_files" | grep -q " $f\$" || fail "vorlen lacks $f"
done
echo "$game_files" | grep -q '/resources/' && fail "vorlen carries resources, which belong in vorlen-data"
data_files="$(dpkg-deb -c "$data_deb")"
for f in ./usr/share/games/vorlen/resources/common/icon.png ./usr/share/games/vorlen/resources/hd/basedot@3x.png \
         ./usr/share/doc/vorlen-data/copyright ./usr/share/doc/vorlen-data/changelog.gz; do
  echo "$data_files" | grep -q " $f\$" || fail "vorlen-data lacks $f"
done
echo "$data_files" | grep -q 'resources/icons' && fail "the icon theme sizes are installed among the game's art"

# A real install into a throwaway root: dpkg's own database there, no scripts of the machine run.
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
touch "$root/var/lib/dpkg/status"
install_into_root() {
  dpkg --root="$root" --force-not-root --force-depends --force-script-chrootless --log=/dev/null "$@"
}
install_into_root -i "$data_deb" "$game_deb" > "$root/dpkg.log" 2>&1 || fail "dpkg -i failed: $(cat "$root/dpkg.log")"
[ "$(dpkg-query --root="$root" -W -f='${Status}' vorlen)" = "install ok installed" ] || fail "vorlen is not installed"
game="$root/usr/games/vorlen"
# Control-flow protection is compiled in, but the linker marks a binary with it only when every
# object it links is marked; Debian 12's C start files (Scrt1.o) are not, so no binary built there
# can show it. It is checked wherever they are.
cf_check=""
readelf -n "$(gcc -print-file-name=Scrt1.o)" | grep -q 'x86 feature: IBT, SHSTK' || cf_check="--nocfprotection"
hardening-check $cf_check "$game" || fail "hardening-check: the binary lacks a hardening feature (above)"
readelf -S "$game" | grep -Eq '\.symtab|\.comment' && fail "the installed binary is not stripped of symbols and notes"
strings "$game" | grep -F "$(cd "$(dirname "$0")/.." && pwd)" && fail "the binary names the build's source tree"

run_version="$("$game" --version 2>"$root/version.err")"
[ "$run_version" = "vorlen $version" ] || fail "--version printed '$run_version'"
[ -s "$root/version.err" ] && fail "--version wrote to standard error: $(cat "$root/version.err")"
# The installed game finds its installed resources by itself and reaches the game screen.
printf 'wait 3.5\ndump %s/end.json\n' "$root" > "$root/play.script"
"$game" --headless --seed 7 --data-dir "$root/data" --script "$root/play.script" > "$root/play.log" 2>&1 ||
  fail "the installed game failed: $(cat "$root/play.log")"
grep -q '"resource_folder": "hd"' "$root/end.json" && grep -q '"class": "GUILayer"' "$root/end.json" ||
  fail "the installed game did not reach the game screen with its resources"
# A copy of the binary away from the installed layout finds nothing: no built-in fallback folder.
mkdir "$root/elsewhere"
cp "$game" "$root/elsewhere/vorlen"
status=0
"$root/elsewhere/vorlen" --headless --data-dir "$root/data" --script "$root/play.script" > "$root/copy.log" 2>&1 || status=$?
[ "$status" -eq 1 ] && grep -q "resources were not found" "$root/copy.log" ||
  fail "a copy of the binary outside the installed layout still ran (exit $status): $(cat "$root/copy.log")"

install_into_root --purge vorlen vorlen-data > "$root/dpkg.log" 2>&1 || fail "dpkg --purge failed: $(cat "$root/dpkg.log")"
left="$(find "$root/usr" -type f 2>/dev/null || true)"
[ -z "$left" ] || fail "files left after removal: $left"
echo "check-package: $(basename "$game_deb") and $(basename "$data_deb") pass lintian and hardening-check, install, run and are removed cleanly"
