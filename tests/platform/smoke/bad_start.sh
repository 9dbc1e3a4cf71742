#!/usr/bin/env bash
# The program started over a broken tile font, or where the video system
# cannot start: it reports why on the diagnostic output (no dialog: no
# display) and exits with 1. The bracketed reasons are the video library's own,
# except for a font too small to scale or no grid of equal glyphs, which the
# game refuses itself.
# Usage: bad_start.sh PROGRAM DATA_DIR CASE; exits with 77 when CASE cannot be
# set up here.
set -u
program=$1
data=$2
case_name=$3
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
mkdir "$work/Data"
cp "$data/tiles_ascii.bmp" "$data/icon32.bmp" "$work/Data/"
font=$work/Data/tiles_ascii.bmp

little_endian() {
    printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) \
        $(($1 >> 24 & 255))
}

# A black 24-bit bitmap of $1 x $2 pixels into $3.
write_bitmap() {
    local row=$((($1 * 3 + 3) / 4 * 4))
    local pixels=$((row * $2))
    {
        printf "BM$(little_endian $((54 + pixels)))$(little_endian 0)$(little_endian 54)"
        printf "$(little_endian 40)$(little_endian "$1")$(little_endian "$2")"
        printf '\x01\x00\x18\x00'
        printf "$(little_endian 0)$(little_endian "$pixels")$(little_endian 2835)"
        printf "$(little_endian 2835)$(little_endian 0)$(little_endian 0)"
        head -c "$pixels" /dev/zero
    } >"$3"
}

# Overwrites bytes of $1 at offset $2 with the printf escapes $3.
patch_bytes() {
    printf "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

driver=dummy
cant_load="Couldn't load bitmap 'Data/tiles_ascii.bmp'"
case $case_name in
empty_font)
    : >"$font"
    reason="$cant_load (1) [Error reading from datastream]"
    ;;
font_not_a_bitmap)
    echo "these are not pixels" >"$font"
    reason="$cant_load (1) [File is not a Windows BMP file]"
    ;;
truncated_font)
    head -c 150000 "$data/tiles_ascii.bmp" >"$font"
    reason="$cant_load (1) [Error reading from datastream]"
    ;;
font_of_unknown_depth)
    patch_bytes "$font" 28 '\x07' # bits per pixel
    reason="$cant_load (1) [7-bpp BMP images are not supported]"
    ;;
compressed_font)
    patch_bytes "$font" 30 '\x01' # run-length encoded
    reason="$cant_load (1) [Compressed BMP files not supported]"
    ;;
font_of_impossible_height)
    patch_bytes "$font" 22 '\xff\xff\xff\x7f'
    reason="$cant_load (1) [Width or height is too large]"
    ;;
font_is_a_folder)
    rm "$font"
    mkdir "$font"
    reason="$cant_load (1) [Error reading from datastream]"
    ;;
unreadable_font)
    chmod 000 "$font"
    if [ -r "$font" ]; then
        echo "skipped: permissions do not keep this user from reading"
        exit 77
    fi
    reason="$cant_load (1) [Couldn't open Data/tiles_ascii.bmp]"
    ;;
font_glyphs_too_narrow)
    write_bitmap 15 24 "$font"
    reason="$cant_load (3) [glyphs of 1 x 2 pixels are too small to scale]"
    ;;
font_glyphs_too_low)
    write_bitmap 16 23 "$font"
    reason="$cant_load (3) [glyphs of 2 x 1 pixels are too small to scale]"
    ;;
icon_as_font)
    cp "$data/icon32.bmp" "$font"
    reason="$cant_load (4) [32 x 32 pixels is not 8 x 12 equal glyphs: expected a multiple of 8 x 12 pixels, at least 16 x 24]"
    ;;
no_such_video_driver)
    driver=no_such_driver
    reason="SDL_Init failed [No available video device]"
    ;;
*)
    echo "unknown case $case_name"
    exit 2
    ;;
esac

# sdl12-compat words this refusal its own way.
if [ "$case_name" = no_such_video_driver ] && ldd "$program" 2>/dev/null | grep -q sdl12-compat; then
    reason="SDL_Init failed [no_such_driver not available]"
fi

cd "$work"
output=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=$driver timeout 60 "$program" 2>&1 >/dev/null)
code=$?
expected="Marrowdeep: An error has occurred:
$reason

'Marrowdeep' is shutting down."
if [ "$code" -ne 1 ] || [ "$output" != "$expected" ]; then
    echo "exit code $code, diagnostic output:"
    echo "$output"
    echo "expected exit code 1 and:"
    echo "$expected"
    exit 1
fi
