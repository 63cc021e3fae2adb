#!/bin/bash
# The game as a player meets it, beside a peer casual game measured the same way in the same run:
# first picture after process start, main menu (logos clicked away), peak memory, idle CPU at the menu.
# The game meets a returning player, who has seen the intro and so may skip it as the logos.
# Each program gets a virtual display of its own, a private home and no sound card.
# Usage: bench_startup.sh <build folder> [seconds of idling] [peer program...]
#        GAME=<other marelune3> bench_startup.sh ...  measures another build of the game with these tools
# Peers: gweled (default when installed) and swell-foop, from Debian: apt-get install gweled swell-foop.
set -u
build=$(realpath "$1")
seconds=${2:-20}
shift $(($# < 2 ? $# : 2))
peers=("$@")
if [ ${#peers[@]} -eq 0 ]; then
    for p in /usr/games/gweled /usr/games/swell-foop; do [ -x "$p" ] && peers+=("$p"); done
fi
probe="$build/bench/first_picture"
prepare="$build/bench/bench_startup"
game=$(realpath "${GAME:-$build/game/marelune3}")
[ -x "$probe" ] && [ -x "$prepare" ] && [ -x "$game" ] || { echo "build the game, bench/first_picture and bench/bench_startup first"; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT

now_ns() { date +%s%N; }
field() { awk -v k="$1" '$1 == k { print $2; exit }' "$2"; }
kib() { awk -v k="$1:" '$1 == k { print $2 }' "/proc/$2/status"; }
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

start_display() {
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 1 100); do
        [ "$(wc -l <"$work/display")" -ge 1 ] && break
        sleep 0.1
    done
    export DISPLAY=":$(head -n1 "$work/display")"
}

stop_display() {
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
}

# Runs one program; leaves its figures in the variables named after the table's rows.
measure() {
    local name=$1; shift
    local home="$work/$name-home" out="$work/$name.out"
    mkdir -p "$home/.config" "$home/.local/share"
    # No sound card here: ALSA's null device stands in, as OpenAL's null driver does for the game.
    printf 'pcm.!default { type null }\n' >"$home/.asoundrc"
    if [ "$name" = marelune3 ]; then
        ALSOFT_DRIVERS=null "$prepare" --returning-player "$home/.local/share" >/dev/null 2>&1 ||
            echo "no returning player could be saved: the intro plays unskipped"
        rm -f "$home/.local/share/Vorn/Zir3/Log.html" "$home/.local/share/Vorn/Zir3/app.log"
    fi
    start_display
    (cd "$home" && exec env HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
        XDG_CACHE_HOME="$home/.cache" SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null "$probe" "$@") >"$out" 2>"$work/$name.err" &
    local probe_pid=$!
    local pid=""
    for _ in $(seq 1 200); do
        pid=$(field pid "$out")
        [ -n "$pid" ] && break
        sleep 0.05
    done
    for _ in $(seq 1 600); do
        [ -n "$(field picture_ms "$out")" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    window_ms=$(field window_ms "$out")
    picture_ms=$(field picture_ms "$out")
    menu_ms="-"
    menu_mib="-"
    if [ "$name" = marelune3 ]; then
        local log="$home/.local/share/Vorn/Zir3/Log.html" win=""
        for _ in $(seq 1 100); do
            win=$(xdotool search --name "^Marelune 3\$" 2>/dev/null | tail -1)
            [ -n "$win" ] && break
            sleep 0.05
        done
        # A player clicking the logos away as soon as each one shows: a click every 50 ms from one
        # xdotool, as starting a program per click would set a pace of its own on a busy machine.
        # CLICKS=each keeps the older way, a program per click, for figures taken with it.
        if [ "${CLICKS:-train}" = each ]; then
            for _ in $(seq 1 400); do
                grep -q "Main menu is shown." "$log" 2>/dev/null && break
                kill -0 "$pid" 2>/dev/null || break
                xdotool mousemove --window "$win" 400 150 click 1 2>/dev/null
                sleep 0.05
            done
        else
            xdotool mousemove --window "$win" 400 150 click --repeat 400 --delay 50 1 2>/dev/null &
            local clicker=$!
            for _ in $(seq 1 2000); do
                grep -q "Main menu is shown." "$log" 2>/dev/null && break
                kill -0 "$pid" 2>/dev/null || break
                sleep 0.01
            done
            kill "$clicker" 2>/dev/null
            wait "$clicker" 2>/dev/null
        fi
        if grep -q "Main menu is shown." "$log" 2>/dev/null; then
            menu_ms=$((($(now_ns) - $(field start_ns "$out")) / 1000000))
            menu_mib=$(awk -v k="$(kib VmHWM "$pid")" 'BEGIN { printf "%.0f", k / 1024 }')
        fi
        xdotool windowfocus --sync "$win" 2>/dev/null
    fi
    # The menu's entrance and a peer's own start animations are not idling.
    sleep 3
    local hz before start after end
    hz=$(getconf CLK_TCK)
    before=$(ticks "$pid")
    start=$(date +%s.%N)
    sleep "$seconds"
    after=$(ticks "$pid")
    end=$(date +%s.%N)
    idle_cpu=$(awk -v t=$((after - before)) -v hz="$hz" -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", 100 * t / hz / (b - a) }')
    peak_mib=$(awk -v k="$(kib VmHWM "$pid")" 'BEGIN { printf "%.0f", k / 1024 }')
    [ -n "${SHOT_DIR:-}" ] && xwd -root -silent | convert xwd:- "png:$SHOT_DIR/$name.png"
    video=""
    [ "$name" = marelune3 ] && video=$(grep -m1 -o "Renderer: .*" "$home/.local/share/Vorn/Zir3/app.log" 2>/dev/null)
    kill "$pid" 2>/dev/null
    wait "$probe_pid" 2>/dev/null
    stop_display
}

names=()
declare -A rows
record() {
    names+=("$1")
    rows["$1,window"]=${window_ms:--}
    rows["$1,picture"]=${picture_ms:--}
    rows["$1,menu"]=$menu_ms
    rows["$1,menumem"]=$menu_mib
    rows["$1,peak"]=$peak_mib
    rows["$1,idle"]=$idle_cpu
}

measure marelune3 "$game"
record marelune3
ours_video=$video
for peer in "${peers[@]}"; do
    measure "$(basename "$peer")" "$peer"
    record "$(basename "$peer")"
done

printf "%-44s" "start-up in a real window (Xvfb, idle ${seconds} s)"
for n in "${names[@]}"; do printf "%12s" "$n"; done
echo
row() {
    printf "%-44s" "$1"
    for n in "${names[@]}"; do printf "%12s" "${rows[$n,$2]}"; done
    echo
}
row "window on screen, ms after process start" window
row "first picture, ms after process start" picture
row "main menu (logos clicked away), ms" menu
row "peak resident memory to the main menu, MiB" menumem
row "peak resident memory, MiB" peak
row "CPU idle at the main menu, % of one core" idle
[ -n "$ours_video" ] && echo "marelune3: $ours_video"
[ ${#peers[@]} -eq 0 ] && echo "peer not installed (gweled, swell-foop)"
exit 0
