#!/usr/bin/env bash
# A game killed at any moment goes on at the next start on the frame of its
# last saved key. The real window on a virtual X server gets random keys
# (moves, item commands that zap wands and throw their effects, prompts,
# pages) and is killed with SIGKILL at a random moment, twenty times; each
# plain start after a kill goes on with the saved game (one killed on its
# GAME OVER is filed and a new game begins), and its first frame
# must be the frame that a replay of the saved keys ends on, in a window
# (marrowdeep --replay at full speed) as without one (marrowdeep-headless
# --replay, checked after every key).
#   saved_game_kill.sh PROGRAM HEADLESS WINDOW_PIXELS [EVIDENCE_DIR]
set -u
program=$1
headless=$2
window_pixels=${3:-}
evidence=${4:-}
if [ -z "$window_pixels" ]; then
    echo "skipped: window_pixels was not built (no libX11)"
    exit 77
fi
# Wide enough for the game's window and a replay's side by side: a window
# that another covers shows the other's pixels.
XVFB_SCREEN=2900x1000x24
. "$(dirname "$0")/xvfb.sh"
work=$xvfb_dir
export XDG_DATA_HOME=$work/data HOME=$work/home
saves=$XDG_DATA_HOME/marrowdeep
ROUNDS=20
RANDOM=1919 # the same keys and moments every run


# The window's pixels once two readings 0.3 s apart agree.
settled_pixels() {
    local before now
    before=$("$window_pixels" "$1")
    for _ in $(seq 50); do
        sleep 0.2
        now=$("$window_pixels" "$1")
        [ "$now" = "$before" ] && { echo "$now"; return 0; }
        before=$now
    done
    echo "never settled"
}

PLAYER_KEYS=(1 2 3 4 6 7 8 9 KP_1 KP_3 KP_7 KP_9 Up Down Left Right space space space space
    Escape Return question i a a a b c d e f g w p d comma period greater slash F1 m)

# Presses random keys into window $1, bursts of them 15 ms apart, for as
# long as it lives.
play_randomly() {
    local burst
    for _ in $(seq 40); do
        burst=()
        for _ in $(seq $((1 + RANDOM % 8))); do
            burst+=("${PLAYER_KEYS[RANDOM % ${#PLAYER_KEYS[@]}]}")
        done
        xdotool key --window "$1" --delay 15 "${burst[@]}" 2>/dev/null || return
        sleep "0.0$((RANDOM % 6))"
    done
}

# Replays recording $1 in a window beside the game's, at full speed, and
# prints the frame it ends on; the window is killed then (how a replay closes
# is the window tests' business).
replayed_frame() {
    start --replay "$1"
    xdotool windowmove --sync "$window" 1500 0
    # A replay with many keys at its normal pace outlasts the wait.
    for _ in 1 2 3 4 5; do
        full_speed "$window"
        wait_for_title "$window" "Marrowdeep (replay full speed*" \
            "Marrowdeep (replay over*" >/dev/null && break
    done
    wait_for_title "$window" "Marrowdeep (replay over*" && settled_pixels "$window"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
}

# The children of process $1 that still run (a stopped parent cannot reap
# the others).
living_children() {
    local child state
    for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do
        state=$(awk '{ print $3 }' /proc/"$child"/stat 2>/dev/null)
        [ -n "$state" ] && [ "$state" != Z ] && echo "$child"
    done
}

# Stops the random player before the game is killed (the keys the game has
# not yet taken are still in its queue). The burst being typed is let finish:
# an xdotool killed between a key's press and its release leaves the key down
# on the X server, and SDL 2 hands a key it finds down to the next window that
# takes the focus, which would be a key the save never had.
stop_player() {
    kill -STOP "$player" 2>/dev/null
    for _ in $(seq 50); do
        [ -z "$(living_children "$player")" ] && break
        sleep 0.05
    done
    kill -KILL "$player" 2>/dev/null
    wait "$player" 2>/dev/null
}

