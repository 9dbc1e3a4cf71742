#!/usr/bin/env bash
# What a start does with what it finds in the player's folder, and faults that
# must lose nothing and stop nothing: saves of other rules (the first format
# among them) are filed and a new game starts; a damaged one is moved aside
# whole; two starts at once play two games saved apart; a folder that cannot
# be written, or a disk that is full, leaves the game playing unsaved with one
# line saying so; standard output closed or a pipe nobody reads stops
# nothing. Runs on the video library's headless driver.
#   saved_game_faults.sh PROGRAM HEADLESS
set -u
program=$1
headless=$2
work=$(mktemp -d)
chmod 755 "$work"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data HOME=$work/home
saves=$XDG_DATA_HOME/marrowdeep
failed=0
fail() {
    echo "$*"
    failed=1
}

# Starts the program (arguments given) as a player would, lets it run 2 s,
# then closes it; stdout in $work/out, stderr in $work/err, exit code in
# code. The command may be prefixed by RUN_AS (another user).
play() {
    SDL_VIDEODRIVER=dummy ${RUN_AS:-} "$program" "$@" >"$work/out" 2>"$work/err" &
    local pid=$!
    sleep 2
    # The video library turns SIGTERM into a close request once it has started.
    kill -TERM "$pid"
    wait "$pid"
    code=$?
}

fresh() {
    chmod -R u+w "$XDG_DATA_HOME" 2>/dev/null
    rm -rf "$XDG_DATA_HOME"
    mkdir -p "$saves"
}

HEAD="marrowdeep recording 2
rules 1
started 2026-12-17T00:37:22Z"

# 1. Saves of other rules: filed as unfinished, and a new game starts.
while IFS='|' read -r what contents says; do
    fresh
    printf '%b' "$contents" >"$saves/game.rec"
    play
    filed=$(find "$saves/games" -name '*.rec' 2>/dev/null | head -1)
    [ "$code" -eq 0 ] || fail "$what: exit $code"
    [ "$(cat "$work/err")" = "marrowdeep: $saves/game.rec $says" ] ||
        fail "$what: standard error '$(cat "$work/err")'"
    grep -q '^marrowdeep: seed [0-9]*$' "$work/out" || fail "$what: standard output '$(cat "$work/out")'"
    [ -n "$filed" ] && [ "$(cat "$filed")" = "$(printf '%b' "$contents")" ] || fail "$what: not filed whole"
    # The new game had no key: its save is taken away with the window.
    [ ! -e "$saves/game.rec" ] || fail "$what: a save without a key was left"
done <<CASES
the first format|marrowdeep recording 1\nseed 5\n6\n|was saved under other rules (unnumbered; these are version 1), so it is filed as unfinished and not played on
other rules|marrowdeep recording 2\nrules 99\nstarted 2026-12-17T00:37:22Z\nseed 5\n6\n|was saved under other rules (version 99; these are version 1), so it is filed as unfinished and not played on
CASES

# 2. A damaged save is moved aside whole, saying which line is wrong.
fresh
printf '%s\nseed 5\n6\n\001\002\n' "$HEAD" >"$saves/game.rec"
cp "$saves/game.rec" "$work/damaged"
play
aside=$(find "$saves" -name 'game.rec.damaged-*')
[ -n "$aside" ] && cmp -s "$aside" "$work/damaged" || fail "damaged: not kept whole aside ($aside)"
[ "$(cat "$work/err")" = "marrowdeep: $saves/game.rec: line 6: byte 1 is not text; a recording is a text file; the saved game is damaged and kept as $aside" ] ||
    fail "damaged: standard error '$(cat "$work/err")'"
[ ! -e "$saves/game.rec" ] || fail "damaged: a save without a key was left"

