#!/usr/bin/env bash
# Starts the real program on a copy of the shipped data, lets the engine run a
# fixed number of frames and checks that the program ends cleanly with its log.
set -euo pipefail
program="$1"
data="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$data/." "$work/"
rm -f "$work/errors.log"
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
echo "ended with status 0; errors.log:"
cat errors.log
