#!/bin/bash
# A new player's first visits, driven from outside as a person would: real X input and screenshots.
# Logos clicked away, a name typed, the relaxed mode chosen, the world map's message closed, the
# first location entered; the first six levels played to their wins by a bot that reads the board
# from the screen with the level file's own layout; a building bought on the second visit to the
# local map; the next level left in the middle through the in-game menu; the window closed; the
# game started again and the level taken up with Continue, its board as it was left. Checks the
# screen where it must change, the profile, scores and settings on disk, and that "Log.html" holds
# no Error row.
# Usage: game_journey_test.sh <marelune3> <close_window.py>
set -u
game=$1
closer=$2
here=$(dirname "$0")
bot="$here/board_bot.py"
data="$(dirname "$game")/data"
work=$(mktemp -d)
fail() {
    echo "FAIL: $*"
    # SHOTS=<folder> keeps the screenshots for a look.
    [ -n "${SHOTS:-}" ] && mkdir -p "$SHOTS" && cp -r "$work"/shot*.xwd "$work"/home/Vorn/Zir3/* "$SHOTS"/ 2>/dev/null
    [ -f "$work/game.out" ] && sed 's/^/  game: /' "$work/game.out" | tail -20
    exit 1
}
source "$here/../../support/xvfb_app.sh"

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
log_count() { grep -c "$1" "$save/Log.html" 2>/dev/null; }
menu_shown() { [ "$(log_count "Main menu is shown.")" -ge "$1" ]; }
local_map_shown() { [ "$(log_count "hands over to LocalMapScreen")" -ge "$1" ]; }
no_error_rows() { ! grep -q '>Error<' "$save/Log.html"; }

start_game() {
    (cd "$work" && exec "$game") >"$work/game.out" 2>&1 &
    app_pid=$!
    wait_window "Marelune 3"
}

# Plays the run's n-th level to its win (or, with a move count, that many moves of it).
play_level() {
    local n=$1; shift
    python3 "$bot" play "$window" "$data" "$save/Log.html" --level "$n" --timeout 400 "$@" ||
        fail "the bot could not play level $n"
}
read_board() { python3 "$bot" read "$window" "$data" "$save/Log.html"; }
# Closes the local map's tutorial messages; their OK answers to Enter.
close_messages() {
    for _ in 1 2 3 4; do
        key Return
        sleep 1.2
    done
}
play_button() { click 745 560; }

# --- Typing and the keys every window answers to (kept apart from the journey's steps) ---
# Counts the pixels of the window that are nearly white or clearly green, in a rectangle.
measure() {
    python3 - "$here" "$window" "$@" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from board_bot import Shot
what, x0, y0, x1, y1 = sys.argv[3], *map(int, sys.argv[4:8])
shot = Shot(sys.argv[2])
pixels = [shot.rgb(x, y) for y in range(y0, y1) for x in range(x0, x1)]
if what == "white":
    print(sum(1 for p in pixels if min(p) > 200))
else:
    print(sum(1 for r, g, b in pixels if g > r + 40 and g > b + 40))
PY
}
# Types a name as fast as a typist does, several keys within one frame; it must show in the box
# and arrive whole.
type_name_quickly() {
    local name=$1
    xdotool type --window "$window" --delay 8 "$name"
    sleep 0.5
    [ "$(measure white 250 262 398 298)" -gt 40 ] || fail "the name being typed does not show in the box"
    key Return
    wait_for 10 test -f "$save/$name.dat" || fail "the name typed quickly did not arrive whole: $(ls "$save")"
}
# The in-game menu's green RESUME button shows at the top of its column.
menu_open() { [ "$(measure green 340 150 460 170)" -gt 600 ]; }
# On a running level: Escape closes the level's messages one by one, then opens the in-game menu,
# and closes it again; F11 twice leaves the window as it was (without a window manager the desktop
# keeps the window's size, so only the kept mode in "app.ini" at the end tells).
escape_and_f11_on_a_level() {
    for _ in 1 2 3 4; do
        key Escape
        sleep 1.5
        menu_open && break
    done
    menu_open || fail "Escape did not open the in-game menu"
    key Escape                 # RESUME
    sleep 1.5
    menu_open && fail "Escape did not close the in-game menu"
    key F11
    sleep 1
    key F11
    sleep 1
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
type_name_quickly Mira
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
wait_for 15 grep -q "Level started: " "$save/Log.html" || fail "level 1 never started"
sleep 4
screen changed "level 1 should show"
escape_and_f11_on_a_level

# --- Levels 1 to 3, the first visit to the local map ---
play_level 1
play_level 2
play_level 3
wait_for 20 local_map_shown 1 || fail "the local map did not follow level 3"
sleep 3
screen changed "the local map should show"
close_messages
screen changed "the local map's messages should have closed"
play_button

# --- Levels 4 to 6, then a building bought ---
play_level 4
play_level 5
play_level 6
wait_for 20 local_map_shown 2 || fail "the local map did not follow level 6"
sleep 3
close_messages
screen
cp "$save/Mira.dat" "$work/before_purchase.dat"
# A message window may still open over the map and take the click: then Enter closes it and the
# player tries again.
bought=""
for _ in 1 2 3 4; do
    click 244 578              # the first building's button
    sleep 2.5
    screen
    key Return                 # build, or OK
    sleep 3
    if grep -q "Building bought: " "$save/Log.html"; then
        bought=yes
        break
    fi
done
[ -n "$bought" ] || fail "no building was bought"
cmp -s "$work/before_purchase.dat" "$save/Mira.dat" && fail "the purchase was not saved"
screen changed "the building should stand"
close_messages
play_button

# --- Level 7 left in the middle ---
play_level 7 --moves 3
sleep 3
read_board >"$work/board_left.txt" || fail "the board of level 7 could not be read"
screen
# A message window open over the level would take the click; its OK answers to Enter.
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
[ -s "$save/Mira.dat" ] || fail "no profile on disk"
[ -s "$save/scores.hsc" ] || fail "no score table on disk"

# --- Second start: Continue takes the level up where it was ---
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
wait_for 15 grep -q "Level restored: " "$save/Log.html" || fail "the level was not restored"
sleep 4
screen changed "the level should be back"
read_board >"$work/board_back.txt" || fail "the restored board could not be read"
diff "$work/board_left.txt" "$work/board_back.txt" >"$work/board.diff" ||
    fail "the board came back changed: $(cat "$work/board.diff")"
close_and_expect_clean_exit "$closer" "$window"
no_error_rows || fail "Log.html holds an Error row after Continue"

# --- Continue after each way of leaving a level: the window closed on a board and on a scene, ---
# --- Menu and Exit against the clock, and Help read for longer than the clock would allow ---
# The row written when a level is kept and the one written when it comes back name the field, the
# level, the time used, the score and the lives: they must be the same.
# True once the log holds more rows with the text than the given count.
more_rows() { [ "$(log_count "$1")" -gt "$2" ]; }
kept_row() { grep -o "Level $1: [^<]*" "$save/Log.html" | tail -1 | sed "s/^Level $1: //"; }
expect_kept() {
    [ -n "$(kept_row stored)" ] && [ "$(kept_row stored)" = "$(kept_row restored)" ] ||
        fail "$1 came back changed: kept \"$(kept_row stored)\", back \"$(kept_row restored)\""
}
# A new start up to the main menu; with "continue", PLAY and yes up to the level's return.
start_again() {
    local menus restores
    menus=$(log_count "Main menu is shown.")
    restores=$(log_count "Level restored: ")
    start_game
    for _ in $(seq 1 120); do
        menu_shown $((menus + 1)) && break
        kill -0 "$app_pid" 2>/dev/null || fail "the game ended before the main menu"
        click 400 150
        sleep 0.5
    done
    menu_shown $((menus + 1)) || fail "the main menu never opened again"
    sleep 2
    [ "${1:-}" = continue ] || return 0
    key Return                 # PLAY
    sleep 3
    key Return                 # yes, continue
    wait_for 15 more_rows "Level restored: " "$restores" || fail "the level was not restored"
    sleep 3
}
# The window was closed on level 7's board: it comes back as it was.
start_again continue
expect_kept "the board of a closed window"
read_board >"$work/board_closed.txt" || fail "the board could not be read after the window was closed"
diff "$work/board_back.txt" "$work/board_closed.txt" >"$work/board.diff" ||
    fail "the board came back changed after the window was closed: $(cat "$work/board.diff")"
# Level 7 won, the hidden-object scene of level 8 begins; the window is closed on it.
play_level "$(($(log_count "Level started: ") + $(log_count "Level restored: ")))"
wait_for 20 grep -q 'Level started: data.Level.hidden_01.xml' "$save/Log.html" || fail "level 8 never started"
# The scene's two messages: the first opens some four seconds in (the intro, then two seconds of the
# scene), the second once the first is closed. Each is closed by Enter, with room to spare.
sleep 6
key Return
sleep 2
key Return
sleep 3
screen
close_and_expect_clean_exit "$closer" "$window"
start_again continue
expect_kept "the hidden-object scene"
kept_row restored | grep -q "field of kind 3, level 8," || fail "not the scene of level 8: $(kept_row restored)"
screen changed "the scene should be back"
close_and_expect_clean_exit "$closer" "$window"
# No to Continue warns before it wipes the journey; a new one in timed mode.
start_again
key Return                     # PLAY
sleep 3
key Escape                     # no, do not continue
sleep 3
screen changed "the question about a new journey should show"
key Return                     # yes, a new journey
sleep 3
# The score of the journey given up may enter the table first; its window closes on Enter.
for _ in 1 2 3; do
    click 500 358              # timed
    sleep 3
    grep -q "New game: timed mode" "$save/Log.html" && break
    key Return
    sleep 3
done
grep -q "New game: timed mode" "$save/Log.html" || fail "no new game in timed mode"
sleep 1
key Return                     # the story message
sleep 3
starts=$(log_count "Level started: ")
click 171 469                  # the first location
wait_for 15 more_rows "Level started: " "$starts" || fail "level 1 never started again"
sleep 4
for _ in 1 2 3; do             # the level's first tutorial messages
    key Return
    sleep 1.2
done
entered=$SECONDS
click 80 558                   # the HUD's menu
sleep 2
click 400 230                  # HELP
sleep 12
screen changed "the help pages should show"
key Escape                     # the help closes
sleep 1.5
key Escape                     # the menu resumes the level
sleep 2
click 80 558
sleep 2
stored=$(log_count "Level stored: ")
menus=$(log_count "Main menu is shown.")
click 400 440                  # EXIT
sleep 2
key Return                     # yes
wait_for 15 more_rows "Level stored: " "$stored" || fail "the timed level was not kept"
in_level=$((SECONDS - entered))
kept_row stored | grep -q "field of kind 1, level 1," || fail "not level 1 kept: $(kept_row stored)"
used=$(kept_row stored | sed -n 's/.*time used \([0-9]*\).*/\1/p')
lives=$(kept_row stored | sed -n 's/.*lives \([0-9]*\).*/\1/p')
[ -n "$used" ] && [ "$used" -le $((in_level - 8)) ] ||
    fail "the clock ran while the help was read: ${used}s used of ${in_level}s in the level"
[ "$lives" = 5 ] || fail "a life was lost while reading: $(kept_row stored)"
wait_for 15 menu_shown $((menus + 1)) || fail "EXIT did not lead back to the main menu"
sleep 2
restores=$(log_count "Level restored: ")
key Return                     # PLAY
sleep 3
key Return                     # yes, continue
wait_for 15 more_rows "Level restored: " "$restores" || fail "the timed level was not restored"
sleep 2
expect_kept "the timed board left through the menu"
close_and_expect_clean_exit "$closer" "$window"
no_error_rows || fail "Log.html holds an Error row after the levels were left and taken up"
echo "a new player won six levels, bought a building, left level 7 and took it up again as it was"
