#!/usr/bin/env bash
# Started where no graphical display can be reached and no video driver was
# chosen, the program must not fall back to painting the terminal (text-art
# drivers) or to an invisible window: it says that no display was found and
# exits with 1, leaving the terminal untouched and trying no dialog there.
#   no_display.sh PROGRAM CASE    (CASE: display_unset or display_gone)
set -u
program=$1
case_name=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
case $case_name in
display_unset)
    display=(-u DISPLAY)
    reason="DISPLAY is not set"
    ;;
display_gone)
    number=90
    while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
        number=$((number + 1))
    done
    display=(DISPLAY=":$number")
    reason="no window could be opened on DISPLAY ':$number'"
    ;;
*)
    echo "unknown case $case_name"
    exit 2
    ;;
esac
cd "$work"
env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY "${display[@]}" timeout 60 "$program" \
    >"$work/output" 2>"$work/errors" </dev/null
code=$?
expected="Marrowdeep: An error has occurred:
No graphical display was found [$reason]

'Marrowdeep' is shutting down."
# The video library may say something of its own first, but the error ends
# the diagnostic output: no dialog program was started on the display that
# could not be reached (it would add its complaint after). Standard output
# holds the seed line every start prints and no text art.
stray=$(grep -avE '^marrowdeep: seed [0-9]+$' "$work/output")
last=$(tail -n "$(printf '%s\n' "$expected" | wc -l)" "$work/errors")
if [ "$code" -ne 1 ] || [ "$last" != "$expected" ] || [ -n "$stray" ]; then
    echo "exit code $code (124: it ran on), diagnostic output:"
    cat "$work/errors"
    echo "standard output, $(wc -c <"$work/output") bytes:"
    head -c 300 "$work/output" | cat -v
    echo
    echo "expected exit code 1, nothing but the seed on standard output and:"
    echo "$expected"
    exit 1
fi
