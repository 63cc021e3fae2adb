#!/bin/bash
# Runs the engine demo on a virtual display, presses its close button and checks the exit and both logs.
# Usage: demo_close_test.sh <engine_demo> <close_window.py>
set -u
demo=$1
closer=$2
work=$(mktemp -d)
fail() { echo "FAIL: $*"; [ -f "$work/demo.out" ] && cat "$work/demo.out"; exit 1; }
source "$(dirname "$0")/../support/xvfb_app.sh"

start_xvfb
export ALSOFT_DRIVERS=null XDG_DATA_HOME="$work/home"
"$demo" >"$work/demo.out" 2>&1 &
app_pid=$!
wait_window "Engine demo"
sleep 1
close_and_expect_clean_exit "$closer" "$window"

save="$work/home/Vorn/EngineDemo"
expect_in_order "$save/app.log" "Production name: Engine demo ( version: 0.1 )" "----HINT: HGE is created." \
    "----HINT: EntityManager is created." "----HINT: StringManager is created." "Demo finished" \
    "----HINT: StringManager is destroyed." "----HINT: EntityManager is destroyed (0)." \
    "----HINT: AudioManager is destroyed (0)." "----HINT: HGE is destroyed."
expect_in_order "$save/Log.html" "Computername: " "Production name: Engine demo ( version: 0.1 )" \
    "HGE is created." "EntityManager is created." "StringManager is destroyed." "EntityManager is destroyed: 0" \
    "AudioManager is destroyed: 0" "HGE is destroyed."
tail -c 70 "$save/Log.html" | grep -q '</body></html>$' || fail "Log.html does not end with its footer"
echo "demo closed cleanly"
