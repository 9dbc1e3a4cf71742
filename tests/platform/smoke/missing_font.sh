#!/usr/bin/env bash
# Started where there is no Data/, the program reports the missing font on the
# diagnostic output (no dialog: no display), names every Data folder it
# looked in, in order, and exits with 1.
#   missing_font.sh PROGRAM INSTALLED_DATA_DIR DATA_FROM_PROGRAM
set -u
work=$(cd "$(mktemp -d)" && pwd -P)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/without_data.sh"
installed=$2
from_program=$3
cd "$work"
output=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy timeout 60 "$program" 2>&1 >/dev/null)
code=$?
# The working directory and the program's folder are the same here: named once.
expected="Marrowdeep: An error has occurred:
Couldn't load bitmap 'Data/tiles_ascii.bmp' (1) [Couldn't open Data/tiles_ascii.bmp]
Looked for it in these folders, in order:
  $work/Data
  $installed/Data
  $(realpath -m "$work/$from_program")/Data

'Marrowdeep' is shutting down."
if [ "$code" -ne 1 ]; then
    echo "exit code $code, output:"
    echo "$output"
    exit 1
fi
if [ "$output" != "$expected" ]; then
    echo "diagnostic output was:"
    echo "$output"
    echo "expected:"
    echo "$expected"
    exit 1
fi
