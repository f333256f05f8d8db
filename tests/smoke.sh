#!/usr/bin/env bash
# Starts the real program on a copy of the shipped data with the test's own
# settings (not whatever a user made of data/Settings.ini), lets the engine run
# a fixed number of frames and checks that the program ends cleanly with its
# log and its trip recording; with a fourth argument "empty-log" the log must
# also be empty. The recording's header names the vehicle: the ChS4 unless
# SMOKE_VEHICLE says another (as the recording writes it, "CHS8").
set -euo pipefail
program="$1"
data="$2"
settings="$3"
expect_empty_log="${4:-}"
vehicle="${SMOKE_VEHICLE:-CHS4}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$data/." "$work/"
cp "$settings" "$work/Settings.ini"
rm -rf "$work/errors.log" "$work/strips"
cd "$work"
status=0
QUENBRIX_FRAMES="${QUENBRIX_FRAMES:-120}" "$program" || status=$?
if [ "$status" -ne 0 ]; then
    echo "the program ended with status $status"
    exit 1
fi
if [ ! -f errors.log ]; then
    echo "the program wrote no errors.log"
    exit 1
fi
# The smoke settings switch the trip recording on: one file under strips\,
# whose header names the vehicle on its third line.
recordings=(strips/*.dat)
if [ ! -f "${recordings[0]}" ] || [ "${#recordings[@]}" -ne 1 ]; then
    echo "the program wrote no trip recording"
    exit 1
fi
if [ "$(sed -n 3p "${recordings[0]}")" != "$vehicle"$'\r' ]; then
    echo "the trip recording's header does not name $vehicle:"
    cat -A "${recordings[0]}"
    exit 1
fi
echo "ended with status 0; trip recording ${recordings[0]}; errors.log:"
cat errors.log
if [ "$expect_empty_log" = empty-log ] && [ -s errors.log ]; then
    echo "errors.log is not empty"
    exit 1
fi
