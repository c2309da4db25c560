#!/usr/bin/env bash
# The log never stops the game: with the score pictures missing, the game says so in every
# frame it draws, and its standard error is a pipe that its reader closed (as `| head`
# does) or that its reader keeps open but no longer reads, until it is full. Either way
# the game must not die of the closed pipe nor wait on the full one: the journey moves on
# at each key, and Escape ends it with status 0.
source "$(dirname "$0")/lib/window.bash"

install_game "$1" --writable
use_shared_display
rm "$data_dir"/score[1-5].jpg

for mode in closed full; do
  start_game "$python" "$lib_dir/stderr_pipe.py" "$mode" "$work_dir/game.log" -- "$game"
  if [ "$mode" = full ]; then
    for _ in $(seq 200); do grep -q 'standard error is full' "$work_dir/game.log" && break; sleep 0.1; done
    grep -q 'standard error is full' "$work_dir/game.log" || fail "$mode: the game filled no pipe"
  fi
  before=start
  for key in 1 2 9; do
    press "$key"
    step "$mode: '$key' moves the journey on" "$before" "$mode-$key" --must journey \
      --may name,notice,bay,scores,turn,slot1,slot2,slot3,slot4
    before="$mode-$key"
  done
  quit_game 30 "$mode"
  echo "$mode: the journey went on and Escape ended it with 0"
done
echo "log_pipes: ok"
