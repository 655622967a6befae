#!/bin/sh
# Fails when a source file includes a header of a floor above its own. Between the folders of src/,
# every arrow points down the order of src/Folders.cmake; inside src/platform, down the floors
# below. Usage: check-layers.sh
set -eu
cd "$(dirname "$0")/.."
folders=$(sed -n 's/^set(VORLEN_SOURCE_FOLDERS \(.*\))$/\1/p' src/Folders.cmake)
[ -n "$folders" ] || { echo "check-layers: no folder list in src/Folders.cmake" >&2; exit 2; }
# The floors of the engine layer, lowest first. Folders joined by commas share a floor and include
# none of each other; a floor named after a folder holds that folder's own files, and its subfolders
# when they are not floors of their own.
#   core              the director's interface, node tree, actions, scheduler, events, physics,
#                     files, store, screen, log, random
#   audio             sounds and the audio device's interface
#   backend           what a platform provides (the interface and its template)
#   draw, host        sprites, labels, fonts, caches, renderer interface; the host bridge
#   backend/sdl, web  the platforms
#   backend/headless  the simulated platform, drawn with the SDL software renderer
#   harness           the program driver: both loops, the runtime, the backend's choice, scripts
floors="core audio backend draw,host backend/sdl,backend/web backend/headless harness"
# The director owns one of each service: its source alone sees the floors up to the services.
director="src/platform/core/Engine.cpp"
director_reach="host"

rank_of() {  # rank of a game folder (unlisted ones, such as src/main.cpp, sit on top)
  i=0
  for d in $folders; do
    [ "$d" = "$1" ] && { echo $i; return; }
    i=$((i + 1))
  done
  echo $i
}
floor_of() {  # "rank name" of the longest floor that holds a path under src/platform/, or nothing
  best_len=0
  best=""
  i=0
  for group in $floors; do
    for f in $(echo "$group" | tr ',' ' '); do
      case "$1/" in
        "$f"/*)
          if [ ${#f} -gt "$best_len" ]; then
            best_len=${#f}
            best="$i $f"
          fi
          ;;
      esac
    done
    i=$((i + 1))
  done
  echo "$best"
}
status=0
fail() {
  echo "check-layers: $1" >&2
  status=1
}
for file in $(git ls-files 'src/*.cpp' 'src/*.h'); do
  from=$(echo "$file" | cut -d/ -f2)
  from_rank=$(rank_of "$from")
  if [ "$from" = platform ]; then
    set -- $(floor_of "${file#src/platform/}")
    if [ $# -eq 0 ]; then
      fail "$file sits on no floor of src/platform (add its folder to the floors)"
      continue
    fi
    from_floor_rank=$1
    from_floor=$2
    reach=$from_floor_rank
    [ "$file" = "$director" ] && reach=$(floor_of "$director_reach" | cut -d' ' -f1)
  fi
  for to in $(sed -n 's|^#include "\([a-z]*/[^"]*\)".*|\1|p' "$file" | sort -u); do
    to_folder=${to%%/*}
    if [ "$to_folder" != "$from" ]; then
      # The rules build with the standard library alone, for tools and tests that want no engine.
      [ "$from" = rules ] && fail "$file (rules) includes $to; the rules include only their own headers"
      [ "$(rank_of "$to_folder")" -gt "$from_rank" ] &&
        fail "$file ($from) includes $to, a header of a folder above it"
      continue
    fi
    [ "$from" = platform ] || continue
    set -- $(floor_of "$(dirname "${to#platform/}")")
    if [ $# -eq 0 ]; then
      fail "$file includes $to, which sits on no floor of src/platform"
    elif [ "$1" -gt "$reach" ]; then
      fail "$file ($from_floor) includes $to, a header of the floor $2 above it"
    elif [ "$1" -eq "$from_floor_rank" ] && [ "$2" != "$from_floor" ] && [ "$file" != "$director" ]; then
      fail "$file ($from_floor) includes $to, a header of $2 beside it on the same floor"
    fi
  done
done
[ "$status" -eq 0 ] && echo "check-layers: every include points down ($folders; inside platform: $floors)"
exit "$status"
