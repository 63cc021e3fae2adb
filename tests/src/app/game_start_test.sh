#!/bin/bash
# Starts the built game on a private virtual display with a fresh save folder, clicks through the
# start-up screens to the main menu, closes the window and checks the exit code and both logs.
# Usage: game_start_test.sh <marelune3> <close_window.py>
set -u
game=$1
closer=$2
work=$(mktemp -d)
fail() {
    echo "FAIL: $*"
    [ -f "$work/game.out" ] && sed 's/^/  game: /' "$work/game.out" | tail -20
    [ -f "$work/home/Vorn/Zir3/app.log" ] && sed 's/^/  app.log: /' "$work/home/Vorn/Zir3/app.log" | tail -12
    exit 1
}
source "$(dirname "$0")/../../support/xvfb_app.sh"

start_xvfb 1280x1024x24
export XDG_DATA_HOME="$work/home"
# Started from elsewhere: the game finds its data from its own path, not the working directory.
(cd "$work" && exec "$game") >"$work/game.out" 2>&1 &
app_pid=$!
wait_window "Marelune 3"

save="$work/home/Vorn/Zir3"
click_until_menu "$save"
sleep 1
close_and_expect_clean_exit "$closer" "$window"

expect_in_order "$save/Log.html" "Production name: Marelune 3 ( version: 1.0 )" "HGE is created." \
    "Main menu is shown." "StringManager is destroyed." "EntityManager is destroyed: 0" \
    "AudioManager is destroyed: 0" "ResourceManager is destroyed." "HGE is destroyed."
tail -c 70 "$save/Log.html" | grep -q '</body></html>$' || fail "Log.html does not end with its footer"
[ -f "$save/app.ini" ] && [ -f "$save/scores.hsc" ] || fail "the defaults were not copied to the save folder"
grep -q "^Windowed=" "$save/app.ini" || fail "the window mode was not stored"
echo "game reached the main menu and closed cleanly"
