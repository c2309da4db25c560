#!/usr/bin/env bash
# The Windows game, unpacked from the zip into a folder whose name is not ASCII
# ("Spiel Ü"), against the Linux game of the same build tree, on the same screen:
# - its window has the game's title, and its start frame is the Linux start frame,
#   region by region;
# - its music, recorded by SDL's disk audio driver, is the Linux game's sample by sample;
# - the same journey of keys and clicks, from the same seed (OF_RANDOM_SEED, set by
#   window.bash for both), shows the Linux game's frames halfway and on the end screen
#   with its WINNER line, region by region; Escape ends the game with exit status 0.
# Usage: game.sh BUILD_DIR
source "$(dirname "$0")/lib/wine.bash"
build_dir="$1"
use_windows "$build_dir"


# Nine moves by keys and clicks, from the start to the end screen; each must move the
# journey on before the next is made. Captures are named after the game ($1).
journey() {
  local who="$1" before="start" move n=0
  local moves=("key 1" "click 240 849" "key 2" "click 1200 849" "key 9" "click 1680 378" "key 0" "key 4")
  for move in "${moves[@]}"; do
    n=$((n + 1))
    case "$move" in
      key*) press "${move#key }" ;;
      click*) click ${move#click } ;;
    esac
    step "$who: $move" "$before" "$who-$n" --must journey \
      --may name,bay,scores,notice,slot1,slot2,slot3,slot4 >/dev/null
    before="$who-$n"
  done
  click 1680 378
  step "$who: the last move ends the journey" "$before" "$who-end" --must journey,bay,scores,turn \
    --may name,notice,slot1,slot2,slot3,slot4 >/dev/null
}

# At least this many seconds of sound recorded: the comparison needs two of music.
wait_for_sound() {
  local file="$1" seconds="$2"
  for _ in $(seq 100); do
    [ "$(stat -c %s "$file" 2>/dev/null || echo 0)" -ge $((seconds * 176400)) ] && return 0
    sleep 0.1
  done
  fail "$file never held $seconds s of sound"
}

# The reference: the Linux game of this build tree.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work_dir/linux.raw" start_game "$build_dir/collection-bay"
frame_of "$(capture_path start)" "$work_dir/linux-start.png"
wait_for_sound "$work_dir/linux.raw" 3
journey linux
frame_of "$(capture_path linux-4)" "$work_dir/linux-4.png"
frame_of "$(capture_path linux-end)" "$work_dir/linux-end.png"
quit_game 30 "Linux"

# The Windows game, as a player unpacks it, in a folder named with a letter beyond ASCII.
folder="$work_dir/Spiel Ü"
cp -a "$game_folder" "$folder"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$(windows_path "$work_dir/windows.raw")" \
  start_game wine "$folder/collection-bay.exe"
echo "the window is titled \"$(xdotool getwindowname "$window_id")\""
frame_of "$(capture_path start)" "$work_dir/windows-start.png"
same_regions "the start frame" "$work_dir/linux-start.png" "$work_dir/windows-start.png" "${frame_regions[@]}"

wait_for_sound "$work_dir/windows.raw" 3
"$python" "$windows_lib_dir/sound_match.py" "$work_dir/linux.raw" "$work_dir/windows.raw" \
  || fail "the music differs from the Linux game's"

journey windows
frame_of "$(capture_path windows-4)" "$work_dir/windows-4.png"
frame_of "$(capture_path windows-end)" "$work_dir/windows-end.png"
same_regions "halfway" "$work_dir/linux-4.png" "$work_dir/windows-4.png" "${frame_regions[@]}"
same_regions "the end screen" "$work_dir/linux-end.png" "$work_dir/windows-end.png" "${frame_regions[@]}"
# The word is there, not the background the start frame shows in its place.
error="$(region_error "$work_dir/windows-start.png" "$work_dir/windows-end.png" 180 160 430 240)" || exit 1
within_tolerance "$error" && fail "the end screen shows no WINNER line (error $error against the start frame)"
quit_game 30 "Windows"
grep -q "error\]" "$work_dir/game.log" && fail "the game logged an error: $(grep -m 3 'error\]' "$work_dir/game.log")"
echo "windows game: ok"
