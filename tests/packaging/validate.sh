#!/usr/bin/env bash
# The desktop's own checker passes the menu entry, the AppStream metadata
# and the manual page without a word of complaint; skips (77) without it.
#   validate.sh desktop|metainfo|manual FILE
set -u
kind=$1
file=$2
case $kind in
desktop) command=(desktop-file-validate "$file") ;;
metainfo) command=(appstreamcli validate --no-net --pedantic "$file") ;;
manual) command=(groff -man -ww -z "$file") ;;
*)
    echo "unknown kind $kind"
    exit 2
    ;;
esac
if ! command -v "${command[0]}" >/dev/null; then
    echo "skipped: ${command[0]} is not installed"
    exit 77
fi
output=$("${command[@]}" 2>&1)
code=$?
# appstreamcli reports success in words; its findings start with a letter
# and a colon. The others say nothing when all is well.
if [ "$kind" = metainfo ]; then
    complaints=$(grep -E '^[A-Z]: ' <<<"$output")
else
    complaints=$output
fi
if [ "$code" -ne 0 ] || [ -n "$complaints" ]; then
    echo "${command[*]} exited with $code:"
    echo "$output"
    exit 1
fi
