#!/usr/bin/env bash
# The touch test: the web page built by tools/build-web, played by touch in
# headless Chromium's phone emulation by touch_test.mjs against the headless
# runner. A missing tool fails the test.
#   touch_test.sh HEADLESS_RUNNER
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
for tool in chromium node npm; do
    if ! command -v "$tool" >/dev/null; then
        echo "touch test: $tool is missing; tools/install-deps --test installs it"
        exit 1
    fi
done
if [ ! -f "$root/build/web/worker.js" ]; then
    echo "touch test: no page in build/web; tools/build-web builds it"
    exit 1
fi
bash "$here/puppeteer.sh" || exit 1
node "$here/touch_test.mjs" "$root/build/web" "$1"
