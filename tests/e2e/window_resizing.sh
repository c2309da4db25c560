#!/usr/bin/env bash
# A window resized again and again keeps drawing and keeps its memory bounded: a
# new size must not strand the textures already made for the same renderer. After each
# round the full-size window shows the start frame again, pixel for pixel, its pictures
# too: each resize starts from the pictures as loaded. At the end a key still moves the
# journey on.
source "$(dirname "$0")/lib/window.bash"

install_game "$1"
use_shared_display
start_game

resident_kb() { awk '/VmRSS/ {print $2}' "/proc/$game_pid/status"; }

# Thirty sizes, then back to the full window; returns the memory once the start frame's
# texts are drawn there again.
resize_round() {
  local round="$1" i
  for i in $(seq 30); do
    xdotool windowsize "$window_id" $((1000 + i * 20)) $((700 + i * 10))
    sleep 0.1
  done
  xdotool windowsize "$window_id" 1920 1080
  screen wait-same "the frame drawn after resizing round $round" "$(capture_path start)" \
    "$(capture_path "round-$round")" --timeout 20 >/dev/null
  resident_kb
}

first="$(resize_round 1)"
resize_round 2 >/dev/null
third="$(resize_round 3)"
# Resized pictures are cached within a fixed budget, so later rounds reuse it;
# leaked textures grew by about 190 MB a round.
[ $((third - first)) -lt 60000 ] || fail "memory grew from $first kB to $third kB over two more rounds"
kill -0 "$game_pid" || fail "the game died while being resized"
press 1
step "'1' after the resizing" round-3 moved --must journey,name,bay --may scores
quit_game 10
echo "window_resizing: ok ($first kB, then $third kB)"
