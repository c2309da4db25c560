#!/usr/bin/env bash
# The game opens a 1920x1080 window on the grey background and Escape ends it with status 0.
source "$(dirname "$0")/lib/window.bash"

start_display
start_game "$1"
sleep 1
screenshot "$work_dir/start.png"
size="$(identify -format '%wx%h' "$work_dir/start.png")"
[ "$size" = "1920x1080" ] || fail "screen is $size"
geometry="$(xdotool getwindowgeometry "$window_id" | awk '/Geometry/ {print $2}')"
[ "$geometry" = "1920x1080" ] || fail "window is $geometry"
# The top right corner lies clear of every text and picture: the background shows.
background="$(pixel_of "$work_dir/start.png" 1910 10)"
[ "$background" = "60,60,60" ] || fail "background is $background"

xdotool key --window "$window_id" Escape
status="$(wait_for_exit 10)"
[ "$status" = "0" ] || fail "exit status $status"
echo "escape_quits: ok"
