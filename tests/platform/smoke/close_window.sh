#!/usr/bin/env bash
# The program runs its loop until asked to close (the video library turns
# SIGTERM into the same quit request as the window's close button), then
# exits with 0 and says nothing.
set -u
program=$1
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
SDL_VIDEODRIVER=dummy "$program" 2>"$errors" &
pid=$!
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "the program ended by itself with $?:"
    cat "$errors"
    exit 1
fi
kill -TERM "$pid"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    echo "the program did not close"
    exit 1
fi
wait "$pid"
code=$?
if [ "$code" -ne 0 ] || [ -s "$errors" ]; then
    echo "exit code $code, diagnostic output:"
    cat "$errors"
    exit 1
fi
