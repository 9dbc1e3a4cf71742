#!/usr/bin/env bash
# Installs the browser's driver from npm into tests/web/node_modules, at the
# version the lock file names, unless it is there already.
here=$(cd "$(dirname "$0")" && pwd)
wanted=$(node -p 'require(process.argv[1]).packages["node_modules/puppeteer-core"].version' \
    "$here/package-lock.json")
installed=$(node -p 'require(process.argv[1]).version' \
    "$here/node_modules/puppeteer-core/package.json" 2>/dev/null || true)
if [ "$installed" != "$wanted" ]; then
    if ! (cd "$here" && npm ci --no-audit --no-fund --loglevel=error); then
        echo "puppeteer-core could not be installed with npm ci"
        exit 1
    fi
fi
