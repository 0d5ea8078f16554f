#!/bin/sh
# Works the game's real window as a desktop player does, under a window manager (xdotool keys,
# moves and resizes), while the game's own script only dumps its state. Each step waits for the
# state it led to; the game is ended as a desktop ends it (SIGTERM: SDL's quit). Run inside an
# X server with a window manager, from tests/WindowPlace_test.cpp:
#
#   window_place.sh DIR PART TEMPO ARGS...
#
# PART: large, fullscreen, move_and_quit, fullscreen_and_quit, reopen, reopen_and_leave,
# screenshot.
#
# DIR/out.txt gets the dumps, DIR/err.txt the log, DIR/geometry.txt one line per measure:
# "NAME X Y WIDTH HEIGHT LEFT RIGHT TOP BOTTOM", the picture's place and size on the desktop and
# the frame the window manager put around it. The status is 0 when every step was taken.
driver=window_place
. "$(dirname "$0")/game_driver.sh"

# The game's window, framed by the window manager and sized by the game.
find_framed_window() {
    find_window
    await_frames 20
}

# The picture's place and size, and the frame around it (_NET_FRAME_EXTENTS), as one line.
# (xwininfo: xdotool's geometry counts the frame's offset twice under a reparenting manager.)
measure() {
    info=$(xwininfo -id "$win")
    X=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
    Y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
    WIDTH=$(echo "$info" | sed -n 's/.*Width: *//p')
    HEIGHT=$(echo "$info" | sed -n 's/.*Height: *//p')
    extents=$(xprop -id "$win" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | tr -d ,)
    echo "$1 $X $Y $WIDTH $HEIGHT ${extents:-0 0 0 0}" >> "$dir/geometry.txt"
}

key() {
    xdotool key --window "$win" "$1"
}

# F1 from the start's 1280 x 720 by 960 x 540 to the largest size, and the correction half a
# second on.
large() {
    find_framed_window
    await '"aspectType":"Normal"'
    key F1
    await '"aspectType":"Small"'
    key F1
    await '"aspectType":"(Large|Other)"'
    await_frames 30
    measure large
    key F1  # and the cycle goes on
    await '"width":1280,"height":720,"aspectType":"Normal"'
    await_frames 10
}

# Full screen on and off by F11 (where the window opened), the window moved, then on and off by
# Alt+Enter, then on by F11 and left by F1 for its next size.
fullscreen() {
    find_framed_window
    measure opened
    key F11
    await '"width":1920,"height":1080'
    key F11
    await '"width":1280,"height":720'
    await_frames 20
    measure F11
    xdotool windowmove --sync "$win" 500 250
    await_frames 10
    measure before
    for keys in alt+Return; do
        key "$keys"
        await '"width":1920,"height":1080'
        key "$keys"
        await '"width":1280,"height":720'
        await_frames 20
        measure "$keys"
    done
    key F11
    await '"width":1920,"height":1080,"aspectType":"Large"'  # once recorded, half a second on
    key F1
    await '"width":1280,"height":720,"aspectType":"Normal"'
    await_frames 20
    measure F1
}

# Moved and resized by the player, then the game ended.
move_and_quit() {
    find_framed_window
    xdotool windowmove --sync "$win" 400 300
    xdotool windowsize --sync "$win" 1500 844
    await '"width":1500,"height":844'
    await_frames 30
    measure moved
}

# Moved, then full screen, and the game ended in it.
fullscreen_and_quit() {
    find_framed_window
    xdotool windowmove --sync "$win" 500 250
    await_frames 10
    measure moved
    key F11
    await '"width":1920,"height":1080'
    await_frames 10
}

# Opened in full screen as left, and out of it by F11 to the place and size of before.
reopen_and_leave() {
    find_framed_window
    await '"width":1920,"height":1080'
    measure reopened
    key F11
    await '"width":1280,"height":720'
    await_frames 20
    measure left
}

reopen() {
    find_framed_window
    measure reopened
}

screenshot() {
    find_framed_window
    measure shot
    key F12
    await_frames 10
}

run_part
