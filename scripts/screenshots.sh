#!/usr/bin/env bash
# Screenshots of the real game for the README, taken on a private virtual display: the main menu,
# the options window in every language, the world map, a swap board and a hidden-object scene.
# Usage: scripts/screenshots.sh [build folder] [output folder]   (defaults: build, docs)
# Needs Xvfb, xdotool and ImageMagick's import; DISPLAY_NUMBER picks the display (default 69),
# SHOT_LANGUAGE the language number of data/app.ini (default 0, English). With SHOT_REVIEW=1 it goes on
# to pictures for looking the screens over rather than for the README: the main menu, the credits at two
# moments and the score table in each language, and the help page in play; they go to a "review" folder
# beside the others.
# Not -e: the shared helpers test for absent windows with commands that fail.
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
out="$(mkdir -p "${2:-$root/docs}" && cd "${2:-$root/docs}" && pwd)"
game="$build/game/marelune3"
[ -x "$game" ] || { echo "no game at $game: build it first" >&2; exit 1; }
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 1; }
done

work=$(mktemp -d)
fail() {
    echo "screenshots: $*" >&2
    tail -n 20 "$work"/*/game.out >&2 2>/dev/null
    exit 1
}
# The tests' helpers for a program on a virtual display: the clean-up, the window, the clicks to the menu.
source "$root/tests/support/xvfb_app.sh"

export DISPLAY=":${DISPLAY_NUMBER:-69}" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 50); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb could not start on $DISPLAY"
    sleep 0.2
done

# A game folder of its own: the program beside a data folder whose files are the build's, except
# the campaign list when a run starts elsewhere than at level 1.
game_folder() {
    local folder=$1 first_level=${2:-}
    mkdir -p "$folder/data"
    cp "$game" "$folder/marelune3"
    for entry in "$build/game/data"/*; do ln -s "$entry" "$folder/data/$(basename "$entry")"; done
    if [ -n "$first_level" ]; then
        rm "$folder/data/Location"
        cp -r "$build/game/data/Location" "$folder/data/Location"
        sed -i "0,/<level name=\"1\">[^<]*</s||<level name=\"1\">$first_level<|" "$folder/data/Location/levels.xml"
    fi
}

start() {
    # The saves live apart from the game folder, as they must.
    local folder=$1 home="$1-home" save="$1-home/Vorn/Zir3"
    mkdir -p "$save"
    printf '[SYSTEM]\nWindowed=1\nLanguage=%s\n' "${SHOT_LANGUAGE:-0}" >"$save/app.ini"
    (cd "$folder" && exec env XDG_DATA_HOME="$home" ./marelune3) >"$folder/game.out" 2>&1 &
    app_pid=$!
    wait_window "Marelune 3"
    click_until_menu "$save"
    sleep 2
    # A new player: the name window is open over the menu.
    xdotool type --window "$window" --delay 60 Mira
    sleep 1
    for _ in $(seq 1 20); do
        [ -f "$save/Mira.dat" ] && break
        key Return
        sleep 1
    done
    [ -f "$save/Mira.dat" ] || fail "the new player was not made"
    # The windows fade out slowly on a busy machine.
    sleep 5
}
stop() {
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
}
click() { xdotool mousemove --window "$window" "$1" "$2" sleep 0.2 click 1; }
key() { xdotool key --window "$window" "$@"; }
shot() { import -window "$window" "$out/$1.png"; echo "$out/$1.png"; }
# PLAY, the relaxed mode, the world map's story message closed.
to_world_map() {
    key Return
    sleep 3
    click 300 358
    sleep 4
    key Return
    sleep 3
}
# The first location's level, its opening messages closed.
to_first_level() {
    click 171 469
    sleep 6
    for _ in 1 2 3; do
        key Return
        sleep 1.5
    done
}

# --- The menu, the options in each language, the world map, the first swap board ---
game_folder "$work/campaign"
start "$work/campaign"
shot menu
click 96 239                  # OPTIONS
sleep 2
for language in english german french spanish; do
    shot "options-$language"
    click 588 392             # the next language
    sleep 1
done
click 490 435                 # CANCEL: back to English
sleep 2
to_world_map
shot world-map
to_first_level
shot swap-board
if [ "${SHOT_REVIEW:-0}" = 1 ]; then
    mkdir -p "$out/review"
    click 80 560              # the play screen's Menu
    sleep 2
    click 400 230             # HELP
    sleep 3
    shot review/help-page
fi
stop

# --- A hidden-object scene: a campaign that begins with the first scene ---
game_folder "$work/hidden" 'data\\Level\\hidden_01.xml'
start "$work/hidden"
to_world_map
to_first_level
shot hidden-object
stop

# --- For review: every language's menu, credits and score table ---
if [ "${SHOT_REVIEW:-0}" = 1 ]; then
    language=0
    for name in english german french spanish; do
        game_folder "$work/review-$name"
        SHOT_LANGUAGE=$language start "$work/review-$name"
        shot "review/menu-$name"
        click 102 337         # CREDITS
        sleep 9
        shot "review/credits-$name-1"
        sleep 15
        shot "review/credits-$name-2"
        key Escape
        sleep 2
        click 99 288          # SCORES
        sleep 2
        shot "review/scores-$name"
        stop
        language=$((language + 1))
    done
fi
