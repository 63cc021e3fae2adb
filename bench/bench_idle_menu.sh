#!/bin/bash
# What the main menu costs while nobody touches it: the game in a real window on a virtual
# display, clicked through to the menu, then its CPU time (all threads) over a quiet spell and its
# resident memory. The player is a returning one, whose menu is the one seen day to day.
# Usage: bench_idle_menu.sh <marelune3> [seconds] [screen]   (SHOT=<file.png> keeps a screenshot)
set -u
game=$(realpath "$1")
seconds=${2:-20}
screen_size=${3:-1024x768x24}
here=$(dirname "$0")
work=$(mktemp -d)
fail() {
    echo "FAIL: $*"
    exit 1
}
source "$here/../tests/support/xvfb_app.sh"

start_xvfb "$screen_size"
export XDG_DATA_HOME="$work/home" ALSOFT_DRIVERS=null
save="$work/home/Vorn/Zir3"
mkdir -p "$save"
# bench_startup saves a player who has seen the intro; a new one would meet the name dialog instead.
prepare="$here/../build/bench/bench_startup"
[ -x "${PREPARE:-$prepare}" ] || fail "no ${PREPARE:-$prepare}: build bench_startup or name it in PREPARE"
"${PREPARE:-$prepare}" --returning-player "$work/home" >/dev/null 2>&1 || fail "no returning player could be saved"
rm -f "$save/Log.html" "$save/app.log"
[ -n "${APP_INI:-}" ] && printf "$APP_INI" >"$save/app.ini"
(cd "$work" && exec "$game") >"$work/game.out" 2>&1 &
app_pid=$!
wait_window "Marelune 3"
for _ in $(seq 1 120); do
    grep -q "Main menu is shown." "$save/Log.html" 2>/dev/null && break
    kill -0 "$app_pid" 2>/dev/null || fail "the game ended before the main menu"
    xdotool mousemove --window "$window" 400 150 click 1
    sleep 0.5
done
grep -q "Main menu is shown." "$save/Log.html" || fail "the main menu never opened"
# A player's window has the focus; without a window manager nobody hands it over.
xdotool windowfocus --sync "$window"
# The menu's own entrance and the first movie frames are not idling.
sleep 3

ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
start=$(date +%s.%N)
sleep "$seconds"
after=$(ticks)
end=$(date +%s.%N)
[ -n "${SHOT:-}" ] && xwd -root -silent | convert xwd:- "png:$SHOT"
awk -v t=$((after - before)) -v hz="$hz" -v a="$start" -v b="$end" \
    'BEGIN { printf "idle main menu: %.2f s CPU in %.1f s = %.1f %% of one core\n", t / hz, b - a, 100 * t / hz / (b - a) }'
# The peak covers the whole way to the menu: logos, loading, intro.
awk '/^VmHWM|^VmRSS/ { printf "%s %.1f MiB\n", ($1 == "VmHWM:" ? "peak resident memory to the menu:" : "resident at the menu:           "), $2 / 1024 }' \
    "/proc/$app_pid/status"
grep -m1 "Video:" "$save/app.log" 2>/dev/null
