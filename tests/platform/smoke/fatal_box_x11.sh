#!/usr/bin/env bash
# With a display and no Data/, the fatal error appears as a dialog window
# captioned with the title; the program waits for it, then exits with 1.
#   fatal_box_x11.sh PROGRAM INSTALLED_DATA_DIR
set -u
. "$(dirname "$0")/xvfb.sh"
work=$xvfb_dir
. "$(dirname "$0")/without_data.sh"
if ! command -v zenity >/dev/null && ! command -v kdialog >/dev/null &&
   ! command -v xmessage >/dev/null; then
    echo "skipped: no dialog program is installed"
    exit 77
fi
cd "$xvfb_dir"
"$program" 2>"$xvfb_dir/errors" &
pid=$!
box=$(wait_for_window Marrowdeep)
if [ -z "$box" ]; then
    echo "no box titled Marrowdeep appeared"
    cat "$xvfb_dir/errors"
    exit 1
fi
sleep 0.5
if ! kill -0 "$pid" 2>/dev/null; then
    echo "the program did not wait for the box"
    exit 1
fi
xdotool windowkill "$box"
wait_for_exit "$pid"
code=$?
if [ "$code" -ne 1 ]; then
    echo "exit code $code, diagnostic output:"
    cat "$xvfb_dir/errors"
    exit 1
fi
if ! grep -q "^Marrowdeep: An error has occurred:$" "$xvfb_dir/errors"; then
    echo "no debug line; diagnostic output:"
    cat "$xvfb_dir/errors"
    exit 1
fi
