#!/usr/bin/env bash
# The Windows game with five ordinary photos of 1200x1200 as its score pictures, which it
# reads in every frame: left waiting under Wine, it costs under 2 % of a core.
# Usage: idle_photos.sh BUILD_DIR
source "$(dirname "$0")/lib/wine.bash"
build_dir="$1"
use_windows "$build_dir"

folder="$work_dir/windows"
cp -a "$game_folder" "$folder"
"$build_dir/tests/make_photos" "$folder/data" 1200 || fail "the photos could not be made"
start_game wine "$folder/collection-bay.exe"
sleep 3   # Wine settles for longer than Linux after the first frame
percent="$(cpu_percent_over 5)"
echo "Windows, idle with five 1200x1200 photos: $percent % of a core"
[ "$percent" -lt 2 ] || fail "waiting with five photos as score pictures costs $percent % of a core under Wine"
quit_game 30
echo "windows idle with photos: ok"
