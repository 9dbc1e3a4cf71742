#!/usr/bin/env bash
# The desktop window's pictures of the browser test's game: the seeded program
# in a real window on a virtual X server, the game's keys pressed, the window
# saved with xwd at its first size and again after a resize.
#   desktop_pictures.sh SEEDED_WINDOW OUT_DIR
set -u
program=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
game="$here/picture_game.json"
seed=$(node -p 'require(process.argv[1]).seed' "$game")
keys=$(node -p 'require(process.argv[1]).keys.map((key) => key[1]).join(" ")' "$game")
first=$(node -p 'const size = require(process.argv[1]).sizes[0]; size.width + " x " + size.height' "$game")
resized=$(node -p 'const size = require(process.argv[1]).sizes[1]; size.width + " " + size.height' "$game")
. "$here/../platform/smoke/xvfb.sh"
# On a busy machine the server may name its display before it answers.
for _ in $(seq 100); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
done
"$program" "$seed" 2>"$xvfb_dir/errors" &
pid=$!
window=$(wait_for_window Marrowdeep)
if [ -z "$window" ]; then
    echo "desktop pictures: no window titled Marrowdeep appeared"
    cat "$xvfb_dir/errors"
    exit 1
fi
# The fatal error box has the game's title too.
eval "$(xdotool getwindowgeometry --shell "$window")"
if [ "$WIDTH x $HEIGHT" != "$first" ]; then
    echo "desktop pictures: the window is $WIDTH x $HEIGHT, not $first; the program said:"
    cat "$xvfb_dir/errors"
    exit 1
fi
# Without a window manager keys go to the window under the pointer; the
# pointer then leaves, so that no cursor is in the picture.
xdotool mousemove --window "$window" 50 50
sleep 0.5
for key in $keys; do
    xdotool key "$key"
    sleep 0.3
done
xdotool mousemove 1919 1079
sleep 0.5
xwd -silent -id "$window" -out "$out/first.xwd"
# shellcheck disable=SC2086
xdotool windowsize "$window" $resized
sleep 1.5
xwd -silent -id "$window" -out "$out/resized.xwd"
# How the program ends is the window tests' business; here only the pictures.
kill -TERM "$pid"
wait_for_exit "$pid" || true
[ -s "$out/first.xwd" ] && [ -s "$out/resized.xwd" ]
