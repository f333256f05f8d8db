#!/usr/bin/env bash
# The real program drives the ChS4 from key events: started on a copy of the
# shipped data with the test's own settings, on the X display the tests run
# on, it gets the keys an instructor presses to clear the line and those a
# driver presses from the running order to a start (through the X server's
# test extension, as from a keyboard), then Esc and Enter to quit. Its trip recording must show that the train moved.
set -euo pipefail
program="$1"
data="$2"
settings="$3"
work="$(mktemp -d)"
pid=""
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
    rm -rf "$work"
}
trap cleanup EXIT
cp -r "$data/." "$work/"
cp "$settings" "$work/Settings.ini"
rm -rf "$work/errors.log" "$work/strips"
cd "$work"
# The frame count only ends a run whose keys never arrive.
QUENBRIX_FRAMES=60000 "$program" &
pid=$!

# The initialisation ends by opening the trip recording.
for _ in $(seq 1 600); do
    if compgen -G "strips/*.dat" >/dev/null; then break; fi
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "the program ended before its initialisation was done"
        exit 1
    fi
    sleep 0.1
done
# Every program of the engine names its window alike: this one is found by
# its process.
window="$(timeout 60 xdotool search --sync --pid "$pid" --name "Cab simulator" | head -1)"
if [ -z "$window" ]; then
    echo "the program's window did not show"
    exit 1
fi
xdotool windowfocus --sync "$window" || true
# The first frames after the loading screen can be slow.
sleep 4

# Holds keys for a while and lets them go.
hold() {
    local seconds="$1"
    shift
    xdotool keydown "$@"
    sleep "$seconds"
    xdotool keyup "$@"
    sleep 0.3
}
# In free driving a traffic train runs a kilometre ahead and holds the
# signals at red; the instructor sends it away with trouble 69 (Ctrl held,
# 6 and 9 on the keypad, Ctrl released). A digit held for ten ticks is typed
# again, so each is held for a few ticks only, timed within one xdotool run.
# The keys go by their names with Num Lock off (KP_Right is the 6, KP_Prior
# the 9): the program reads the key, not what it types.
xdotool keydown ctrl sleep 0.3 keydown KP_Right sleep 0.2 keyup KP_Right sleep 0.4 \
    keydown KP_Prior sleep 0.2 keyup KP_Prior sleep 0.4 keyup ctrl
sleep 0.5
# Switches that stop at their last position are held longer than those
# that would step on (a step every quarter of a second while held). The
# waits leave room for a program built with sanitizers, whose simulated
# time falls behind the clock.
hold 1 shift l              # brake valve cut in
hold 1 shift n              # EPK key
hold 0.15 apostrophe        # train brake to running position
hold 0.2 shift r            # compressor 1
hold 0.2 shift c            # compressor 2
hold 1 shift o              # pantograph 2
hold 0.2 shift f            # fan selector to 1,
hold 0.2 shift f            # and to 2: the traction-motor fans by hand
sleep 10                    # the pantograph rises
hold 0.2 shift p            # control switch on
sleep 0.5
hold 6 shift p              # the main switch closes; the handle springs back
sleep 3                     # the traction-motor fans start
for _ in 1 2 3 4; do
    hold 0.2 shift f        # the selector on to 6: the other fans start too
done
sleep 3                     # their air-flow relays close
hold 0.4 w                  # reverser forward
hold 8 q                    # notch up a few positions
sleep 15                    # run
# Quit from the pause menu. A slow frame can swallow a short press, and a
# second Esc closes the menu again, so the pair is tried until it takes.
for _ in 1 2 3 4 5 6; do
    hold 1 Escape
    hold 1 Return
    for _ in $(seq 1 30); do
        kill -0 "$pid" 2>/dev/null || break 2
        sleep 0.2
    done
done

status=0
wait "$pid" || status=$?
pid=""
if [ "$status" -ne 0 ]; then
    echo "the program ended with status $status"
    exit 1
fi
recordings=(strips/*.dat)
# Data lines: distance;speed;EPK;lamp;clock;pipe;joints;limit;
show() {
    echo "$1; the recording's data lines:"
    awk -F';' 'NF == 9' "${recordings[0]}"
    echo "errors.log:"
    cat errors.log
}
# The line ahead was cleared: the cab signal showed green.
if ! awk -F';' 'NF == 9 && $4 == 5 { found = 1 } END { exit !found }' "${recordings[0]}"; then
    show "the cab signal never showed green"
    exit 1
fi
if ! awk -F';' 'NF == 9 && $2 + 0 > 0 { found = 1 } END { exit !found }' "${recordings[0]}"; then
    show "the trip recording shows no movement"
    exit 1
fi
echo "the train moved; the recording's last data line:"
awk -F';' 'NF == 9' "${recordings[0]}" | tail -1
