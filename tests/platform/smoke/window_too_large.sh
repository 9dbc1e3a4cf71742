#!/usr/bin/env bash
# A window dragged wider or taller than the video library can give a surface
# for (16384 pixels and beyond) does not end the game, whether the X server
# offers shared memory (where an X error used to end the process) or not
# (where the window could not be made): the game goes on in a window it can
# have, answers keys and closes with exit 0 and nothing said.
#   window_too_large.sh PROGRAM REQUEST_CLOSE with_shared_memory|without_shared_memory
set -u
program=$1
request_close=${2:-}
case_name=$3
if [ -z "$request_close" ] || [ ! -x "$request_close" ]; then
    echo "skipped: request_close was not built (no libX11)"
    exit 77
fi
case $case_name in
with_shared_memory) ;;
without_shared_memory) export XVFB_OPTIONS="-extension MIT-SHM" ;;
*)
    echo "unknown case $case_name"
    exit 2
    ;;
esac
. "$(dirname "$0")/xvfb.sh"
work=$xvfb_dir
mkdir -p "$work/home"
export HOME=$work/home XDG_DATA_HOME=$work/home/data
# The surfaces of the largest windows are hundreds of megabytes; the
# sanitizer's quarantine would hold every one of them.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0"

# The keys in the recording: every line after the seed's.
keys_recorded() {
    sed '1,/^seed /d' "$work/keys.rec" | grep -c .
}

"$program" --seed 1 --record "$work/keys.rec" >/dev/null 2>"$work/errors" &
pid=$!
window=$(wait_for_window Marrowdeep)
if [ -z "$window" ]; then
    echo "no window titled Marrowdeep appeared"
    cat "$work/errors"
    exit 1
fi
# Keys typed as a player types them, where the pointer is (no window
# manager): sdl12-compat does not take the synthetic ones sent to a window.
xdotool mousemove 100 100
# Each keeps the other side small: a window of 16383 x 16383 is a gigabyte.
for size in "16383 972" "16384 972" "20000 600" "600 16384" "800 600"; do
    xdotool windowsize "$window" $size
    sleep 1
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "the game ended when its window was made $size:"
        cat "$work/errors"
        exit 1
    fi
    xdotool key space
done
# A key each, once the game has drawn its way through the sizes (up to a
# minute: a sanitized build on sdl12-compat is slow with windows this large).
for _ in $(seq 600); do
    [ "$(keys_recorded)" -ge 5 ] && break
    sleep 0.1
done
"$request_close" "$window"
wait_for_exit "$pid"
code=$?
if [ "$code" -ne 0 ] || [ -s "$work/errors" ]; then
    echo "exit code $code, diagnostic output:"
    head -20 "$work/errors"
    exit 1
fi
keys=$(keys_recorded)
if [ "$keys" -ne 5 ]; then
    echo "the game was handed $keys keys of the 5 pressed"
    exit 1
fi