# 3. Two starts at once: one goes on with the saved game, the other plays a
# game of its own saved beside it; neither writes into the other's.
fresh
printf '%s\nseed 5\n<SPACE>\n' "$HEAD" >"$saves/game.rec"
cp "$saves/game.rec" "$work/first"
SDL_VIDEODRIVER=dummy "$program" >"$work/out1" 2>"$work/err1" &
one=$!
SDL_VIDEODRIVER=dummy "$program" >"$work/out2" 2>"$work/err2" &
two=$!
sleep 3
kill -TERM "$one" "$two"
wait "$one" && wait "$two" || fail "two at once: an exit code other than 0"
both=$(cat "$work/out1" "$work/out2" | sort)
expected=$(printf 'marrowdeep: another window plays the saved game; this one is saved on its own as %s\nmarrowdeep: resuming seed 5 after 1 keys\nmarrowdeep: seed ' "$saves/game-2.rec")
[ "${both%[0-9]*}" != "$both" ] && [ "$(echo "$both" | sed 's/seed [0-9]*$/seed /')" = "$expected" ] ||
    fail "two at once: they said '$both'"
cmp -s "$saves/game.rec" "$work/first" || fail "two at once: the saved game changed"
[ ! -s "$work/err1" ] && [ ! -s "$work/err2" ] || fail "two at once: $(cat "$work/err1" "$work/err2")"

# 4. A folder that cannot be written: the saved game goes on, unsaved, says so
# once, and nothing in the folder changes. (Root writes anywhere, so root
# plays it as nobody.)
fresh
printf '%s\nseed 5\n6\n' "$HEAD" >"$saves/game.rec"
chmod 555 "$saves"
RUN_AS=""
if [ "$(id -u)" -eq 0 ]; then
    if command -v setpriv >/dev/null; then
        chmod -R a+rX "$work"
        RUN_AS="setpriv --reuid=65534 --regid=65534 --clear-groups --"
    else
        RUN_AS="skip"
    fi
fi
if [ "$RUN_AS" != "skip" ]; then
    play
    [ "$code" -eq 0 ] || fail "read-only folder: exit $code"
    [ "$(cat "$work/err")" = "marrowdeep: the game is not being saved: cannot open $saves/saves.lock: Permission denied" ] ||
        fail "read-only folder: standard error '$(cat "$work/err")'"
    [ "$(cat "$work/out")" = "marrowdeep: resuming seed 5 after 1 keys" ] ||
        fail "read-only folder: output '$(cat "$work/out")'"
    [ "$(ls "$saves")" = "game.rec" ] && [ "$(printf '%s\nseed 5\n6' "$HEAD")" = "$(cat "$saves/game.rec")" ] ||
        fail "read-only folder: the folder changed: $(ls "$saves")"
fi
RUN_AS=""

# 5. A full disk (no file may grow; standard error goes through a pipe,
# which may): the same, and no empty save is left.
fresh
(
    trap '' XFSZ
    ulimit -f 0
    SDL_VIDEODRIVER=dummy exec timeout --preserve-status -s TERM 2 "$program"
) 2>&1 >/dev/null | cat >"$work/err"
code=${PIPESTATUS[0]}
[ "$code" -eq 0 ] || fail "full disk: exit $code"
[ "$(cat "$work/err")" = "marrowdeep: the game is not being saved: cannot write $saves/game.rec: File too large" ] ||
    fail "full disk: standard error '$(cat "$work/err")'"
[ ! -e "$saves/game.rec" ] || fail "full disk: an empty save was left"

# 6. Standard output a pipe that nobody reads, or closed: the game goes on
# and its save is a clean recording (killed, so that the save of a game with
# no key is left to look at).
for how in pipe closed; do
    fresh
    if [ "$how" = pipe ]; then
        SDL_VIDEODRIVER=dummy timeout -s KILL 2 "$program" --seed 4 2>"$work/err" | true
        code=${PIPESTATUS[0]}
    else
        SDL_VIDEODRIVER=dummy timeout -s KILL 2 "$program" --seed 4 >&- 2>"$work/err"
        code=$?
    fi
    [ "$code" -eq 137 ] || fail "standard output $how: exit $code"
    [ ! -s "$work/err" ] || fail "standard output $how: $(cat "$work/err")"
    "$headless" --replay "$saves/game.rec" >/dev/null 2>&1 || fail "standard output $how: the save is no recording"
done
exit $failed
