#!/usr/bin/env bash
# A broken window icon is no error: the program started over one runs and
# closes on request with 0 and says nothing, as close_window.sh checks.
# Usage: corrupt_icon.sh PROGRAM DATA_DIR CASE
set -u
program=$1
data=$2
case_name=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/Data"
cp "$data/tiles_ascii.bmp" "$work/Data/"
icon=$work/Data/icon32.bmp
case $case_name in
truncated_icon)
    head -c 100 "$data/icon32.bmp" >"$icon"
    ;;
icon_not_a_bitmap)
    echo "this is not a picture" >"$icon"
    ;;
*)
    echo "unknown case $case_name"
    exit 2
    ;;
esac
cd "$work"
bash "$(dirname "$0")/close_window.sh" "$program"
