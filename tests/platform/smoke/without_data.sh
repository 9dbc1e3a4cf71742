# Sourced with the arguments PROGRAM INSTALLED_DATA_DIR and a scratch folder
# in $work: sets $program to a copy of PROGRAM in $work, where no Data folder
# is near (the build tree links one beside the program). Skips (77) where the
# game is installed, since the program would find that one.
if [ -e "$2/Data/tiles_ascii.bmp" ]; then
    echo "skipped: the game is installed in $2"
    exit 77
fi
cp "$1" "$work/marrowdeep"
program=$work/marrowdeep
