#!/usr/bin/env bash
# game_corpus.sh RUNNER [MODE FIRST LAST [EXPECTED]]
# Prints one line a game: its mode and seed, how many frames and messages it
# showed, and a hash of every frame and a hash of every message, in order.
# Without MODE it prints the whole corpus: random keys and the automatic
# player, seeds 1 to 100 each. The checked-in corpus is this output; any
# change to what a game shows changes a line. With EXPECTED (the corpus
# file) it compares those games instead and fails at the first that differs.
set -eu
runner=$1
FUZZ_KEYS=5000

game_line() {
    local mode=$1 seed=$2 arguments output summary keys frames
    arguments=(--seed "$seed" --frame-hashes --messages)
    case "$mode" in
    fuzz) arguments+=(--fuzz "$FUZZ_KEYS") ;;
    bot) arguments+=(--bot) ;;
    *) echo "game_corpus.sh: no mode '$mode'" >&2; exit 2 ;;
    esac
    output=$(mktemp)
    summary=$("$runner" "${arguments[@]}" 2>&1 >"$output" | tail -n 1)
    keys=${summary#*\"keys\":}
    keys=${keys%%,*}
    # The first frame, then one after each key; the messages follow.
    frames=$((keys + 1))
    printf '%s %s frames=%s frame_hash=%s messages=%s message_hash=%s\n' "$mode" "$seed" \
        "$frames" "$(head -n "$frames" "$output" | sha256sum | cut -c1-16)" \
        "$(($(wc -l <"$output") - frames))" "$(tail -n +"$((frames + 1))" "$output" | sha256sum | cut -c1-16)"
    rm -f "$output"
}

if [ $# -ge 5 ]; then
    for seed in $(seq "$3" "$4"); do
        actual=$(game_line "$2" "$seed")
        expected=$(grep -E "^$2 $seed " "$5" || true)
        if [ "$actual" != "$expected" ]; then
            echo "game $2 $seed differs from the corpus"
            echo "  expected: ${expected:-(none)}"
            echo "  actual:   $actual"
            echo "after an intended change of what the game shows, renew the goldens with"
            echo "  tools/renew-goldens   (see DEVELOPERS.md, \"Goldens\")"
            exit 1
        fi
    done
    echo "$2, seeds $3 to $4: as in the corpus"
elif [ $# -ge 4 ]; then
    for seed in $(seq "$3" "$4"); do game_line "$2" "$seed"; done
else
    for mode in fuzz bot; do
        for seed in $(seq 1 100); do game_line "$mode" "$seed"; done
    done
fi
