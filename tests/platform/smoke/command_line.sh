#!/usr/bin/env bash
# The program's command line, answered before any window: --help and
# --version (with the licence) on standard output with 0; a wrong option, an
# uncreatable recording or a malformed one on standard error with 2 (run
# where no video system could start, so a window tried would end in 1); and
# every game that starts prints its seed first.
#   command_line.sh PROGRAM VERSION
set -u
program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/player
failed=0
fail() {
    echo "$*"
    failed=1
}

# Runs the program without any video system: PROGRAM ARGUMENTS...
no_video() {
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=no_such_driver timeout 60 "$program" "$@" \
        >"$work/out" 2>"$work/err"
}

no_video --version
code=$?
[ "$code" -eq 0 ] && [ "$(head -1 "$work/out")" = "marrowdeep $version" ] &&
    grep -qx "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>." "$work/out" &&
    [ ! -s "$work/err" ] ||
    fail "--version: exit $code, output '$(cat "$work/out" "$work/err")'"
no_video --help
code=$?
[ "$code" -eq 0 ] && head -1 "$work/out" | grep -q "^usage: marrowdeep " && [ ! -s "$work/err" ] ||
    fail "--help: exit $code, output '$(cat "$work/out" "$work/err")'"

printf 'marrowdeep recording 1\nseed 5\n<SPACE>\n<SPCE>\n' >"$work/bad.rec"
while IFS='|' read -r arguments reason; do
    eval "no_video $arguments"
    code=$?
    if [ "$code" -ne 2 ] || [ -s "$work/out" ] || [ "$(head -1 "$work/err")" != "$reason" ]; then
        fail "$arguments: exit $code, standard error:"
        cat "$work/err"
    fi
done <<CASES
--seed four|marrowdeep: --seed needs a number from 0 to 4294967295, not 'four'
--record $work/no/such/folder.rec|marrowdeep: cannot create $work/no/such/folder.rec: No such file or directory
--replay $work/bad.rec|marrowdeep: $work/bad.rec: line 4: '<SPCE>' is not a key
CASES

# A game that starts says its seed at once, before it is closed. (Each
# player new: a plain start goes on with a saved game.)
for arguments in "--seed 4242" ""; do
    rm -rf "$XDG_DATA_HOME"
    before=$(date +%s)
    SDL_VIDEODRIVER=dummy "$program" $arguments >"$work/out" 2>"$work/err" &
    pid=$!
    for _ in $(seq 100); do
        [ -s "$work/out" ] && break
        sleep 0.1
    done
    # The video library turns SIGTERM into a close request once it has started.
    sleep 2
    kill -TERM "$pid"
    wait "$pid"
    code=$?
    seed=$(sed -n 's/^marrowdeep: seed \([0-9]*\)$/\1/p' "$work/out")
    expected=${arguments#--seed }
    [ -z "$arguments" ] && [ -n "$seed" ] && [ "$seed" -ge "$before" ] && [ "$seed" -le "$(date +%s)" ] &&
        expected=$seed
    if [ "$code" -ne 0 ] || [ "$(cat "$work/out")" != "marrowdeep: seed $expected" ] || [ -s "$work/err" ]; then
        fail "'$arguments': exit $code, output '$(cat "$work/out" "$work/err")'"
    fi
done
exit $failed
