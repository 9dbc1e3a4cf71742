# Sourced by the X11 smoke runs: starts a virtual 1920 x 1080 X server (or
# XVFB_SCREEN, WIDTHxHEIGHTxDEPTH) for this script alone and points DISPLAY
# at it; skips (77) without the tools. XVFB_OPTIONS, when set, are further
# options for the server.
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done
xvfb_dir=$(mktemp -d)
# -noreset: the video library probes the display with a connection it closes
# at once; a server left without clients resets, and the real connection
# that follows can fail while it does.
# shellcheck disable=SC2086 # the options are words
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1920x1080x24}" -nolisten tcp -noreset ${XVFB_OPTIONS:-} \
    3>"$xvfb_dir/display" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; rm -rf "$xvfb_dir"' EXIT
# Games are saved in a player's folder of this run's own, never the real one.
export XDG_DATA_HOME="$xvfb_dir/player"
for _ in $(seq 100); do
    [ -s "$xvfb_dir/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(cat "$xvfb_dir/display")"
export LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/x11_leaks.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Prints the id of the first visible window titled $1, waiting up to 20 s for it
# (the video library keeps unmapped windows of the same title). A game's
# window adds its seed to the title: "$1, seed N".
wait_for_window() {
    local id=""
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^$1(, seed [0-9]+)?\$" 2>/dev/null | head -1)
        [ -n "$id" ] && break
        sleep 0.1
    done
    echo "$id"
}

# Waits up to 20 s for process $1 to end; returns its exit code (124: it did not).
wait_for_exit() {
    for _ in $(seq 200); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$1" 2>/dev/null; then
        kill -KILL "$1"
        return 124
    fi
    wait "$1"
}

# Starts $program with the arguments given, its output in $work/out and
# $work/errors, and sets pid and window: its own window, not a fatal error box
# of the same title nor another game's.
start() {
    "$program" "$@" >"$work/out" 2>"$work/errors" &
    pid=$!
    window=""
    for _ in $(seq 300); do
        for id in $(xdotool search --onlyvisible --name "^Marrowdeep" 2>/dev/null); do
            [ "$(xdotool getwindowpid "$id" 2>/dev/null)" = "$pid" ] && window=$id
        done
        [ -n "$window" ] && return 0
        sleep 0.1
    done
    echo "no window appeared"
    cat "$work/errors"
    exit 1
}

# Sets the replay in window $1 to full speed: one key per iteration of its
# loop, the top of its ladder of paces.
full_speed() {
    for _ in 1 2 3 4 5; do
        xdotool key --window "$1" plus 2>/dev/null
        sleep 0.05
    done
}

# Waits up to 60 s for window $1's title to match one of the patterns that
# follow (a title without * or ? matches only itself); says so and fails when
# it does not.
wait_for_title() {
    local window=$1 title pattern
    shift
    for _ in $(seq 600); do
        title=$(xdotool getwindowname "$window" 2>/dev/null)
        for pattern in "$@"; do
            # shellcheck disable=SC2053 # a pattern, not a string
            [[ "$title" == $pattern ]] && return 0
        done
        sleep 0.1
    done
    echo "the title stayed '$title', not $*"
    return 1
}
