#!/usr/bin/env bash
# The game's window against a floor, side by side in one run under one virtual display:
#
#   bench/window/measure.sh BUILD_DIR [RUNS]      (RUNS: each program this many times, default 5)
#
# SIZES (default "1280x720 1920x1080") lists the window sizes measured, one table each; SIZE=WxH
# measures that one size alone.
# The floor is bench/window/bare_window: a bare SDL2 program that only shows one full-window
# picture at 30 frames per second, a picture of the screen the game shows, drawn off-screen by the
# game itself. Two screens, each against the floor showing its picture, the runs alternating:
# - the gallery standing still: `tempo --start Gallery`, scripted to run 300 frames and quit;
# - the play screen while a drag drives the dancer: `tempo --start Play`, scripted in the window
#   (a script runs there at real time) to press the start button, hold the pointer down and
#   sweep it up and down the view for 300 frames, and quit (PLAY_FRAMES frames in all, the
#   floor's count too).
# Per run: the time from launch to the first frame shown (from each program's own line on
# standard error, measured from the start of its main), the peak resident memory, and the CPU
# (user + system) per frame without start-up: each program also runs SHORT frames (the play
# screen: 270 frames fewer of the drag), and a frame costs the difference over the frames between.
# And the time a headless play screenshot takes: 40 screenshots during a drag against none, the
# difference per screenshot.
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
SHORT=30     # frames of the short runs, the drag's in the play screen's
DRAG_FRAMES=300
# The play script's frames: 33 of the fade-in, 2 of the start button's click, 2 before the
# press, then the drag.
PLAY_FRAMES=$((33 + 2 + 2 + DRAG_FRAMES))
SHOTS=40
SIZES=${SIZE:-${SIZES:-1280x720 1920x1080}}
for size in $SIZES; do
  [[ $size =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || { echo "$0: sizes must be WxH, not $size" >&2; exit 2; }
done
SCREENSHOT_TARGET_MS=10
FIRST_FRAME_TARGET=1.5  # x the floor's
CPU_TARGET=1.5          # x the floor's
MEMORY_TARGET_MB=64     # the game's own peak, in all (the floor's shows what SDL alone takes)

usage() {
  echo "usage: $0 BUILD_DIR [RUNS]   or   $0 --table WxH RUNS_DIR   or   $0 --table FLOOR_RUNS GAME_RUNS" >&2
  exit 2
}

# median FILE COLUMN
median() {
  cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# table SIZE DIR: the medians of the runs in DIR against the targets, as the README shows them.
# A file of runs has one line per run: "FIRST_FRAME_MS PEAK_KIB CPU_SECONDS"; floor.runs and
# game.runs are the gallery's, floor-play.runs and game-play.runs the play screen's; shots.runs
# has one screenshot time (ms) per run.
table() {
  local size=$1 dir=$2
  awk -v runs="$(wc -l <"$dir/game.runs")" -v frames=$FRAMES -v playframes=$PLAY_FRAMES \
    -v size="${size/x/ x }" \
    -v ff="$(median "$dir/floor.runs" 1)" -v gf="$(median "$dir/game.runs" 1)" \
    -v fm="$(median "$dir/floor.runs" 2)" -v gm="$(median "$dir/game.runs" 2)" \
    -v fc="$(median "$dir/floor.runs" 3)" -v gc="$(median "$dir/game.runs" 3)" \
    -v fcs="$(median "$dir/floor-short.runs" 3)" -v gcs="$(median "$dir/game-short.runs" 3)" \
    -v fpcs="$(median "$dir/floor-play-short.runs" 3)" -v gpcs="$(median "$dir/game-play-short.runs" 3)" \
    -v between=$((FRAMES - SHORT)) -v dragged=$((DRAG_FRAMES - SHORT)) \
    -v fpm="$(median "$dir/floor-play.runs" 2)" -v gpm="$(median "$dir/game-play.runs" 2)" \
    -v fpc="$(median "$dir/floor-play.runs" 3)" -v gpc="$(median "$dir/game-play.runs" 3)" \
    -v shot="$(median "$dir/shots.runs" 1)" \
    -v tf=$FIRST_FRAME_TARGET -v tc=$CPU_TARGET -v tm=$MEMORY_TARGET_MB \
    -v ts=$SCREENSHOT_TARGET_MS '
    function verdict(ok) { return ok ? "yes" : "NO" }
    BEGIN {
      fcpu = (fc - fcs) * 1000 / between; gcpu = (gc - gcs) * 1000 / between
      fpcpu = (fpc - fpcs) * 1000 / dragged; gpcpu = (gpc - gpcs) * 1000 / dragged
      printf "\nmedians of %d runs each at %s: the gallery still, %d frames; the play screen ", runs, size, frames
      printf "dragged, %d frames; CPU per frame without start-up (%d frames fewer)\n\n", playframes, between
      printf "| measure | floor | game | game against floor | target | met |\n"
      printf "| --- | ---: | ---: | ---: | --- | --- |\n"
      printf "| first frame shown (ms) | %.0f | %.0f | %.2f x | within %.1f x | %s |\n",
             ff, gf, gf / ff, tf, verdict(gf <= tf * ff)
      printf "| CPU per frame, gallery still (ms) | %.2f | %.2f | %.2f x | within 1.0 x | %s |\n",
             fcpu, gcpu, gcpu / fcpu, verdict(gcpu <= fcpu)
      printf "| CPU per frame, play dragged (ms) | %.2f | %.2f | %.2f x | within %g x | %s |\n",
             fpcpu, gpcpu, gpcpu / fpcpu, tc, verdict(gpcpu <= tc * fpcpu)
      # The total of the game, not its difference to the floor: the OpenGL probe of the floor
      # can take more than the whole game, and a negative figure says nothing.
      printf "| peak memory, gallery (MiB) | %.1f | %.1f | %.1f MiB in all | within %g MiB | %s |\n",
             fm / 1024, gm / 1024, gm / 1024, tm, verdict(gm <= tm * 1024)
      printf "| peak memory, play (MiB) | %.1f | %.1f | %.1f MiB in all | within %g MiB | %s |\n",
             fpm / 1024, gpm / 1024, gpm / 1024, tm, verdict(gpm <= tm * 1024)
      printf "| headless play screenshot (ms) | | %.1f | | within %g ms | %s |\n",
             shot, ts, verdict(shot <= ts)
    }'
}

# runs_table FLOOR_RUNS GAME_RUNS: one screen's runs alone (the gallery's, start-up included),
# from two files of runs, one line per run: "FIRST_FRAME_MS PEAK_KIB CPU_SECONDS".
runs_table() {
  local floor=$1 game=$2
  awk -v runs="$(wc -l <"$game")" -v frames=$FRAMES -v size="${SIZE:+ at ${SIZE/x/ x }}" \
    -v ff="$(median "$floor" 1)" -v gf="$(median "$game" 1)" \
    -v fm="$(median "$floor" 2)" -v gm="$(median "$game" 2)" \
    -v fc="$(median "$floor" 3)" -v gc="$(median "$game" 3)" \
    -v tf=$FIRST_FRAME_TARGET -v tc=$CPU_TARGET -v tm=$MEMORY_TARGET_MB '
    function verdict(ok) { return ok ? "yes" : "NO" }
    BEGIN {
      fcpu = fc * 1000 / frames; gcpu = gc * 1000 / frames
      printf "\nmedians of %d runs each, %d frames%s\n\n", runs, frames, size
      printf "| measure | floor | game | game against floor | target | met |\n"
      printf "| --- | ---: | ---: | ---: | --- | --- |\n"
      printf "| first frame shown (ms) | %.0f | %.0f | %.2f x | within %.1f x | %s |\n",
             ff, gf, gf / ff, tf, verdict(gf <= tf * ff)
      printf "| CPU per frame (ms) | %.2f | %.2f | %.2f x | within %g x | %s |\n",
             fcpu, gcpu, gcpu / fcpu, tc, verdict(gcpu <= tc * fcpu)
      printf "| peak memory (MiB) | %.1f | %.1f | %.1f MiB in all | within %g MiB | %s |\n",
             fm / 1024, gm / 1024, gm / 1024, tm, verdict(gm <= tm * 1024)
    }'
}

# measure.sh --table SIZE DIR: only the table, from the runs of one size measured before;
# measure.sh --table FLOOR_RUNS GAME_RUNS: the table of one screen's runs.
if [[ ${1:-} == --table ]]; then
  [[ $# -eq 3 ]] || usage
  if [[ -d $3 ]]; then table "$2" "$3"; else runs_table "$2" "$3"; fi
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

# run DIR NAME INDEX FIRST_FRAME_PATTERN COMMAND...: one measured run, appended to DIR/NAME.runs
# as "FIRST_FRAME_MS PEAK_KIB CPU_SECONDS".
run() {
  local dir=$1 name=$2 index=$3 pattern=$4
  shift 4
  local err="$dir/$name-$index.err" cost="$dir/$name-$index.cost"
  measured "$cost" "$@" >/dev/null 2>"$err" || { echo "$name failed:" >&2; cat "$err" >&2; exit 1; }
  local first
  first=$(sed -n "s/.*$pattern \([0-9.]*\).*/\1/p" "$err" | head -n 1)
  [[ -n $first ]] || { echo "$name: no first-frame line" >&2; cat "$err" >&2; exit 1; }
  read -r peak user sys <"$cost"
  echo "$first $peak $(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')" >>"$dir/$name.runs"
}

# The scripts. A play run starts from settings in which the manual has been seen (it opens by
# itself on a first play), made once by a headless run.
printf 'frames %d\nquit\n' $FRAMES >"$WORK/gallery-script.txt"
printf 'frames %d\nquit\n' $SHORT >"$WORK/gallery-short.txt"
printf 'wait 1.1\nclick StartButton\nframes 1\nwait 0.5\nclick ManualCloseButton\nframes 2\nquit\n' \
  >"$WORK/seen-manual.txt"
"$BUILD/tempo" --headless --start Play --script "$WORK/seen-manual.txt" --data-dir "$WORK/play-data" \
  2>"$WORK/seen-manual.err" || { cat "$WORK/seen-manual.err" >&2; exit 1; }
{
  printf 'wait 1.1\nclick StartButton\nframes 1\npointer 0.5 0.05\nframes 1\ndown\n'
  for ((sweep = 0; sweep < DRAG_FRAMES / 30; sweep++)); do
    if ((sweep % 2 == 0)); then echo "move 0 0.03 30"; else echo "move 0 -0.03 30"; fi
  done
} >"$WORK/drag.txt"
{ cat "$WORK/drag.txt"; echo quit; } >"$WORK/play-script.txt"
{ head -n 7 "$WORK/drag.txt"; echo quit; } >"$WORK/play-short.txt"
shots() {  # shots N FILE: the drag, then N more frames, each with a screenshot
  { head -n 9 "$WORK/drag.txt"
    for ((shot = 0; shot < $1; shot++)); do
      echo "move 0 0.01 1"
      ((shot == 0 || $1 > 1)) && echo "screenshot $WORK/shot-$shot.png"
    done
    echo quit; } >"$2"
}
shots $SHOTS "$WORK/shots.txt"
{ head -n 9 "$WORK/drag.txt"
  for ((shot = 0; shot < SHOTS; shot++)); do echo "move 0 0.01 1"; done
  echo quit; } >"$WORK/no-shots.txt"

# headless_ms SCRIPT: the wall time of a headless play run of the script, in milliseconds.
headless_ms() {
  rm -rf "$WORK/headless-data" && cp -r "$WORK/play-data" "$WORK/headless-data"
  local start end
  start=$(date +%s%N)
  "$BUILD/tempo" --headless --start Play --window "$size" --script "$1" \
    --data-dir "$WORK/headless-data" 2>>"$WORK/headless.err" || { cat "$WORK/headless.err" >&2; exit 1; }
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

for size in $SIZES; do
  dir="$WORK/$size"
  mkdir -p "$dir"
  # The floor's pictures: the gallery and the play screen mid-drag, as the game draws them.
  printf 'frames 1\nscreenshot %s\nquit\n' "$dir/gallery.png" >"$dir/shot.txt"
  "$BUILD/tempo" --headless --start Gallery --window "$size" --script "$dir/shot.txt" \
    --data-dir "$WORK/data" 2>"$dir/shot.err" || { cat "$dir/shot.err" >&2; exit 1; }
  shots 1 "$dir/play-shot.txt"
  sed -i "s|$WORK/shot-0.png|$dir/play.png|" "$dir/play-shot.txt"
  headless_ms "$dir/play-shot.txt" >/dev/null
  for ((i = 1; i <= RUNS; i++)); do
    # shellcheck disable=SC2086 # FLOOR_ENV is a list of assignments
    run "$dir" floor "$i" "first frame" env ${FLOOR_ENV:-} "$BUILD/bench/bare_window" "$dir/gallery.png" $FRAMES "$size"
    run "$dir" game "$i" "first frame shown after" "$BUILD/tempo" --start Gallery --window "$size" \
      --script "$WORK/gallery-script.txt" --data-dir "$WORK/data"
    # shellcheck disable=SC2086
    run "$dir" floor-play "$i" "first frame" env ${FLOOR_ENV:-} "$BUILD/bench/bare_window" "$dir/play.png" $PLAY_FRAMES "$size"
    rm -rf "$WORK/window-data" && cp -r "$WORK/play-data" "$WORK/window-data"
    run "$dir" game-play "$i" "first frame shown after" "$BUILD/tempo" --start Play --window "$size" \
      --script "$WORK/play-script.txt" --data-dir "$WORK/window-data"
    # shellcheck disable=SC2086
    run "$dir" floor-short "$i" "first frame" env ${FLOOR_ENV:-} "$BUILD/bench/bare_window" "$dir/gallery.png" $SHORT "$size"
    run "$dir" game-short "$i" "first frame shown after" "$BUILD/tempo" --start Gallery --window "$size" \
      --script "$WORK/gallery-short.txt" --data-dir "$WORK/data"
    # shellcheck disable=SC2086
    run "$dir" floor-play-short "$i" "first frame" env ${FLOOR_ENV:-} "$BUILD/bench/bare_window" "$dir/play.png" \
      $((PLAY_FRAMES - DRAG_FRAMES + SHORT)) "$size"
    rm -rf "$WORK/window-data" && cp -r "$WORK/play-data" "$WORK/window-data"
    run "$dir" game-play-short "$i" "first frame shown after" "$BUILD/tempo" --start Play --window "$size" \
      --script "$WORK/play-short.txt" --data-dir "$WORK/window-data"
    without=$(headless_ms "$WORK/no-shots.txt")
    with=$(headless_ms "$WORK/shots.txt")
    awk -v a="$with" -v b="$without" -v n=$SHOTS 'BEGIN { print (a - b) / n }' >>"$dir/shots.runs"
    echo "$size run $i of $RUNS: gallery floor $(tail -n 1 "$dir/floor.runs"), game $(tail -n 1 "$dir/game.runs");" \
      "play floor $(tail -n 1 "$dir/floor-play.runs"), game $(tail -n 1 "$dir/game-play.runs")" \
      "(first frame ms, peak KiB, CPU s); screenshot $(tail -n 1 "$dir/shots.runs") ms"
  done
done
[[ -n ${FLOOR_ENV:-} ]] && echo "floor's environment: $FLOOR_ENV"
first=${SIZES%% *}
echo "game's renderer: $(sed -n "s/.*drawn by SDL's \(.*\) renderer.*/\1/p" "$WORK/$first/game-1.err")"
for size in $SIZES; do table "$size" "$WORK/$size"; done
