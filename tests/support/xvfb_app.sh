# Shared by the tests that start a built program on a private virtual display (sourced, not run).
# The caller sets $work (a scratch folder) and $app_pid once its program runs; fail() reports and exits.

xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Starts Xvfb on a display it picks itself and exports DISPLAY for the x11 video driver.
start_xvfb() {
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    # The number is complete once its line ends.
    for _ in $(seq 1 100); do
        [ "$(wc -l <"$work/display")" -ge 1 ] && break
        sleep 0.1
    done
    [ "$(wc -l <"$work/display")" -ge 1 ] || fail "no virtual display"
    export DISPLAY=":$(head -n1 "$work/display")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
}

# Sets $window to the id of the window with this exact title once it appears.
wait_window() {
    local title=$1
    window=""
    for _ in $(seq 1 150); do
        window=$(xdotool search --name "^$title\$" 2>/dev/null | tail -1)
        [ -n "$window" ] && break
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended before its window appeared"
        sleep 0.2
    done
    [ -n "$window" ] || fail "the window \"$title\" never appeared"
}

# Clicks the game's window until its log in the save folder says the main menu is shown.
click_until_menu() {
    local save=$1
    for _ in $(seq 1 120); do
        grep -q "Main menu is shown." "$save/Log.html" 2>/dev/null && return 0
        kill -0 "$app_pid" 2>/dev/null || fail "the game ended before the main menu"
        xdotool mousemove --window "$window" 400 300 click 1 2>/dev/null
        sleep 0.5
    done
    fail "the main menu never opened"
}

# Sends the window manager's close request, waits for the program to end and checks exit code 0.
close_and_expect_clean_exit() {
    local closer=$1 window=$2
    python3 "$closer" "$window" || fail "could not send the close request"
    for _ in $(seq 1 100); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app_pid" 2>/dev/null && fail "the program did not close"
    wait "$app_pid"
    local rc=$?
    app_pid=""
    [ "$rc" -eq 0 ] || fail "exit code $rc"
}

# Each wanted text must appear in the file, in this order.
expect_in_order() {
    local file=$1; shift
    local at=0
    for line in "$@"; do
        found=$(awk -v want="$line" -v from="$at" 'NR > from && index($0, want) { print NR; exit }' "$file")
        [ -n "$found" ] || fail "$(basename "$file"): missing or out of order: $line"
        at=$found
    done
}
