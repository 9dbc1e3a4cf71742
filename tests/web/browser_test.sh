#!/usr/bin/env bash
# The browser test: the web page built by tools/build-web, played in headless
# Chromium by browser_test.mjs against the headless runner and the desktop
# window's pictures. Nothing here is optional: a missing tool fails the test.
#   browser_test.sh HEADLESS_RUNNER SEEDED_WINDOW
set -u
headless=$1
seeded_window=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

for tool in chromium node npm Xvfb xdotool xwd; do
    if ! command -v "$tool" >/dev/null; then
        echo "browser test: $tool is missing; tools/install-deps --test installs it"
        exit 1
    fi
done
if [ ! -f "$root/build/web/marrowdeep.wasm" ]; then
    echo "browser test: no page in build/web; tools/build-web builds it"
    exit 1
fi
# The browser's driver comes from npm, at the version the lock file names.
bash "$here/puppeteer.sh" || exit 1

pictures=$(mktemp -d)
trap 'rm -rf "$pictures"' EXIT
# The desktop window plays in a scratch folder, never the player's own.
export XDG_DATA_HOME="$pictures/data"
if ! (cd "$root" && bash "$here/desktop_pictures.sh" "$seeded_window" "$pictures"); then
    echo "browser test: the desktop window's pictures could not be taken"
    exit 1
fi
node "$here/browser_test.mjs" "$root/build/web" "$headless" "$pictures"
