#!/bin/bash
# Starts the built game on a private virtual display with a fresh save folder, clicks through the
# start-up screens to the main menu, closes the window and checks the exit code and both logs.
# Usage: game_start_test.sh <marelune3> <close_window.py>
set -u
game=$1
closer=$2
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    [ -f "$work/game.out" ] && sed 's/^/  game: /' "$work/game.out" | tail -20
    [ -f "$work/home/Vorn/Zir3/app.log" ] && sed 's/^/  app.log: /' "$work/home/Vorn/Zir3/app.log" | tail -12
    exit 1
}

# The server picks a free display and tells us its number.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "no virtual display"
export DISPLAY=":$(head -n1 "$work/display")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/home"

# Started from elsewhere: the game finds its data from its own path, not the working directory.
(cd "$work" && exec "$game") >"$work/game.out" 2>&1 &
game_pid=$!
window=""
for _ in $(seq 1 150); do
    window=$(xdotool search --name "^Marelune 3$" 2>/dev/null | tail -1)
    [ -n "$window" ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window appeared"
    sleep 0.2
done
[ -n "$window" ] || fail "the game window never appeared"

save="$work/home/Vorn/Zir3"
menu=""
for _ in $(seq 1 120); do
    if grep -q "Main menu is shown." "$save/Log.html" 2>/dev/null; then menu=yes; break; fi
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before the main menu"
    xdotool mousemove --window "$window" 400 300 click 1 2>/dev/null
    sleep 0.5
done
[ -n "$menu" ] || fail "the main menu never opened"
sleep 1
python3 "$closer" "$window" || fail "could not send the close request"
for _ in $(seq 1 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not close"
wait "$game_pid"
rc=$?
game_pid=""
[ "$rc" -eq 0 ] || fail "exit code $rc"

expect_in_order() {
    local file=$1; shift
    local at=0
    for line in "$@"; do
        found=$(awk -v want="$line" -v from="$at" 'NR > from && index($0, want) { print NR; exit }' "$file")
        [ -n "$found" ] || fail "$(basename "$file"): missing or out of order: $line"
        at=$found
    done
}
expect_in_order "$save/Log.html" "Production name: Marelune 3 ( version: 1.0 )" "HGE is created." \
    "Main menu is shown." "StringManager is destroyed." "EntityManager is destroyed: 0" \
    "AudioManager is destroyed: 0" "ResourceManager is destroyed." "HGE is destroyed."
tail -c 70 "$save/Log.html" | grep -q '</body></html>$' || fail "Log.html does not end with its footer"
[ -f "$save/app.ini" ] && [ -f "$save/scores.hsc" ] || fail "the defaults were not copied to the save folder"
grep -q "^Windowed=" "$save/app.ini" || fail "the window mode was not stored"
echo "game reached the main menu and closed cleanly"
