#!/bin/sh
# Plays the game in its real window with X mouse events (xdotool), as a player's hand would,
# while the game's own script only dumps its state. Each step waits for the state that the last
# one led to (the waits only keep a broken game from hanging the run), then the game is ended
# as a desktop ends it (SIGTERM: SDL's quit). Run inside an X server, from
# tests/RealMouse_test.cpp:
#
#   real_mouse.sh DIR PART TEMPO ARGS...
#
# PART: journey, settings, fullscreen_settings, fullscreen_f1, hidden_release_minimise or
# hidden_release_unmap.
#
# DIR/out.txt gets the dumps, DIR/err.txt the log; the status is 0 when every step was taken.
driver=real_mouse
. "$(dirname "$0")/game_driver.sh"

# The game's window and its size.
find_sized_window() {
    find_window
    eval "$(xdotool getwindowgeometry --shell "$win")"
}

# A layout point (the 1920 x 1080 canvas, origin at its centre, y up, fitted into the window
# and centred) in window pixels.
to_pixels() {
    awk -v x="$1" -v y="$2" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
        s = w / 1920; if (h / 1080 < s) s = h / 1080
        printf "%d %d\n", w / 2 + x * s, h / 2 - y * s }'
}

point() { # X Y: the pointer to that layout point
    xy=$(to_pixels "$1" "$2")
    xdotool mousemove --window "$win" "${xy% *}" "${xy#* }"
}

press() { # X Y: a click there
    point "$1" "$2"
    xdotool click 1
}

# One click on a comic, then until it shows its next step, hands over or leaves the screen.
turn_page() {
    state=$(field comicState) screen=$(field screen)
    press 0 0
    await_dump "field(\"comicState\") != \"$state\" || field(\"screen\") != \"$screen\" ||
                field(\"gameMode\") != \"Comic\"" \
        "a click did not turn the page of $screen at step $state"
}

# Clicks through the comics of the screens until the last dump shows SCREEN.
read_through_to() {
    clicks=0
    until [ "$(field screen)" = "$1" ]; do
        if [ "$(field gameMode)" = Comic ]; then
            clicks=$((clicks + 1))
            [ "$clicks" -le 60 ] || fail "60 clicks did not lead to $1"
            turn_page
        else
            await_dump "field(\"screen\") == \"$1\" || field(\"gameMode\") == \"Comic\"" \
                "neither $1 nor a comic came"
        fi
    done
}

journey() {
    find_sized_window
    await '"screen":"Boot"'
    await_dump 'at_least("time", 0.5)' "half a second did not pass"  # the language window grown
    press 240 -110                                      # ButtonE
    await '"screen":"TitleE".*"overlay":\{"active":false'
    press 0 0                                           # the title gives way to its intro
    read_through_to AdvE
    read_through_to Play
    await '"manual":\{"open":true'                      # 1.5 s into the first play
}

# The first play's manual closed, the menu opened and the settings window opened from it.
open_settings() {
    await '"manual":\{"open":true'
    press 760 460                                       # ManualCloseButton
    await '"manual":\{"open":false'
    press 910 0                                         # OpenArrow, the menu closed
    await '"option":\{"isOpen":true,"isMoving":false\}'
    press 710 -190                                      # SettingButton, the menu open
    await '"setting":true'
}

# The music slider pressed where its handle shows 0.8 and dragged to 0.55, held there. Its track
# runs from -130 to 470 at the height 230: 0.8 is at 350.
drag_music_halfway() {
    point 350 230
    xdotool mousedown 1
    point 300 230
    point 200 230
    await '"sliders":\[0\.5'
}

# The settings window opened, and the music slider dragged from 0.8 to 0.55, held there, then
# on to 0.3 and let go.
settings_steps() {
    open_settings
    drag_music_halfway
    point 100 230
    point 50 230
    await '"sliders":\[0\.[23]'
    xdotool mouseup 1
    await_frames 10                                     # the release delivered and saved
}

settings() {
    find_sized_window
    settings_steps
}

# The same in full screen (F11), which a window manager gives the window.
fullscreen_settings() {
    find_sized_window
    xdotool key --window "$win" F11
    await '"width":1920,"height":1080'
    eval "$(xdotool getwindowgeometry --shell "$win")"
    [ "$WIDTH" = 1920 ] || fail "the game reports full screen, the window is $WIDTH wide"
    settings_steps
}

# In full screen F1 takes the window out of it, to the next of the fixed sizes.
fullscreen_f1() {
    find_sized_window
    await '"aspectType":"Normal"'
    xdotool key --window "$win" F11
    await '"width":1920,"height":1080,"aspectType":"Large"'  # once recorded, half a second on
    xdotool key --window "$win" F1
    await '"width":1280,"height":720,"aspectType":"Normal"'
    await_frames 30                                     # and it stays there
    eval "$(xdotool getwindowgeometry --shell "$win")"
    [ "$WIDTH" = 1280 ] || fail "the game reports 1280 x 720, the window is $WIDTH wide"
}

# The music slider dragged from 0.8 to 0.55, the window hidden ($1: minimise or unmap) while
# the button is held, the button let go there, the window back, the bare pointer moved over
# the slider's track, and then a click on the track at 0.3.
hidden_release() {
    find_sized_window
    open_settings
    drag_music_halfway
    if [ "$1" = minimise ]; then
        xdotool windowminimize --sync "$win"
    else
        xdotool windowunmap --sync "$win"
    fi
    await_frames 10
    xdotool mouseup 1
    await_frames 10
    if [ "$1" = minimise ]; then
        xdotool windowactivate --sync "$win"
    else
        xdotool windowmap --sync "$win"
    fi
    await_frames 10
    point 100 230
    await_frames 5
    point 0 230
    await_frames 5
    point -100 230
    await_frames 10
    press 50 230                                        # and a new click is a press again
    await '"sliders":\[0\.[23]'
    await_frames 10
}

hidden_release_minimise() { hidden_release minimise; }
hidden_release_unmap() { hidden_release unmap; }

run_part
