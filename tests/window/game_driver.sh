# Shared by the window drivers (real_mouse.sh, window_place.sh), sourced once `driver` (the name
# their errors start with) and `dir` are set and the remaining arguments are the game's command:
# starts the game with its dumps in DIR/out.txt and its log in DIR/err.txt, and gives the steps
# that end it and wait on its dumps.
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

last() { tail -n 1 "$out" 2>/dev/null; }

# The first value of KEY in the last dump, quotes left out.
field() { last | grep -o "\"$1\":[^,}]*" | head -n 1 | cut -d: -f2 | tr -d '"'; }

# Until the last dump matches the extended regular expression.
await() {
    tries=0
    until last | grep -Eq "$1"; do
        tries=$((tries + 1))
        [ "$tries" -le 300 ] || fail "no dump matched $1 within 60 s"
        sleep 0.2
    done
}
