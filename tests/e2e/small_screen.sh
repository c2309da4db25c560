#!/usr/bin/env bash
# On a 1366x768 screen with a real window manager (openbox) the window, frame included,
# lies wholly on the screen and shows the 1920x1080 start frame scaled down, region by
# region. F11 shows the frame full screen, scaled and centred between bars of the
# background grey, where a click on the middle of a scaled slot stores into that slot;
# F11 again gives the window back as it was, and clicks there still land in their slot.
source "$(dirname "$0")/lib/window.bash"
source "$(dirname "$0")/lib/fit.bash"

install_game "$1"

# The reference: the start frame at its full size, on a screen of full size.
start_display
start_game
reference="$(capture_path start)"
press Escape
wait_for_exit 10
kill "$xvfb_pid" && wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""

# A small server of its own, managed by openbox, which decorates windows with a title bar.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset 3>"$work_dir/small-display" \
  >"$work_dir/xvfb-small.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do
  [ -s "$work_dir/small-display" ] && break
  sleep 0.1
done
[ -s "$work_dir/small-display" ] || fail "no small X server: $(cat "$work_dir/xvfb-small.log")"
export DISPLAY=":$(head -n 1 "$work_dir/small-display")"
start_openbox

launch_game
settle_geometry
framed_window_within 0 0 1366 768
frame_matches "$reference" "$work_dir/small-start.ppm"
xdotool windowfocus --sync "$window_id"
windowed="$geometry"

# Full screen: one uniform scale, centred, and nothing but background grey around it.
press F11
full_screen_frame 1366 768
[ $(( (width * 1080 - height * 1920) ** 2 )) -le $((1920 * 1920)) ] \
  || fail "${width}x${height} is not the 1920x1080 frame at one scale"
[ $(( (1366 - width - 2 * x) ** 2 )) -le 1 ] && [ $(( (768 - height - 2 * y) ** 2 )) -le 1 ] \
  || fail "the frame is not centred"
[ "$width" -ge $((1366 * 95 / 100)) ] || [ "$height" -ge $((768 * 95 / 100)) ] \
  || fail "the frame fills too little of the screen"
frame_matches "$reference" "$work_dir/full-start.ppm"
xwd -root -silent | convert xwd:- -fill black -draw "rectangle $x,$y $((x + width - 1)),$((y + height - 1))" \
  -fill "rgb(60,60,60)" -opaque black "$work_dir/bars.png"
colours="$(convert "$work_dir/bars.png" -unique-colors txt:- | grep -c '^[0-9]')"
[ "$colours" = 1 ] && convert "$work_dir/bars.png" -unique-colors txt:- | grep -q "(60,60,60)" \
  || fail_with_pictures "the bars around the frame are not all background grey"

# The middle of slot 2, (720, 849) in logical pixels. At the start the Collection Bay is
# empty, so the first click only moves the journey on; the second stores the alien that
# arrived. Slot 1 changes too: a store into slot 2 fills the empty place before it.
screen_point 720 849
click "${point[@]}"
wait_for_change "$work_dir/full-start.ppm" "$work_dir/full-moved.ppm" \
  "the first click on slot 2 did not move the journey on" journey
click "${point[@]}"
wait_for_change "$work_dir/full-moved.ppm" "$work_dir/full-stored.ppm" \
  "the click on slot 2 stored nothing there" slot2
regions_unchanged "$work_dir/full-stored.ppm" "$work_dir/full-moved.ppm" "the click on slot 2" slot3 slot4

# Back to the window, as it was; the middle of slot 4 there stores into slot 4 (slot 3
# fills with an empty place), and slots 1 and 2 stay as they were.
press F11
settle_geometry "$windowed"
window_shot "$work_dir/small-stored.ppm"
screen_point 1680 849
click "${point[@]}"
wait_for_change "$work_dir/small-stored.ppm" "$work_dir/small-stored4.ppm" \
  "the click on slot 4 stored nothing there" slot4
regions_unchanged "$work_dir/small-stored4.ppm" "$work_dir/small-stored.ppm" "the click on slot 4" slot1 slot2
quit_game 10
echo "small_screen: ok"
