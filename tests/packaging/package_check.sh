#!/usr/bin/env bash
# tools/package builds a Debian package holding everything the install step
# lays out, from a Release build that fails on any compiler warning; lintian,
# pedantic, finds nothing in it that is not overridden; it installs on either
# SDL 1.2; unpacked into a scratch root, its game starts from an
# unrelated folder on the headless video driver, finds its Data relative to
# itself, and closes on request with 0 and nothing on standard error.
#   package_check.sh SOURCE_DIR BUILD_DIR CLOSE_WINDOW_SCRIPT
set -u
source=$1
build=$2
close_window=$3
if ! command -v dpkg-deb >/dev/null; then
    echo "skipped: dpkg-deb is not installed"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! "$source/tools/package" "$build" -DMARROWDEEP_WERROR=ON >"$work/package.log" 2>&1; then
    echo "tools/package failed:"
    cat "$work/package.log"
    exit 1
fi
grep -E 'KiB\)$' "$work/package.log"
package=$(ls "$build"/marrowdeep_*.deb)
failures=()
# Every finding of lintian's, down to the pedantic ones, is mended or
# overridden with a reason (packaging/lintian-overrides).
findings=$(grep -E '^[EWIPX]: ' "$work/package.log")
[ -z "$findings" ] || failures+=("lintian finds what is neither mended nor overridden:" "$findings")

expected_files=(
    usr/games/marrowdeep
    usr/share/games/marrowdeep/Data/tiles_ascii.bmp
    usr/share/games/marrowdeep/Data/icon32.bmp
    usr/share/games/marrowdeep/Data/DejaVu-LICENSE.txt
    usr/share/doc/marrowdeep/DejaVu-LICENSE.txt
    usr/share/doc/marrowdeep/readme.txt
    usr/share/doc/marrowdeep/copyright
    usr/share/doc/marrowdeep/changelog.gz
    usr/share/man/man6/marrowdeep.6.gz
    usr/share/applications/marrowdeep.desktop
    usr/share/metainfo/io.github.marrowdeep.marrowdeep.metainfo.xml
    usr/share/lintian/overrides/marrowdeep
)
for size in 16 32 48 64 128 256; do
    expected_files+=("usr/share/icons/hicolor/${size}x${size}/apps/marrowdeep.png")
done
dpkg-deb -x "$package" "$work/root"
for file in "${expected_files[@]}"; do
    [ -f "$work/root/$file" ] || failures+=("$file is not in the package")
done
cmp -s "$work/root/usr/share/games/marrowdeep/Data/tiles_ascii.bmp" "$source/Data/tiles_ascii.bmp" ||
    failures+=("the packaged tile font is not Data/tiles_ascii.bmp")

field() {
    dpkg-deb -f "$package" "$1"
}
[ "$(field Section)" = games ] || failures+=("section $(field Section), not games")
grep -q 'libsdl1\.2' <<<"$(field Depends)" || failures+=("no SDL 1.2 among the dependencies: $(field Depends)")
# Installable wherever an SDL 1.2 is, classic or sdl12-compat (as Debian 12
# and later releases ship them), and nowhere without one.
while read -r sdl sdl_version met; do
    perl "$source/tests/packaging/depends_met.pl" "$(field Depends)" "$sdl" "$sdl_version"
    [ $? -eq "$met" ] || failures+=("with $sdl $sdl_version the dependencies are $([ "$met" -eq 0 ] && echo not) met: $(field Depends)")
done <<CASES
libsdl1.2debian 1.2.15+dfsg2-8 0
libsdl1.2-compat 1.2.60-1 0
libsdl1.2-compat 1.2.68-2 0
libsdl1.2debian 1.2.14-1 1
none - 1
CASES
# The error box's programs: any one of them.
[ "$(field Recommends)" = "zenity | kdialog | x11-utils" ] ||
    failures+=("recommends '$(field Recommends)', not the dialog programs")
[ -n "$(field Maintainer)" ] || failures+=("no maintainer")
[ "$(field Description | wc -l)" -gt 2 ] || failures+=("no long description")
version=$(field Version)
grep -q "<release version=\"$version\"" "$work/root/usr/share/metainfo/"*.metainfo.xml ||
    failures+=("the AppStream releases do not name version $version")
zcat "$work/root/usr/share/doc/marrowdeep/changelog.gz" | head -1 | grep -q "^marrowdeep ($version)" ||
    failures+=("the change log does not start with version $version")

# The menu entry's command is the packaged game.
command=$(sed -n 's/^Exec=//p' "$work/root/usr/share/applications/marrowdeep.desktop")
[ "$command" = /usr/games/marrowdeep ] || failures+=("the menu entry runs '$command'")

if [ -e /usr/share/games/marrowdeep/Data/tiles_ascii.bmp ]; then
    echo "note: the game is also installed on this machine, so its Data may be the one found"
fi
mkdir "$work/elsewhere"
if ! (cd "$work/elsewhere" && bash "$close_window" "$work/root/usr/games/marrowdeep"); then
    failures+=("the unpacked game did not run from an unrelated folder")
fi

if [ ${#failures[@]} -ne 0 ]; then
    printf '%s\n' "${failures[@]}"
    exit 1
fi
echo "$(basename "$package"): ${#expected_files[@]} files checked, version $version, runs from anywhere"
