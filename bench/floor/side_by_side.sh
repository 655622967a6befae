#!/bin/sh
# The game beside the bare SDL floor, run after run in turn so that both see the same machine.
#   side_by_side.sh BUILD RENDERER SIZE QUADS [RUNS]
# session: the three-endings session with --stats, then the floor drawing QUADS quads for as many
#          frames; prints each pair and the medians of frame_max_ms and peak_rss_mb, and the
#          engine's own memory (game peak minus floor peak).
# start-up: wall time from process start to exit after the first frame (the game's first splash
#          frame written as a PNG, the floor's first frame), median of RUNS x 4.
# heavy:   bench_screens' full board under the end panel, frame p50, beside the floor drawing as
#          many quads as that screen does (its "quads" counter), for as many frames, once tiling
#          the frame once and once covering as many pixels as the game's quads (its "fill"
#          counter); RUNS times.
set -eu
build=$1 renderer=$2 size=$3 quads=$4 runs=${5:-5}
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

field() { sed -n "s/.* $1=\([0-9.]*\).*/\1/p"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

i=0
while [ $i -lt "$runs" ]; do
  rm -rf "$work/data"
  game=$("$build/vorlen" --headless --host silent --seed 3 --data-dir "$work/data" --renderer "$renderer" \
    --size "$size" --script "$top/bench/scripts/session_three_endings.script" --stats 2>&1 | grep '^stats ')
  frames=$(echo "$game" | sed -n 's/.*frames=\([0-9]*\).*/\1/p')
  floor=$("$build/floor_sdl" --renderer "$renderer" --size "$size" --quads "$quads" --frames "$frames")
  echo "game:  $game"
  echo "floor: $floor"
  echo "$game" | field frame_max_ms >>"$work/game_max"
  echo "$game" | field peak_rss_mb >>"$work/game_rss"
  echo "$floor" | field frame_max_ms >>"$work/floor_max"
  echo "$floor" | field peak_rss_mb >>"$work/floor_rss"
  echo "$game $floor" | awk '{ for (i = 1; i <= NF; i++) if ($i ~ /^peak_rss_mb=/) { sub(/.*=/, "", $i); p[++n] = $i } }
    END { print p[1] - p[2] }' >>"$work/own_rss"
  i=$((i + 1))
done

printf 'frames 1\nscreenshot %s/splash.png\n' "$work" >"$work/start.script"
i=0
while [ $i -lt $((runs * 4)) ]; do
  rm -rf "$work/data"
  t0=$(now_ms)
  "$build/vorlen" --headless --host silent --data-dir "$work/data" --renderer "$renderer" --size "$size" \
    --script "$work/start.script" >/dev/null 2>&1
  t1=$(now_ms)
  "$build/floor_sdl" --renderer "$renderer" --size "$size" --quads "$quads" --frames 1 >/dev/null
  t2=$(now_ms)
  echo $((t1 - t0)) >>"$work/game_start"
  echo $((t2 - t1)) >>"$work/floor_start"
  i=$((i + 1))
done

i=0
while [ $i -lt "$runs" ]; do
  # Each run of the benchmark is itself five repeats or one: its median row, else its only row.
  heavy=$("$build/bench_screens" --benchmark_filter="heavy_screen/$renderer/$size/" 2>/dev/null |
    grep '^heavy_screen' | grep -v '_\(mean\|stddev\|cv\)' | tail -1)
  heavy_quads=$(echo "$heavy" | sed -n 's/.* quads=\([0-9]*\).*/\1/p')
  heavy_frames=$(echo "$heavy" | sed -n 's/.*iterations:\([0-9]*\).*/\1/p')
  heavy_fill=$(echo "$heavy" | field fill)
  "$build/floor_sdl" --renderer "$renderer" --size "$size" --quads "$heavy_quads" --frames "$heavy_frames" |
    field frame_p50_ms >>"$work/floor_heavy"
  "$build/floor_sdl" --renderer "$renderer" --size "$size" --quads "$heavy_quads" --frames "$heavy_frames" \
    --cover "$heavy_fill" | field frame_p50_ms >>"$work/floor_heavy_fill"
  echo "$heavy" | field frame_p50_ms >>"$work/game_heavy"
  i=$((i + 1))
done

echo "$renderer $size, medians of $runs sessions and $((runs * 4)) start-ups:"
echo "  frame_max_ms  game $(median <"$work/game_max")  floor $(median <"$work/floor_max")"
echo "  peak_rss_mb   game $(median <"$work/game_rss")  floor $(median <"$work/floor_rss")  engine's own $(median <"$work/own_rss")"
echo "  heavy p50 ms  game $(median <"$work/game_heavy")  floor $(median <"$work/floor_heavy") ($heavy_quads quads)" \
  " floor at the same fill $(median <"$work/floor_heavy_fill") ($heavy_fill frames)"
echo "  start-up ms   game $(median <"$work/game_start")  floor $(median <"$work/floor_start")"
