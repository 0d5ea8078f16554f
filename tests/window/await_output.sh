# The one wait of the window tests' shell scripts: on what the game reports in a file it writes
# (its dumps, its log, its recording), never on the clock. Sourced by the window drivers and by
# the shell lines the window tests write; tests/AwaitReport.hpp is the same wait for C++.
#
#   await_output PID FILE FROM CONDITION
#
# Reads FILE as it grows, from its FROM-th line from the end ("1": the last line there now) or,
# with a "+", from its start ("+1"), until a line meets CONDITION, an awk condition on the line
# ($0; NR counts the lines read), status 0. Status 1 when the process PID ends first or when
# AWAIT_LIMIT seconds pass, which only a hung game reaches. In CONDITION, field(KEY) is the first
# value of KEY in a dump line, quotes left out, and at_least(KEY, N) says whether it is a number
# of at least N.
: "${AWAIT_LIMIT:?the wait's limit in seconds (tests/AwaitReport.hpp gives it)}"

await_line_by_line=
awk -W interactive 'BEGIN {}' < /dev/null > /dev/null 2>&1 && await_line_by_line="-W interactive"

await_output() {
    await_fifo=$(mktemp -u "${TMPDIR:-/tmp}/tempo-await.XXXXXX")
    mkfifo "$await_fifo" || return 1
    # tail follows by inotify; it ends with the process, or at the limit.
    timeout "$AWAIT_LIMIT" tail -s 0.1 --pid="$1" -n "$3" -F "$2" > "$await_fifo" 2>/dev/null &
    await_follower=$!
    # mawk reads a pipe in blocks unless told to read it line by line.
    awk $await_line_by_line '
        function field(key, found) {
            if (!match($0, "\"" key "\":[^,}]*")) return ""
            found = substr($0, RSTART + length(key) + 3, RLENGTH - length(key) - 3)
            gsub(/"/, "", found)
            return found
        }
        function at_least(key, least, value) {
            value = field(key)
            return value != "" && value + 0 >= least + 0
        }
        '"$4"' { met = 1; exit }
        END { exit !met }' < "$await_fifo"
    await_status=$?
    kill "$await_follower" 2>/dev/null
    wait "$await_follower" 2>/dev/null
    rm -f "$await_fifo"
    return "$await_status"
}
