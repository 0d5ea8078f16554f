# Shared by the window drivers (real_mouse.sh, window_place.sh), sourced once `driver` (the name
# their errors start with) is set, with the driver's arguments DIR PART TEMPO ARGS...: starts the
# game (TEMPO ARGS...) with its dumps in DIR/out.txt and its log in DIR/err.txt, and gives the
# steps that end it and wait on its dumps (through await_output.sh). The driver ends with
# run_part, which takes the steps of the function PART and ends the game.
set -u
dir=$1 part=$2
shift 2
. "$(dirname "$0")/await_output.sh"

out=$dir/out.txt

"$@" > "$out" 2> "$dir/err.txt" &
game=$!

stop() {
    kill -TERM "$game" 2>/dev/null
    wait "$game"
}

fail() {
    echo "$driver: $*" >&2
    stop
    exit 1
}

# The last whole dump (the game may be writing the next one).
last() {
    if [ "$(tail -c 1 "$out" 2>/dev/null)" = "" ]; then
        tail -n 1 "$out" 2>/dev/null
    else
        tail -n 2 "$out" 2>/dev/null | head -n 1
    fi
}

# The first value of KEY in the last dump, quotes left out.
field() { last | grep -o "\"$1\":[^,}]*" | head -n 1 | cut -d: -f2 | tr -d '"'; }

# Until a dump from the last one on meets the awk CONDITION (await_output.sh); the game's end or
# the limit fails the run, saying WHAT was awaited.
await_dump() { # CONDITION WHAT
    await_output "$game" "$out" 1 "$1" || fail "$2 (the game ended or hung)"
}

# Until a dump from the last one on matches the extended regular expression.
await() {
    export AWAIT_PATTERN="$1"
    await_dump '$0 ~ ENVIRON["AWAIT_PATTERN"]' "no dump matched $1"
}

# Until N more frames have run.
await_frames() {
    await_dump "at_least(\"frame\", $(field frame) + $1)" "$1 frames did not run"
}

# The game's window, once the game has dumped its first state.
find_window() {
    await '"screen":'
    win=$(xdotool search --name '^Tempo$' | head -n 1)
    [ -n "$win" ] || fail "no window named Tempo"
}

run_part() {
    "$part"
    stop
}
