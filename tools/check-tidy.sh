#!/bin/sh
# Fails when clang-tidy, with the repository's .clang-tidy, warns about one of the files it holds to
# that standard: the engine layer, the rules, the skins, the game screen and the characters (the
# browser's own sources are left out: they build only with Emscripten). Reads the compile commands of a desktop build.
# Usage: check-tidy.sh [BUILD_DIR]   (default: build)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/compile_commands.json" ] || { echo "check-tidy: no $build/compile_commands.json: build first" >&2; exit 2; }
files=$(git ls-files 'src/platform/*.cpp' 'src/rules/*.cpp' 'src/skins/*.cpp' 'src/screen/*.cpp' \
    'src/endgame/Dood*.cpp' | grep -v -e '^src/platform/backend/web/' -e '^src/platform/harness/WebRun.cpp$')
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# The build's flags are GCC's: clang-tidy is told not to stop on the ones it does not know.
if ! echo "$files" | xargs -P "${JOBS:-4}" -n 4 clang-tidy -p "$build" --quiet --warnings-as-errors='*' \
  --extra-arg=-Wno-unknown-warning-option >"$out" 2>&1; then
  grep -v -e 'warnings generated' -e '^Suppressed ' -e '^Use -header-filter' "$out" >&2
  echo "check-tidy: clang-tidy found the faults above" >&2
  exit 1
fi
echo "check-tidy: $(echo "$files" | wc -l) files clean"
