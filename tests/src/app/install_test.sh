#!/bin/bash
# Installs the build into a scratch prefix, makes it read-only and checks what a desktop and a user
# find there: the program answering its two options, the desktop entry, the metainfo file and the
# icons; then starts the installed game on a virtual display as an ordinary user, from another
# folder, and clicks through to the main menu.
# Usage: install_test.sh <build folder> <cmake> <close_window.py>
set -u
build=$1
cmake=$2
closer=$3
work=$(mktemp -d)
fail() {
    echo "FAIL: $*"
    [ -f "$work/game.out" ] && sed 's/^/  game: /' "$work/game.out" | tail -20
    exit 1
}
source "$(dirname "$0")/../../support/xvfb_app.sh"
# The read-only prefix must become writable again before it can be removed.
trap 'chmod -R u+w "$work" 2>/dev/null; cleanup' EXIT

prefix="$work/prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install failed"; }
chmod -R a-w "$prefix"
chmod a+rx "$work"
game="$prefix/bin/marelune3"
share="$prefix/share"
[ -x "$game" ] || fail "no program in bin/"
for table in English German French Spanish; do
    [ -f "$share/marelune3/data/Text/$table.txt" ] || fail "the $table string table is not installed"
done

# The two options answer on standard output and leave; anything else is refused in one line.
[ "$("$game" --version)" = "Marelune 3 1.0" ] || fail "--version printed: $("$game" --version 2>&1)"
"$game" --help >"$work/help" 2>&1 || fail "--help did not exit with 0"
grep -q "^Usage: .*--version" "$work/help" || fail "--help does not say how to use the program"
"$game" --fullscreen >"$work/out" 2>"$work/err" && fail "an unknown argument was accepted"
[ -s "$work/out" ] && fail "a refused argument printed to standard output"
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -q -- "--fullscreen" "$work/err" || fail "refusal is not one line naming the argument: $(cat "$work/err")"
"$game" --version extra 2>"$work/err" >/dev/null && fail "a second argument was accepted"
grep -q "extra" "$work/err" || fail "the refused second argument is not named"

desktop="$share/applications/net.vorn.marelune3.desktop"
metainfo="$share/metainfo/net.vorn.marelune3.metainfo.xml"
[ -f "$desktop" ] || fail "no desktop entry"
grep -q "^Exec=marelune3$" "$desktop" && grep -q "^Icon=marelune3$" "$desktop" || fail "the desktop entry does not start the game with its icon"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi
[ -f "$metainfo" ] || fail "no metainfo file"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >"$work/appstream" 2>&1 || { cat "$work/appstream"; fail "appstreamcli validate"; }
fi
for side in 16 24 32 48 64 128 256; do
    icon="$share/icons/hicolor/${side}x${side}/apps/marelune3.png"
    [ -f "$icon" ] || fail "no ${side}x${side} icon"
    size=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]) if d[:8]==b"\x89PNG\r\n\x1a\n" else "")' "$icon")
    [ "$size" = "${side}x${side}" ] || fail "the ${side}x${side} icon is $size"
done

# An ordinary user: as root the permissions would not bind, so the game runs as nobody then.
home="$work/user"
mkdir -p "$home"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$home"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
touch "$work/before"
start_xvfb 1280x1024x24
(cd "$home" && exec "${as_user[@]}" env HOME="$home" XDG_DATA_HOME="$home/data" "$game") >"$work/game.out" 2>&1 &
app_pid=$!
wait_window "Marelune 3"
save="$home/data/Vorn/Zir3"
click_until_menu "$save"
sleep 1
close_and_expect_clean_exit "$closer" "$window"

[ -f "$save/app.ini" ] && [ -f "$save/Log.html" ] || fail "the settings and the log did not reach the user's save folder"
changed=$(find "$prefix" -newer "$work/before" | head -3)
[ -z "$changed" ] || fail "the game wrote into its installation: $changed"
grep -q "Game folder: $prefix/share/marelune3/" "$save/Log.html" || fail "the game did not take its data from share/"
echo "installed read-only, started as a user and reached the main menu"
