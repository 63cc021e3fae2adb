#!/bin/bash
# A new player's first visit, driven from outside as a person would: real X input and screenshots.
# Logos clicked away, a name typed, the relaxed mode chosen, the world map's message closed, the
# first location entered, level 1 shown, left through the in-game menu; the window closed; the game
# started again and the level taken up with Continue. Checks the screen changes where it must, the
# profile and settings on disk, and that "Log.html" holds no Error row.
# Usage: game_journey_test.sh <marelune3> <close_window.py>
set -u
game=$1
closer=$2
work=$(mktemp -d)
fail() {
    echo "FAIL: $*"
    # SHOTS=<folder> keeps the screenshots for a look.
    [ -n "${SHOTS:-}" ] && mkdir -p "$SHOTS" && cp -r "$work"/shot*.xwd "$work"/home/Vorn/Zir3/* "$SHOTS"/ 2>/dev/null
    [ -f "$work/game.out" ] && sed 's/^/  game: /' "$work/game.out" | tail -20
    exit 1
}
source "$(dirname "$0")/../../support/xvfb_app.sh"

start_xvfb 1280x1024x24
export XDG_DATA_HOME="$work/home" ALSOFT_DRIVERS=null
save="$work/home/Vorn/Zir3"
mkdir -p "$save"
# A window of the game's own size: window coordinates are then the game's.
printf '[SYSTEM]\nWindowed=1\n' >"$save/app.ini"

shot=0
last=""
# Takes a screenshot of the window; with "changed", it must differ from the previous one.
screen() {
    shot=$((shot + 1))
    local file="$work/shot$shot.xwd"
    xwd -id "$window" -silent >"$file" || fail "no screenshot"
    if [ "${1:-}" = changed ] && [ -n "$last" ] && cmp -s "$last" "$file"; then
        fail "the screen did not change: $2"
    fi
    last=$file
}
click() { xdotool mousemove --window "$window" "$1" "$2" sleep 0.2 click 1; }
key() { xdotool key --window "$window" "$@"; }
# Waits up to the given seconds for a condition given as a command.
wait_for() {
    local seconds=$1; shift
    for _ in $(seq 1 $((seconds * 5))); do
        "$@" && return 0
        kill -0 "$app_pid" 2>/dev/null || fail "the game ended early"
        sleep 0.2
    done
    return 1
}
menu_shown() { [ "$(grep -c "Main menu is shown." "$save/Log.html" 2>/dev/null)" -ge "$1" ]; }
no_error_rows() { ! grep -q '>Error<' "$save/Log.html"; }

start_game() {
    (cd "$work" && exec "$game") >"$work/game.out" 2>&1 &
    app_pid=$!
    wait_window "Marelune 3"
}

# --- First start: a new player ---
start_game
for _ in $(seq 1 120); do
    menu_shown 1 && break
    kill -0 "$app_pid" 2>/dev/null || fail "the game ended before the main menu"
    click 400 150
    sleep 0.5
done
menu_shown 1 || fail "the main menu never opened"
sleep 2
screen
xdotool type --window "$window" --delay 120 "Mira"
key Return
wait_for 10 test -f "$save/Mira.dat" || fail "no profile after the name was typed"
sleep 1
screen changed "the name window should have closed"
key Return                     # PLAY
sleep 3
screen changed "the game-mode question should show"
click 300 358                  # relaxed
sleep 4
screen changed "the world map should show"
key Return                     # the story message
sleep 3
click 171 469                  # the first location
sleep 8
screen changed "level 1 should show"
# The tutorial's two messages come first: while one is open, the board and the HUD behind it take no click.
key Return
sleep 2
key Return
sleep 2
click 80 558                   # the HUD's menu
sleep 3
screen changed "the in-game menu should show"
click 400 440                  # EXIT
sleep 2
key Return                     # yes
wait_for 15 menu_shown 2 || fail "EXIT did not lead back to the main menu"
sleep 2
close_and_expect_clean_exit "$closer" "$window"
grep -q "^Windowed=1" "$save/app.ini" || fail "the window mode was not kept"
no_error_rows || fail "Log.html holds an Error row"

# --- Second start: Continue takes the level up ---
start_game
for _ in $(seq 1 120); do
    menu_shown 3 && break
    kill -0 "$app_pid" 2>/dev/null || fail "the game ended before the main menu"
    click 400 150
    sleep 0.5
done
menu_shown 3 || fail "the main menu never opened the second time"
sleep 2
screen
key Return                     # PLAY
sleep 3
screen changed "the continue question should show"
key Return                     # yes
sleep 8
screen changed "the level should be back"
close_and_expect_clean_exit "$closer" "$window"
no_error_rows || fail "Log.html holds an Error row after Continue"
echo "a new player reached level 1, left it and took it up again"
