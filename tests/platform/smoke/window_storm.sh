#!/usr/bin/env bash
# The real window under stress on a virtual X server. A recorded game gets a
# storm of resizes (1 x 1, tall and thin, wide and flat, larger than the
# screen), exposes and random keys; its resident memory afterwards stays
# within a few percent of before, and when closed as a window manager closes
# it, it exits with 0 and says nothing (so no sanitizer report). The headless
# runner replays the recording with the world check, and the window replays
# it at full speed to the very frame the storm left. Last, the automatic
# player's winning game is replayed at full speed under more resizes, to THE
# END.
#   window_storm.sh PROGRAM HEADLESS REQUEST_CLOSE WINDOW_PIXELS
set -u
program=$1
headless=$2
request_close=${3:-}
window_pixels=${4:-}
if [ -z "$request_close" ] || [ -z "$window_pixels" ]; then
    echo "skipped: request_close and window_pixels were not built (no libX11)"
    exit 77
fi
. "$(dirname "$0")/xvfb.sh"
work=$xvfb_dir
RANDOM=4242 # the same storm every run

# Growth allowed in the resident size over the storm: a few percent, and at
# least a megabyte, which the game's own state and the allocator's rounding
# take in a small build.
GROWTH_PERCENT=5
GROWTH_FLOOR_KB=1024
# AddressSanitizer holds freed memory back from reuse (256 MB by default) to
# catch its use after free, and the screen surfaces of a large window are
# tens of megabytes: without a quarantine the resident size shows what the
# game holds. Freed memory stays poisoned until it is handed out again.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0"

resident_kb() {
    awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"
}


# Sends keys to window $1 (synthetic events: there is no window manager to
# give it the focus).
keys() {
    local window=$1
    shift
    xdotool key --window "$window" --delay 5 "$@" 2>/dev/null
}

# Gives window $1 the first window's size, 1360 x 972, and waits until it
# keeps it: the storm's last resizes may still be on their way.
settle() {
    local stable=0
    for _ in $(seq 40); do
        eval "$(xdotool getwindowgeometry --shell "$1")"
        if [ "$WIDTH x $HEIGHT" = "1360 x 972" ]; then
            stable=$((stable + 1))
            [ "$stable" -ge 3 ] && return 0
        else
            stable=0
            xdotool windowsize "$1" 1360 972
        fi
        sleep 0.3
    done
    echo "the window stays $WIDTH x $HEIGHT"
    exit 1
}


# The window's pixels as WIDTHxHEIGHT HASH.
pixels() {
    "$window_pixels" "$1"
}

# Closes window $1 of process $2 as a window manager would; fails unless it
# exits with 0 having said nothing on $3.
close_and_check() {
    "$request_close" "$1"
    wait_for_exit "$2"
    local code=$?
    if [ "$code" -ne 0 ] || [ -s "$3" ]; then
        echo "exit code $code, diagnostic output:"
        head -50 "$3"
        exit 1
    fi
}

# Resizes window $1 to one of the sizes that hurt, or to any size.
resize_somehow() {
    local sizes=("1 1" "2 2" "20 1000" "1900 10" "4000 3000" "1 600" "800 1")
    if [ $((RANDOM % 2)) -eq 0 ]; then
        xdotool windowsize "$1" ${sizes[$((RANDOM % ${#sizes[@]}))]}
    else
        xdotool windowsize "$1" $((1 + RANDOM % 2600)) $((1 + RANDOM % 1600))
    fi
}

PLAYER_KEYS=(1 2 3 4 5 6 7 8 9 KP_1 KP_3 KP_5 KP_7 KP_9 Up Down Left Right space space space
    Escape Return question i d w p a r comma period greater less slash x F1 Tab Home)

storm() {
    local window=$1 rounds=$2
    for _ in $(seq "$rounds"); do
        resize_somehow "$window"
        if [ $((RANDOM % 3)) -eq 0 ]; then
            xdotool windowunmap --sync "$window"
            xdotool windowmap --sync "$window"
        fi
        keys "$window" "${PLAYER_KEYS[RANDOM % ${#PLAYER_KEYS[@]}]}" \
            "${PLAYER_KEYS[RANDOM % ${#PLAYER_KEYS[@]}]}" "${PLAYER_KEYS[RANDOM % ${#PLAYER_KEYS[@]}]}"
        [ $((RANDOM % 4)) -eq 0 ] && sleep 0.1
    done
}

# 1. A recorded game in a storm.
start --seed 4242 --record "$work/storm.rec"
# The warm-up visits every size that hurts once, so that "before" counts
# what the largest window needs.
keys "$window" space space space
for size in "1 1" "20 1000" "1900 10" "4000 3000"; do
    xdotool windowsize "$window" $size
    sleep 0.3
done
storm "$window" 30
settle "$window"
before=$(resident_kb "$pid")
storm "$window" 150
settle "$window"
after=$(resident_kb "$pid")
echo "resident size before the storm ${before} kB, after ${after} kB"
allowed=$((before * GROWTH_PERCENT / 100))
[ "$allowed" -lt "$GROWTH_FLOOR_KB" ] && allowed=$GROWTH_FLOOR_KB
if [ "$after" -gt $((before + allowed)) ]; then
    echo "the resident size grew by more than $allowed kB"
    exit 1
fi
stormed=$(pixels "$window")
close_and_check "$window" "$pid" "$work/errors"
echo "$(($(wc -l <"$work/storm.rec") - 2)) keys recorded; the last frame: $stormed"

# 2. The same game without a window, checked after every key.
if ! "$headless" --replay "$work/storm.rec" --check >/dev/null 2>"$work/replay_errors"; then
    echo "the headless replay failed:"
    cat "$work/replay_errors"
    exit 1
fi

# 3. Replayed in the window at full speed: the frame the storm left.
start --replay "$work/storm.rec"
full_speed "$window"
wait_for_title "$window" "Marrowdeep (replay over*" || exit 1
settle "$window"
replayed=$(pixels "$window")
close_and_check "$window" "$pid" "$work/errors"
if [ "$replayed" != "$stormed" ]; then
    echo "the replay ended on another frame: $replayed"
    exit 1
fi

# 4. The automatic player's winning game at full speed, resized all along.
"$headless" --seed 5 --bot --record "$work/bot.rec" >"$work/bot_frame" 2>/dev/null
if [ "$(head -c 7 "$work/bot_frame")" != "THE END" ]; then
    echo "the bot no longer wins seed 5; pick a seed it wins"
    exit 1
fi
start --replay "$work/bot.rec"
full_speed "$window"
for _ in $(seq 30); do
    resize_somehow "$window"
done
wait_for_title "$window" "Marrowdeep (replay over*" || exit 1
close_and_check "$window" "$pid" "$work/errors"
