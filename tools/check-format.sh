#!/bin/sh
# Fails, listing them, when tracked C++ files differ from what the repo's .clang-format makes of them.
# Usage: check-format.sh [FILE...]   (default: every tracked C++ file)
set -eu
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format}
command -v "$format" >/dev/null 2>&1 || { echo "check-format: $format not found (tools/install-deps.sh ci)" >&2; exit 2; }
if [ "$#" -eq 0 ]; then
  set -- $(git ls-files '*.cpp' '*.h')
fi
bad=""
for f in "$@"; do
  "$format" --style=file --dry-run --Werror "$f" >/dev/null 2>&1 || bad="$bad $f"
done
if [ -n "$bad" ]; then
  echo "check-format: not formatted with .clang-format (run clang-format -i on them):" >&2
  for f in $bad; do echo "  $f" >&2; done
  exit 1
fi
echo "check-format: $# files formatted"
