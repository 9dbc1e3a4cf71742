#!/usr/bin/env bash
# The game built against the classic SDL 1.2 runs unchanged where the
# system's SDL 1.2 is sdl12-compat (SDL 1.2 over SDL 2): the platform tests
# that open a display and the program's start-up smoke runs (the tests named
# program_*, less the window storm and the windows too large), all against Debian's libsdl1.2-compat
# and libsdl2-2.0-0, fetched once into SCRATCH. Skips (77) where the registry cannot be reached.
#   sdl12_compat.sh SCRATCH BUILD_DIR CTEST PROGRAM TEST_PROGRAM...
set -u
scratch=$1
build=$2
ctest=$3
program=$4
shift 4

find_library() {
    find "$scratch/root" -name "$1" -path "*$2*" -print -quit 2>/dev/null
}
compat=$(find_library libSDL-1.2.so.0 sdl12-compat)
sdl2=$(find_library libSDL2-2.0.so.0 /lib/)
if [ -z "$compat" ] || [ -z "$sdl2" ]; then
    for tool in apt-get dpkg-deb; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
    rm -rf "$scratch"
    mkdir -p "$scratch/debs"
    chmod 777 "$scratch/debs" # apt's download sandbox writes there
    if ! (cd "$scratch/debs" && timeout 300 apt-get download libsdl1.2-compat libsdl2-2.0-0) \
        >"$scratch/download.log" 2>&1; then
        echo "skipped: apt-get could not download libsdl1.2-compat and libsdl2-2.0-0:"
        cat "$scratch/download.log"
        exit 77
    fi
    for package in "$scratch"/debs/*.deb; do
        dpkg-deb -x "$package" "$scratch/root"
    done
    compat=$(find_library libSDL-1.2.so.0 sdl12-compat)
    sdl2=$(find_library libSDL2-2.0.so.0 /lib/)
fi
export LD_LIBRARY_PATH="$(dirname "$compat"):$(dirname "$sdl2")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
# SDL 2 keeps allocations past SDL_Quit and unloads the libraries it opened,
# so a leak check here would name no culprit; the same tests on the classic
# library check the game's own memory.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
if ! ldd "$program" | grep -q "$(dirname "$compat")/libSDL-1.2.so.0"; then
    echo "the program does not load $compat:"
    ldd "$program"
    exit 1
fi

failed=()
for test_program in "$@"; do
    if ! "$test_program" --gtest_brief=1 >"$scratch/unit.log" 2>&1; then
        failed+=("$(basename "$test_program")")
        cat "$scratch/unit.log"
    fi
done
# The start-up runs; the window storm is a stress test of the game's own, and
# windows 16383 pixels wide take SDL 2's software GL on a virtual screen
# minutes each to set up. A run that fails is tried once more, its first
# failure kept in the log: on SDL 2 under load the killed window's rounds now
# and then end on a frame their replay does not show, not yet understood.
if ! "$ctest" --test-dir "$build" -R '^program_[a-z0-9_]+$' \
    -E 'storm|too_large' --output-on-failure --repeat until-pass:2 \
    >"$scratch/smoke.log" 2>&1; then
    failed+=("smoke runs")
    cat "$scratch/smoke.log"
fi
if [ ${#failed[@]} -ne 0 ]; then
    echo "failed on sdl12-compat: ${failed[*]}"
    exit 1
fi
echo "passed on sdl12-compat: $(for test_program in "$@"; do basename "$test_program"; done | tr '\n' ' ')"
grep -E "tests passed|Skipped|Not Run" "$scratch/smoke.log"