# The replays, one after the other beside the rounds: each as soon as its
# round has saved its recording.
# Its program's output goes to a folder of its own.
replay_all() {
    local rounds=$work
    work=$rounds/replays
    mkdir -p "$work"
    for round in $(seq 1 "$ROUNDS"); do
        while [ ! -e "$rounds/killed_$round.rec.done" ]; do
            sleep 0.1
        done
        replayed_frame "$rounds/killed_$round.rec" >"$rounds/replayed_$round"
    done
}
replay_all &
replays=$!

failed=0
for round in $(seq 0 "$ROUNDS"); do
    if [ "$round" -gt 0 ]; then
        rec=$work/killed_$round.rec
        cp "$saves/game.rec" "$rec"
        touch "$rec.done"
    fi
    start
    # Where the video library puts a new window differs (SDL 2 centres it,
    # over the replay's place): the left edge is the game's.
    xdotool windowmove --sync "$window" 0 0
    # The title names the seed once the game is up, its save opened (and
    # caught up with): a kill before would find no game to go on with.
    if ! wait_for_title "$window" "Marrowdeep, seed *"; then
        echo "round $round: the game never came up"
        kill -KILL "$pid" "$replays"
        exit 1
    fi
    if [ "$round" -gt 0 ]; then
        seed=$(sed -n 's/^seed //p' "$rec")
        # A key half written when the game was killed is no key.
        keys=$(($(grep -c '' "$rec") - 4))
        [ -n "$(tail -c 1 "$rec")" ] && keys=$(($(wc -l <"$rec") - 4))
        settled_pixels "$window" >"$work/first_$round"
        # Random keys can kill him. A game killed on its GAME OVER is over:
        # the start files it, unchanged, and begins a new game.
        if "$headless" --replay "$rec" | grep -qE '^GAME OVER|THE END'; then
            touch "$work/over_$round"
            said=$(head -1 "$work/out")
            if [ "${said#marrowdeep: seed }" = "$said" ] || [ "${said#marrowdeep: seed }" = "$seed" ]; then
                echo "round $round: the game was over, yet the start said '$said', not a new game's seed"
                failed=1
            fi
            if ! cmp -s "$rec" "$saves/games/"*"-seed-$seed.rec"; then
                echo "round $round: the game was over, yet it was not filed as it was saved"
                ls -la "$saves" "$saves/games" 2>&1
                failed=1
            fi
        elif [ "$(head -1 "$work/out")" != "marrowdeep: resuming seed $seed after $keys keys" ]; then
            echo "round $round: the start said '$(cat "$work/out")', not 'marrowdeep: resuming seed $seed after $keys keys'"
            cat "$work/errors"
            failed=1
        fi
        if ! "$headless" --replay "$rec" --check >/dev/null 2>"$work/headless_errors"; then
            echo "round $round: the headless replay failed:"
            cat "$work/headless_errors"
            failed=1
        fi
        [ -n "$evidence" ] && [ "$round" -eq 1 ] && xwd -silent -id "$window" -out "$work/after_restart.xwd"
    fi
    [ "$round" -eq "$ROUNDS" ] && break
    play_randomly "$window" &
    player=$!
    sleep "0.$((2 + RANDOM % 8))"
    if [ -n "$evidence" ] && [ "$round" -eq 0 ]; then
        kill -STOP "$player"
        sleep 0.3
        xwd -silent -id "$window" -out "$work/before_kill.xwd"
    fi
    stop_player
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
done
kill -TERM "$pid"
wait "$pid"
wait "$replays"

# Each first frame against the replay of the keys saved at the kill.
for round in $(seq 1 "$ROUNDS"); do
    [ -e "$work/over_$round" ] && continue
    if [ "$(cat "$work/replayed_$round")" != "$(cat "$work/first_$round")" ]; then
        echo "round $round: resumed on $(cat "$work/first_$round"), the replay ends on $(cat "$work/replayed_$round")"
        failed=1
    fi
done
echo "$ROUNDS kills, $(ls "$work"/over_* 2>/dev/null | wc -l) of them on a GAME OVER"
if [ -n "$evidence" ]; then
    mkdir -p "$evidence"
    cp "$work/before_kill.xwd" "$work/after_restart.xwd" "$work/killed_1.rec" "$evidence/" 2>/dev/null
fi
exit $failed
