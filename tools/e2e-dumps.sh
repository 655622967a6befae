#!/bin/sh
# Runs every play script under tests/e2e/ headless on BINARY and collects the dumps each writes,
# so that two builds can be compared with `diff -r`. Usage: e2e-dumps.sh BINARY OUTDIR
set -eu
binary=$(realpath "$1")
out=$(realpath -m "$2")
top=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
for script in "$top"/tests/e2e/*.script; do
  name=$(basename "$script" .script)
  run=$(mktemp -d)
  (cd "$run" && "$binary" --headless --host silent --seed 3 --data-dir "$run/data" --script "$script" \
     >/dev/null 2>"$run/stderr.txt") || { echo "e2e-dumps: $name failed:" >&2; cat "$run/stderr.txt" >&2; exit 1; }
  mkdir -p "$out/$name"
  for dump in "$run"/*.json; do [ -e "$dump" ] && cp "$dump" "$out/$name/"; done
  rm -rf "$run"
done
