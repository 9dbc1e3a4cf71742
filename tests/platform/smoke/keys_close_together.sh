#!/usr/bin/env bash
# Keys pressed closer together than a frame (20 ms) all reach the game, in
# order: in the real window on a virtual X server, 20 pairs of keys 5 ms
# apart and 20 pairs 15 ms apart, typed through the X test extension as a
# player types them; the game's recording, which holds every key the game
# was handed, must hold all 80 in order. With --report it only prints how
# many were lost (the figure for an older build) and passes.
#   keys_close_together.sh PROGRAM REQUEST_CLOSE [--report]
set -u
program=$1
request_close=${2:-}
report=${3:-}
if [ -z "$request_close" ] || [ ! -x "$request_close" ]; then
    echo "skipped: request_close was not built (no libX11)"
    exit 77
fi
. "$(dirname "$0")/xvfb.sh"
work=$xvfb_dir
mkdir -p "$work/home"
export HOME=$work/home XDG_DATA_HOME=$work/home/data

PAIRS=20
# Two keys no screen of the game answers, as xdotool names them and as the
# recording writes them.
FIRST=F5
SECOND=F6
RECORDED_FIRST="<286>"
RECORDED_SECOND="<287>"
READY=F7
RECORDED_READY="<288>"

# The keys of recording $1: every line after the seed's; none before the
# game has opened it.
recorded_keys() {
    [ -f "$1" ] && sed '1,/^seed /d' "$1"
}

# Types the pairs $1 ms apart into window $2 and closes it once the game has
# had time for every key; prints the keys the game was handed.
play_pairs() {
    local gap=$1
    # The last run's recording would pass for a window taking keys already.
    rm -f "$work/keys.rec"
    "$program" --seed 1 --record "$work/keys.rec" >/dev/null 2>"$work/errors" &
    local pid=$!
    local window
    window=$(wait_for_window Marrowdeep)
    if [ -z "$window" ]; then
        echo "no window titled Marrowdeep appeared" >&2
        cat "$work/errors" >&2
        exit 1
    fi
    # No window manager: the keyboard goes where the pointer is.
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    # One key first, until the game has it: the window takes keys now.
    for _ in $(seq 100); do
        [ -n "$(recorded_keys "$work/keys.rec")" ] && break
        xdotool key "$READY"
        sleep 0.2
    done
    for _ in $(seq "$PAIRS"); do
        xdotool key --delay "$gap" "$FIRST" "$SECOND"
        sleep 0.1
    done
    sleep 1
    "$request_close" "$window"
    if ! wait_for_exit "$pid"; then
        echo "the game did not close" >&2
        cat "$work/errors" >&2
        exit 1
    fi
    recorded_keys "$work/keys.rec" | grep -vxF "$RECORDED_READY"
}

expected=$(for _ in $(seq "$PAIRS"); do printf '%s\n%s\n' "$RECORDED_FIRST" "$RECORDED_SECOND"; done)
failed=0
for gap in 5 15; do
    handed=$(play_pairs "$gap")
    lost=$((2 * PAIRS - $(printf '%s' "$handed" | grep -c .)))
    echo "$gap ms apart: $lost of $((2 * PAIRS)) keys lost"
    if [ "$handed" != "$expected" ]; then
        failed=1
        if [ "$report" != --report ]; then
            echo "the game was handed:"
            printf '%s\n' "$handed" | head -50
        fi
    fi
done
[ "$report" = --report ] && exit 0
exit "$failed"
