#!/usr/bin/env bash
# The soak run over a game folder whose data is damaged: it reports the fault and fails, it never aborts.
# Usage: damaged_data_test.sh <soak executable> <game folder>
set -u
soak=$1
game=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0

# A copy of the game whose data links to the build's, except for one folder, copied.
make_game() {
    local folder=$1
    rm -rf "$scratch/game"
    mkdir -p "$scratch/game/data"
    for entry in "$game"/data/*; do
        if [ "$(basename "$entry")" = "$folder" ]; then
            cp -r "$entry" "$scratch/game/data/"
        else
            ln -s "$entry" "$scratch/game/data/"
        fi
    done
}

expect_failure() {
    local what=$1 pattern=$2
    local out code
    out=$("$soak" --levels 1 "$scratch/game" 2>&1)
    code=$?
    if [ "$code" -ne 1 ] || ! grep -q -- "$pattern" <<<"$out"; then
        echo "FAIL $what: exit $code, expected 1 and \"$pattern\" in:"
        echo "$out" | tail -n 20
        status=1
    else
        echo "ok   $what: exit 1, $(grep -m1 -- "$pattern" <<<"$out")"
    fi
}

make_game Location
head -c 300 "$game/data/Location/levels.xml" >"$scratch/game/data/Location/levels.xml"
expect_failure "levels.xml cut short" "did not start: .*GameApp"

make_game Location
rm "$scratch/game/data/Location/levels.xml"
expect_failure "levels.xml missing" "did not start"

make_game Resource
head -c 4096 /dev/urandom >"$scratch/game/data/Resource/main.res"
expect_failure "main.res random bytes" "Initialization fail"

exit $status
