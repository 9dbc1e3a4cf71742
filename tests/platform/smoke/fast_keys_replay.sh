#!/usr/bin/env bash
# The window answers a key the moment it comes, so keys typed faster than a
# frame are played at the player's own pace; what the window showed for them
# is still exactly what their recording replays to. In the real window on a
# virtual X server, a recorded game is typed in bursts of keys 5 ms apart,
# through the X test extension as a player types them (moves, rests, a page
# opened and left); the recording, replayed in a window at full speed, ends
# on the very frame the typing left.
#   fast_keys_replay.sh PROGRAM REQUEST_CLOSE WINDOW_PIXELS
set -u
program=$1
request_close=${2:-}
window_pixels=${3:-}
if [ -z "$request_close" ] || [ -z "$window_pixels" ]; then
    echo "skipped: request_close and window_pixels were not built (no libX11)"
    exit 77
fi
. "$(dirname "$0")/xvfb.sh"
work=$xvfb_dir

# The window's pixels, once two looks 0.3 s apart agree.
still_pixels() {
    local before now
    before=$("$window_pixels" "$1")
    for _ in $(seq 50); do
        sleep 0.3
        now=$("$window_pixels" "$1")
        [ "$now" = "$before" ] && break
        before=$now
    done
    echo "$now"
}

close() {
    "$request_close" "$window"
    if ! wait_for_exit "$pid"; then
        echo "the game did not close"
        cat "$work/errors"
        exit 1
    fi
}

BURSTS=("space" "6 6 6 2 2 2" "4 4 8 8 5 5" "question Escape 3 3 1 1" "i Escape 7 9 5 5"
    "6 6 6 6 6 6" "2 2 2 8 8 8")

start --seed 11 --record "$work/fast.rec"
# No window manager: the keyboard goes where the pointer is.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
sleep 0.5
typed=0
for burst in "${BURSTS[@]}"; do
    # shellcheck disable=SC2086 # the burst's keys are words
    xdotool key --delay 5 $burst
    typed=$((typed + $(wc -w <<<"$burst")))
    sleep 0.2
done
typed_frame=$(still_pixels "$window")
close
recorded=$(sed '1,/^seed /d' "$work/fast.rec" | grep -c .)
echo "$typed keys typed, $recorded recorded; the last frame: $typed_frame"
if [ "$recorded" -eq 0 ]; then
    echo "the game took none of the keys"
    exit 1
fi

start --replay "$work/fast.rec"
full_speed "$window"
wait_for_title "$window" "Marrowdeep (replay over*" || exit 1
replayed_frame=$(still_pixels "$window")
close
if [ "$replayed_frame" != "$typed_frame" ]; then
    echo "the replay ended on another frame: $replayed_frame"
    exit 1
fi
