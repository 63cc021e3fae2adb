#!/bin/bash
# Runs the engine demo on a virtual display, presses its close button and checks the exit and both logs.
# Usage: demo_close_test.sh <engine_demo> <close_window.py>
set -u
demo=$1
closer=$2
work=$(mktemp -d)
xvfb_pid=""
demo_pid=""
cleanup() {
    [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A display number nobody holds.
for n in $(seq 70 99); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    sleep 1
    if kill -0 "$xvfb_pid" 2>/dev/null; then display=":$n"; break; fi
    xvfb_pid=""
done
[ -n "$xvfb_pid" ] || fail "no virtual display"
export DISPLAY=$display SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null XDG_DATA_HOME="$work/home"

"$demo" >"$work/demo.out" 2>&1 &
demo_pid=$!
window=""
for _ in $(seq 1 100); do
    window=$(xdotool search --name "^Engine demo$" 2>/dev/null | tail -1)
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || fail "the demo window never appeared"
sleep 1
python3 "$closer" "$window" || fail "could not send the close request"
for _ in $(seq 1 100); do
    kill -0 "$demo_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$demo_pid" 2>/dev/null && fail "the demo did not close"
wait "$demo_pid"
rc=$?
demo_pid=""
[ "$rc" -eq 0 ] || fail "exit code $rc: $(cat "$work/demo.out")"

save="$work/home/Vorn/EngineDemo"
expect_in_order() {
    local file=$1; shift
    local at=0
    for line in "$@"; do
        found=$(awk -v want="$line" -v from="$at" 'NR > from && index($0, want) { print NR; exit }' "$file")
        [ -n "$found" ] || fail "$(basename "$file"): missing or out of order: $line"
        at=$found
    done
}
expect_in_order "$save/app.log" "Production name: Engine demo ( version: 0.1 )" "----HINT: HGE is created." \
    "----HINT: EntityManager is created." "----HINT: StringManager is created." "Demo finished" \
    "----HINT: StringManager is destroyed." "----HINT: EntityManager is destroyed (0)." \
    "----HINT: AudioManager is destroyed (0)." "----HINT: HGE is destroyed."
expect_in_order "$save/Log.html" "Computername: " "Production name: Engine demo ( version: 0.1 )" \
    "HGE is created." "EntityManager is created." "StringManager is destroyed." "EntityManager is destroyed: 0" \
    "AudioManager is destroyed: 0" "HGE is destroyed."
tail -c 70 "$save/Log.html" | grep -q '</body></html>$' || fail "Log.html does not end with its footer"
echo "demo closed cleanly"
