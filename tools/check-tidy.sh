#!/bin/sh
# Fails when clang-tidy, with the repository's .clang-tidy, warns about one of the files it holds to
# that standard: the engine layer, the skins and the characters (the browser's own sources are left
# out: they build only with Emscripten). Reads the compile commands of a desktop build.
# Usage: check-tidy.sh [BUILD_DIR]   (default: build)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/compile_commands.json" ] || { echo "check-tidy: no $build/compile_commands.json: build first" >&2; exit 2; }
# Files with faults still to mend, held to the standard once they are.
not_yet="src/platform/core/FileUtils.cpp
src/platform/harness/Script.cpp
src/platform/harness/ScriptRunner.cpp"
files=$(git ls-files 'src/platform/*.cpp' 'src/skins/*.cpp' 'src/endgame/Dood*.cpp' |
  grep -v -e '^src/platform/backend/web/' -e '^src/platform/harness/WebRun.cpp$' |
  grep -v -x -F "$not_yet")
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
