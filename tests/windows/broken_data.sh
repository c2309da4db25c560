#!/usr/bin/env bash
# Broken content on Windows: a score picture and a name list, each broken in two ways in
# turn (missing and cut to half its size, a folder and a picture's bytes). Every time
# the game still starts, moves the journey on where a player reads it (the header's
# turn), plays a short journey of keys and clicks, shows its whole frame (the help lines
# as at the start), exits with 0 on Escape, and logs what the Linux game logs for the
# same folder, path aside. Then, with every score picture missing, so that each frame
# says so five times, the Windows game's standard error is a pipe whose reader closed it,
# and one whose reader keeps it open but reads no more: the game plays on either way.
# Usage: broken_data.sh BUILD_DIR
source "$(dirname "$0")/lib/wine.bash"
build_dir="$1"
use_windows "$build_dir"

# Each line is one run: a file and how it is broken, as many as given.
breakages=(
  "score2.jpg missing alien_type_3.txt folder"
  "score2.jpg half alien_type_3.txt picture"
)

# break_data DATA_DIR FILE WAY [FILE WAY]...
break_data() {
  local data="$1" size
  shift
  while [ "$#" -gt 0 ]; do
    case "$2" in
      missing) rm "$data/$1" ;;
      half) size="$(stat -c %s "$data/$1")" && truncate -s $((size / 2)) "$data/$1" ;;
      folder) rm "$data/$1" && mkdir "$data/$1" ;;
      picture) cp "$data/turn.jpg" "$data/$1" ;;
      *) fail "no such way to break a file: $2" ;;
    esac
    shift 2
  done
}

play_a_little() {
  local key
  press 1
  step "$1: '1' moves the journey on" start moved-1 --must journey \
    --may name,notice,bay,scores,turn,slot1,slot2,slot3,slot4 >/dev/null
  press 2
  step "$1: '2' moves the journey on" moved-1 moved-2 --must journey \
    --may name,notice,bay,scores,turn,slot1,slot2,slot3,slot4 >/dev/null
  press 9
  click 720 849
  click 1680 378
  press 0
  screen wait-same "$1: the frame after the journey" "$(capture_path start)" "$(capture_path played)" \
    --only help --timeout 20 >/dev/null
  kill -0 "$game_pid" 2>/dev/null || fail "$1: the game ended while playing"
  quit_game 30 "$1"
}

# The error lines of the last run, with the data folder (taken literally) named DATA.
# Windows ends its lines with CR LF.
logged() {
  local line
  grep -F '[error]' "$work_dir/game.log" | tr -d '\r' | while IFS= read -r line; do
    printf '%s\n' "${line//"$1"/DATA}"
  done | sort -u
}

# One run of each game on the same breakage; fails unless both log the same lines.
# Linux: the build tree's program beside a broken copy of the data, which it uses first.
compare_runs() {
  local breakage="$1" linux="$work_dir/linux" folder="$work_dir/windows"
  rm -rf "$linux" "$folder"
  mkdir "$linux"
  cp "$build_dir/collection-bay" "$linux/"
  cp -rL "$build_dir/data" "$linux/data"
  break_data "$linux/data" $breakage
  start_game "$linux/collection-bay"
  play_a_little "Linux, $breakage"
  logged "$linux/data" >"$work_dir/linux.lines"

  cp -a "$game_folder" "$folder"
  break_data "$folder/data" $breakage
  start_game wine "$folder/collection-bay.exe"
  play_a_little "Windows, $breakage"
  logged "$(windows_path "$folder/data")" >"$work_dir/windows.lines"

  echo "$breakage:"
  cat "$work_dir/windows.lines"
  grep -q 'loadImage(): couldn.t load image from "DATA/score2.jpg"' "$work_dir/linux.lines" \
    || fail "$breakage: the Linux game did not log the broken picture: $(cat "$work_dir/linux.lines")"
  diff "$work_dir/linux.lines" "$work_dir/windows.lines" >&2 \
    || fail "$breakage: the Windows game logs other lines than the Linux game"
}

# The log never stops the game, under Wine as on Linux (e2e/log_pipes.sh).
log_pipes() {
  local mode folder="$work_dir/windows"
  rm -rf "$folder"
  cp -a "$game_folder" "$folder"
  rm "$folder/data"/score[1-5].jpg
  for mode in closed full; do
    start_game "$python" "$lib_dir/stderr_pipe.py" "$mode" "$work_dir/game.log" -- wine "$folder/collection-bay.exe"
    if [ "$mode" = full ]; then
      for _ in $(seq 300); do grep -q 'standard error is full' "$work_dir/game.log" && break; sleep 0.1; done
      grep -q 'standard error is full' "$work_dir/game.log" || fail "Windows, $mode: the game filled no pipe"
    fi
    play_a_little "Windows, standard error $mode"
    echo "standard error $mode: the game played on and ended with 0"
  done
}

for breakage in "${breakages[@]}"; do
  compare_runs "$breakage"
done
log_pipes
echo "windows broken data: ok"
