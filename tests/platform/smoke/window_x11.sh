#!/usr/bin/env bash
# On a real X server with a 1920 x 1080 screen, the window opens at 1360 x 972
# with the game's title, survives being resized, and when it is closed the
# program exits with 0 and says nothing.
#   window_x11.sh PROGRAM REQUEST_CLOSE
set -u
program=$1
request_close=${2:-}
if [ -z "$request_close" ] || [ ! -x "$request_close" ]; then
    echo "skipped: request_close was not built (no libX11)"
    exit 77
fi
. "$(dirname "$0")/xvfb.sh"
errors="$xvfb_dir/errors"
"$program" 2>"$errors" &
pid=$!
window=$(wait_for_window Marrowdeep)
if [ -z "$window" ]; then
    echo "no window titled Marrowdeep appeared"
    cat "$errors"
    exit 1
fi
eval "$(xdotool getwindowgeometry --shell "$window")"
if [ "$WIDTH x $HEIGHT" != "1360 x 972" ]; then
    echo "first window is $WIDTH x $HEIGHT"
    exit 1
fi
xdotool windowsize "$window" 800 400
sleep 1
if ! kill -0 "$pid" 2>/dev/null; then
    echo "the program ended after a resize:"
    cat "$errors"
    exit 1
fi
eval "$(xdotool getwindowgeometry --shell "$window")"
if [ "$WIDTH x $HEIGHT" != "800 x 400" ]; then
    echo "after the resize the window is $WIDTH x $HEIGHT"
    exit 1
fi
"$request_close" "$window"
wait_for_exit "$pid"
code=$?
if [ "$code" -ne 0 ] || [ -s "$errors" ]; then
    echo "exit code $code, diagnostic output:"
    cat "$errors"
    exit 1
fi
