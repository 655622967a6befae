#!/bin/sh
# Fails when a source file includes a header of a folder above its own: every arrow between the
# folders of src/ points down this order (lowest first). Usage: check-layers.sh
set -eu
cd "$(dirname "$0")/.."
order="platform names rules skins persistence board endgame views screen app"
rank() {
  i=0
  for d in $order; do
    [ "$d" = "$1" ] && { echo $i; return; }
    i=$((i + 1))
  done
  echo $i  # src/main.cpp and anything unlisted sits on top
}
status=0
for f in $(git ls-files 'src/*.cpp' 'src/*.h'); do
  from=$(echo "$f" | cut -d/ -f2)
  from_rank=$(rank "$from")
  for to in $(sed -n 's|^#include "\([a-z]*\)/.*|\1|p' "$f" | sort -u); do
    [ "$to" = "$from" ] && continue
    # The rules build with the standard library alone, for tools and tests that want no engine.
    if [ "$from" = rules ]; then
      echo "check-layers: $f (rules) includes a header of $to; the rules include only their own" >&2
      status=1
    fi
    if [ "$(rank "$to")" -gt "$from_rank" ]; then
      echo "check-layers: $f ($from) includes a header of $to, a folder above it" >&2
      status=1
    fi
  done
done
[ "$status" -eq 0 ] && echo "check-layers: every include points down ($order)"
exit "$status"
