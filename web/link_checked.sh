#!/usr/bin/env bash
# Runs the page's link and fails it when the list of pausing functions names
# one the linker cannot find: such a page builds but never leaves its start.
set -o pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" 2>&1 | tee "$log"
status=$?
if grep -q "Asyncify onlylist contained a non-existing function name\|ASYNCIFY list contains an item without balanced" "$log"; then
    echo "web link: a name in web/pausing_functions.txt is not a function of the game;" \
         "the loop's functions changed, so name them there" >&2
    exit 1
fi
exit $status
