#!/bin/sh
# Starts the program where no desktop answers: with neither DISPLAY nor
# WAYLAND_DISPLAY set, then with DISPLAY naming a display that nobody serves.
# Each time it must end with status 1 and say in one line why.
program="$1"
expected="no graphical session was found"
failed=0
for display in "" ":65000"; do
    output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$program" 2>&1)
    status=$?
    lines=$(printf '%s\n' "$output" | wc -l)
    case "$output" in
    *"$expected"*) told=yes ;;
    *) told=no ;;
    esac
    if [ "$status" -ne 1 ] || [ "$told" != yes ] || [ "$lines" -ne 1 ]; then
        echo "with DISPLAY='$display': status $status, $lines lines of output:"
        printf '%s\n' "$output"
        failed=1
    fi
done
exit $failed
