#!/usr/bin/env bash
# Escape ends the game with status 0 at the start, in the middle of a journey and on the end
# screen. The game writes no file: its read-only data folder and its working directory are
# the same after the three runs as before.
source "$(dirname "$0")/lib/window.bash"

install_game "$1"
chmod -R a-w "$data_dir"

# Names, sizes, modes and times of every file below a folder, and their contents' checksums.
fingerprint() {
  (cd "$1" && find . -printf '%p %s %m %T@\n' | sort && find . -type f -exec md5sum {} + | sort)
}
data_before="$(fingerprint "$data_dir")"
run_before="$(fingerprint "$run_dir")"

use_shared_display
start_game
geometry="$(xdotool getwindowgeometry "$window_id" | awk '/Geometry/ {print $2}')"
[ "$geometry" = "1920x1080" ] || fail "the window is $geometry"
quit_game 10 "at the start"

start_game
press 1
step "'1' at the start" start middle --must journey --may name,notice,bay,scores
press 1
step "'1' at star system 1" middle middle2 --must journey,slot1 --may name,notice,bay,scores
quit_game 10 "in the middle of a journey"

start_game
xdotool key --delay 100 9 9 9 9 9 9 9 9 9
step "nine presses of '9'" start end --must journey,name,bay,scores,turn --may notice
quit_game 10 "on the end screen"

[ "$(fingerprint "$data_dir")" = "$data_before" ] || fail "the data folder changed"
[ "$(fingerprint "$run_dir")" = "$run_before" ] || fail "the working directory changed"
echo "escape_quits: ok"
