#!/bin/sh
# Installs the Debian packages a build needs, only when some are missing.
# Usage: install-deps.sh build|test|assets|fuzz|ci|web|dist|package
#   build: what building and running the game needs (make run)
#   test: what the test suites and benchmarks add (make test): GoogleTest, Google Benchmark,
#         SDL_image (the drawing tests compare its decoding with the game's), the X server, window
#         manager and tools of the window tests, the desktop file and AppStream validators, strace
#         (the record of the files a game's last tap opens)
#   web: the browser build (make web: Emscripten, the header-only libraries, npm for the SQLite
#        amalgamation and certificates to reach its registry) and its tests in chromium (make test-web)
#   dist: what a build for installing adds (make install, make package): dpkg-buildflags and
#         dpkg-shlibdeps, git for the changelog
#   package: what checking the Debian packages adds (make package, tools/check-package.sh):
#            lintian, hardening-check
set -eu
case "${1:-build}" in
  build) pkgs="build-essential cmake pkg-config libsdl2-dev libsdl2-mixer-dev libpng-dev libx11-dev libsqlite3-dev nlohmann-json3-dev libtinyxml2-dev" ;;
  test) pkgs="libgtest-dev libgmock-dev libbenchmark-dev libsdl2-image-dev xvfb openbox xdotool wmctrl desktop-file-utils appstream dpkg-dev strace" ;;
  assets) pkgs="build-essential cmake pkg-config libcairo2-dev libfreetype-dev libmp3lame-dev lame fonts-roboto-unhinted fonts-comfortaa" ;;
  fuzz) pkgs="clang libclang-rt-14-dev" ;;
  ci) pkgs="clang clang-format clang-tidy" ;;
  web) pkgs="make cmake emscripten libstb-dev nlohmann-json3-dev npm ca-certificates chromium" ;;
  dist) pkgs="dpkg-dev git" ;;
  package) pkgs="lintian devscripts" ;;
  *) echo "install-deps.sh: unknown set '$1'" >&2; exit 2 ;;
esac
missing=""
if command -v dpkg-query >/dev/null 2>&1; then
  for p in $pkgs; do
    # npm also comes with a Node.js from outside Debian, which Debian's npm package conflicts with:
    # an npm command is enough.
    [ "$p" = npm ] && command -v npm >/dev/null 2>&1 && continue
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
else
  echo "This is not a Debian system: install these packages (or their equivalents) by hand:" >&2
  echo "  $pkgs" >&2
  exit 0
fi
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
