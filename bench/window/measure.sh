#!/usr/bin/env bash
# The game's window against a floor, side by side in one run under one virtual display:
#
#   bench/window/measure.sh BUILD_DIR [RUNS]      (RUNS: each program this many times, default 5)
#
# The floor is bench/window/bare_window: a bare SDL2 program that only shows one full-window
# picture (the gallery, drawn off-screen by the game itself) at 30 frames per second. The game is
# `tempo --start Gallery` in its real window, scripted to run 300 frames and quit. Both at
# 1280 x 720, 300 frames, the runs alternating. Per run: the time from launch to the first frame
# shown (from each program's own line on standard error, measured from the start of its main),
# the peak resident memory, and the CPU (user + system) per frame, start-up included.
#
# FLOOR_ENV, when set, is given to the floor alone, for example
# FLOOR_ENV="SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0" for the renderer the game
# itself ends up with where OpenGL runs on a software rasteriser.
#
# Builds nothing: build BUILD_DIR first (tempo, bench/bare_window, bench/measured_run).
# Needs xvfb-run (Debian package xvfb). Peak memory and CPU come from GNU time (/usr/bin/time,
# Debian package time: `apt-get install time`) when it is there, otherwise from
# bench/measured_run, which reads the same figures from the kernel when the program ends.
set -euo pipefail

FRAMES=300
SIZE=1280x720
FIRST_FRAME_TARGET=1.5  # x the floor's
CPU_TARGET=2            # x the floor's
MEMORY_TARGET_MB=64     # the game's own peak, in all (the floor's shows what SDL alone takes)

usage() {
  echo "usage: $0 BUILD_DIR [RUNS]   or   $0 --table FLOOR_RUNS GAME_RUNS" >&2
  exit 2
}

# median FILE COLUMN
median() {
  cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# table FLOOR_RUNS GAME_RUNS: the medians of the runs against the targets, as the README shows
# them. A file of runs has one line per run: "FIRST_FRAME_MS PEAK_KIB CPU_SECONDS".
table() {
  local floor=$1 game=$2
  awk -v runs="$(wc -l <"$game")" -v frames=$FRAMES \
    -v ff="$(median "$floor" 1)" -v gf="$(median "$game" 1)" \
    -v fm="$(median "$floor" 2)" -v gm="$(median "$game" 2)" \
    -v fc="$(median "$floor" 3)" -v gc="$(median "$game" 3)" \
    -v tf=$FIRST_FRAME_TARGET -v tc=$CPU_TARGET -v tm=$MEMORY_TARGET_MB '
    function verdict(ok) { return ok ? "yes" : "NO" }
    BEGIN {
      fcpu = fc * 1000 / frames; gcpu = gc * 1000 / frames
      printf "\nmedians of %d runs each, %d frames at 1280 x 720\n\n", runs, frames
      printf "| measure | floor | game | game against floor | target | met |\n"
      printf "| --- | ---: | ---: | ---: | --- | --- |\n"
      printf "| first frame shown (ms) | %.0f | %.0f | %.2f x | within %.1f x | %s |\n",
             ff, gf, gf / ff, tf, verdict(gf <= tf * ff)
      printf "| CPU per frame (ms) | %.2f | %.2f | %.2f x | within %g x | %s |\n",
             fcpu, gcpu, gcpu / fcpu, tc, verdict(gcpu <= tc * fcpu)
      # The total of the game, not its difference to the floor: the OpenGL probe of the floor
      # can take more than the whole game, and a negative figure says nothing.
      printf "| peak memory (MiB) | %.1f | %.1f | %.1f MiB in all | within %g MiB | %s |\n",
             fm / 1024, gm / 1024, gm / 1024, tm, verdict(gm <= tm * 1024)
    }'
}

# measure.sh --table FLOOR_RUNS GAME_RUNS: only the table, from runs measured before.
if [[ ${1:-} == --table ]]; then
  [[ $# -eq 3 ]] || usage
  table "$2" "$3"
  exit 0
fi

[[ $# -ge 1 && $# -le 2 ]] || usage
BUILD=$(cd "$1" && pwd)
RUNS=${2:-5}
[[ $RUNS =~ ^[1-9][0-9]*$ ]] || usage
for program in tempo bench/bare_window bench/measured_run; do
  [[ -x $BUILD/$program ]] || { echo "$0: $BUILD/$program is missing: build it first" >&2; exit 1; }
done

# Everything below runs under one virtual display, which goes when the script ends.
if [[ -z ${TEMPO_MEASURE_UNDER_XVFB:-} ]]; then
  command -v xvfb-run >/dev/null || { echo "$0: xvfb-run is missing (apt-get install xvfb)" >&2; exit 1; }
  TEMPO_MEASURE_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$BUILD" "$RUNS"
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export SDL_AUDIODRIVER=dummy

if /usr/bin/time -f %M -o /dev/null true 2>/dev/null; then
  echo "peak memory and CPU: GNU time (/usr/bin/time)"
  measured() { local out=$1; shift; /usr/bin/time -o "$out" -f '%M %U %S' "$@"; }
else
  echo "peak memory and CPU: bench/measured_run (GNU time is not installed: apt-get install time)"
  measured() { "$BUILD/bench/measured_run" "$@"; }
fi

# The floor's picture: the gallery as the game draws it, at the window's size.
printf 'frames 1\nscreenshot %s\nquit\n' "$WORK/gallery.png" >"$WORK/shot.txt"
"$BUILD/tempo" --headless --start Gallery --window $SIZE --script "$WORK/shot.txt" \
  --data-dir "$WORK/data" 2>"$WORK/shot.err" || { cat "$WORK/shot.err" >&2; exit 1; }
printf 'frames %d\nquit\n' $FRAMES >"$WORK/game-script.txt"

# run NAME INDEX FIRST_FRAME_PATTERN COMMAND...: one measured run, appended to NAME.runs as
# "FIRST_FRAME_MS PEAK_KIB CPU_SECONDS".
run() {
  local name=$1 index=$2 pattern=$3
  shift 3
  local err="$WORK/$name-$index.err" cost="$WORK/$name-$index.cost"
  measured "$cost" "$@" >/dev/null 2>"$err" || { echo "$name failed:" >&2; cat "$err" >&2; exit 1; }
  local first
  first=$(sed -n "s/.*$pattern \([0-9.]*\).*/\1/p" "$err" | head -n 1)
  [[ -n $first ]] || { echo "$name: no first-frame line" >&2; cat "$err" >&2; exit 1; }
  read -r peak user sys <"$cost"
  echo "$first $peak $(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')" >>"$WORK/$name.runs"
}

for ((i = 1; i <= RUNS; i++)); do
  # shellcheck disable=SC2086 # FLOOR_ENV is a list of assignments
  run floor "$i" "first frame" env ${FLOOR_ENV:-} "$BUILD/bench/bare_window" "$WORK/gallery.png" $FRAMES $SIZE
  run game "$i" "first frame shown after" "$BUILD/tempo" --start Gallery --window $SIZE \
    --script "$WORK/game-script.txt" --data-dir "$WORK/data"
  echo "run $i of $RUNS: floor $(tail -n 1 "$WORK/floor.runs"), game $(tail -n 1 "$WORK/game.runs")" \
    "(first frame ms, peak KiB, CPU s)"
done
[[ -n ${FLOOR_ENV:-} ]] && echo "floor's environment: $FLOOR_ENV"
echo "game's renderer: $(sed -n "s/.*drawn by SDL's \(.*\) renderer.*/\1/p" "$WORK/game-1.err")"

table "$WORK/floor.runs" "$WORK/game.runs"
