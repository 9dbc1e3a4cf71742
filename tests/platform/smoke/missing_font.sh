#!/usr/bin/env bash
# Started where there is no Data/, the program reports the missing font on the
# diagnostic output (no dialog: no display) and exits with 1.
#   missing_font.sh PROGRAM INSTALLED_DATA_DIR
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/without_data.sh"
cd "$work"
output=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy timeout 60 "$program" 2>&1 >/dev/null)
code=$?
expected="Marrowdeep: An error has occurred:
Couldn't load bitmap 'Data/tiles_ascii.bmp' (1) [Couldn't open Data/tiles_ascii.bmp]

'Marrowdeep' is shutting down."
if [ "$code" -ne 1 ]; then
    echo "exit code $code, output:"
    echo "$output"
    exit 1
fi
if [ "$output" != "$expected" ]; then
    echo "diagnostic output was:"
    echo "$output"
    exit 1
fi
