#!/usr/bin/env bash
# Five ordinary photos of 1200x1200 as the score pictures, which the game reads in every
# frame: left waiting, it costs under 2 % of a core, as with its own pictures, and a
# photo replaced meanwhile still shows at once.
source "$(dirname "$0")/lib/window.bash"
build_dir="$1"
install_game "$build_dir" --writable
"$build_dir/tests/make_photos" "$data_dir" 1200 || fail "the photos could not be made"
use_shared_display
start_game
sleep 2   # past the first frames
percent="$(cpu_percent_over 5)"
echo "idle with five 1200x1200 photos: $percent % of a core"
[ "$percent" -lt 2 ] || fail "waiting with five photos as score pictures costs $percent % of a core"

# The fifth photo lies under the turn button, so the first is the one to change.
cp "$data_dir/score3.jpg" "$data_dir/score1.new" && mv "$data_dir/score1.new" "$data_dir/score1.jpg"
sleep 0.5
shot replaced
screen regions-changed "$(capture_path start)" "$(capture_path replaced)" | grep -q scores \
  || fail "the replaced photo did not show"

quit_game 10
echo "idle with photos: ok"
