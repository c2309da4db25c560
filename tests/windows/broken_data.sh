#!/usr/bin/env bash
# Broken content on Windows: with a score picture missing and a name list that is a
# folder, the game still starts, plays a short journey of keys and clicks and exits
# with 0 on Escape, and logs what the Linux game logs for the same folder, path aside.
# Usage: broken_data.sh BUILD_DIR
source "$(dirname "$0")/lib/wine.bash"
build_dir="$1"
use_windows "$build_dir"

break_data() {
  rm "$1/score2.jpg"
  rm "$1/alien_type_3.txt" && mkdir "$1/alien_type_3.txt"
}

play_a_little() {
  local key
  for key in 1 2 9; do press "$key"; done
  click 720 849
  click 1680 378
  press 0
  shot played
  kill -0 "$game_pid" 2>/dev/null || fail "$1: the game ended while playing"
  press Escape
  wait_for_exit 30
  [ "$exit_status" = 0 ] || fail "$1: Escape ended the game with status $exit_status"
}

# The error lines of the last run, with the data folder (taken literally) named DATA.
# Windows ends its lines with CR LF.
logged() {
  local line
  grep -F '[error]' "$work_dir/game.log" | tr -d '\r' | while IFS= read -r line; do
    printf '%s\n' "${line//"$1"/DATA}"
  done | sort -u
}

# Linux: the build tree's program beside a broken copy of the data, which it uses first.
mkdir "$work_dir/linux"
cp "$build_dir/collection-bay" "$work_dir/linux/"
cp -rL "$build_dir/data" "$work_dir/linux/data"
break_data "$work_dir/linux/data"
start_game "$work_dir/linux/collection-bay"
play_a_little Linux
logged "$work_dir/linux/data" >"$work_dir/linux.lines"

folder="$work_dir/windows"
cp -a "$game_folder" "$folder"
break_data "$folder/data"
start_game wine "$folder/collection-bay.exe"
play_a_little Windows
logged "$(windows_path "$folder/data")" >"$work_dir/windows.lines"

cat "$work_dir/windows.lines"
grep -q 'loadImage(): couldn.t load image from "DATA/score2.jpg"' "$work_dir/linux.lines" \
  || fail "the Linux game did not log the missing picture: $(cat "$work_dir/linux.lines")"
diff "$work_dir/linux.lines" "$work_dir/windows.lines" >&2 || fail "the Windows game logs other lines than the Linux game"
echo "windows broken data: ok"
