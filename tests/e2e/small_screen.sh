#!/usr/bin/env bash
# On a 1366x768 screen with a real window manager (openbox) the window, frame included,
# lies wholly on the screen and shows the 1920x1080 start frame scaled down, region by
# region; a click on the middle of a scaled slot stores into that slot.
source "$(dirname "$0")/lib/window.bash"

# Root mean square error, in shares of full scale, of two regions both blurred by two
# pixels, below which a region of the window counts as the reference region scaled down.
# The blur keeps what a player sees and drops how each glyph edge was filtered: measured,
# the regions of a right window differ by at most 0.02, while a region shifted by four
# screen pixels differs by 0.035 to 0.14 and a stored alien by far more.
tolerance=0.03
regions=(                          # the screen's areas in logical pixels: x0 y0 x1 y1
  "journey 0 0 960 52" "name 960 0 1920 52" "help 0 52 1920 106" "bay 0 138 1440 262"
  "scores 0 262 1440 618" "turn 1440 138 1920 618" "slot1 0 618 480 1080" "slot2 480 618 960 1080"
  "slot3 960 618 1440 1080" "slot4 1440 618 1920 1080")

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
small_display() {
  Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset 3>"$work_dir/small-display" \
    >"$work_dir/xvfb-small.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do
    [ -s "$work_dir/small-display" ] && break
    sleep 0.1
  done
  [ -s "$work_dir/small-display" ] || fail "no small X server: $(cat "$work_dir/xvfb-small.log")"
  export DISPLAY=":$(head -n 1 "$work_dir/small-display")"
  openbox >"$work_dir/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.1
  done
  fail "openbox did not start: $(cat "$work_dir/openbox.log")"
}
wm_pid=""
trap '[ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null; cleanup' EXIT
small_display

(cd "$run_dir" && SDL_AUDIODRIVER=dummy exec "$game") >"$work_dir/game.log" 2>&1 &
game_pid=$!
find_game_window

# The drawing area's geometry as the X server has it, and the frame openbox adds around it.
read_geometry() {
  local info extents
  info="$(xwininfo -id "$window_id")"
  x="$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")"
  y="$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")"
  width="$(awk '/Width:/ {print $2}' <<<"$info")"
  height="$(awk '/Height:/ {print $2}' <<<"$info")"
  extents="$(xprop -id "$window_id" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | tr -d ' ')"
  IFS=, read -r left right top bottom <<<"$extents"
}

# The window is fitted once, just after it appears: wait until it stands still.
previous=""
for _ in $(seq 50); do
  read_geometry
  current="$x $y $width $height $left $right $top $bottom"
  [ "$current" = "$previous" ] && [ -n "$top" ] && break
  previous="$current"
  sleep 0.2
done
[ -n "$top" ] || fail "openbox never framed the window"
echo "window ${width}x${height} at ($x, $y), frame left $left right $right top $top bottom $bottom"
[ "$top" -gt 0 ] || fail "openbox gave the window no title bar"
[ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] \
  && [ $((x + width + right)) -le 1366 ] && [ $((y + height + bottom)) -le 768 ] \
  || fail "the framed window does not lie within the 1366x768 screen"
# One uniform scale: the drawing area keeps the frame's proportions to within a pixel.
[ $(( (width * 1080 - height * 1920) ** 2 )) -le $((1920 * 1920)) ] \
  || fail "${width}x${height} is not the 1920x1080 frame at one scale"

# Captures of the window's drawing area only, as PPM: no metadata to tell equal pictures apart.
window_shot() {
  local output="$1" previous_sum="" sum
  for _ in $(seq 100); do
    xwd -root -silent | convert xwd:- -crop "${width}x${height}+${x}+${y}" +repage "$output"
    sum="$(md5sum <"$output")"
    [ "$sum" = "$previous_sum" ] && return 0
    previous_sum="$sum"
    sleep 0.2
  done
  fail "the window never settled"
}

# The error of one region of two same-sized pictures; the region is given in logical pixels.
region_error() {
  local first="$1" second="$2" x0="$3" y0="$4" x1="$5" y1="$6" crop
  crop="$(( (x1 - x0) * width / 1920 ))x$(( (y1 - y0) * height / 1080 ))+$((x0 * width / 1920))+$((y0 * height / 1080))"
  convert "$first[$crop]" -blur 0x2 "$work_dir/region-a.ppm"
  convert "$second[$crop]" -blur 0x2 "$work_dir/region-b.ppm"
  # compare exits with 1 when the pictures differ at all, which is expected here.
  { compare -metric RMSE "$work_dir/region-a.ppm" "$work_dir/region-b.ppm" null: 2>&1 || true; } \
    | sed -n 's/.*(\(.*\)).*/\1/p'
}

# Keeps the window's captures and the reference scaled down beside the build for a look.
fail_with_pictures() {
  mkdir -p "$evidence_dir"
  cp "$work_dir"/*.ppm "$work_dir"/*.png "$evidence_dir/" 2>/dev/null || true
  fail "$@"
}

within() { awk -v e="$1" -v t="$tolerance" 'BEGIN { exit !(e < t) }'; }

scaled_reference="$work_dir/reference.png"
convert "xwd:$reference" -resize "${width}x${height}!" "$scaled_reference"
window_shot "$work_dir/small-start.ppm"
for region in "${regions[@]}"; do
  read -r name x0 y0 x1 y1 <<<"$region"
  error="$(region_error "$work_dir/small-start.ppm" "$scaled_reference" "$x0" "$y0" "$x1" "$y1")"
  echo "$name: $error"
  within "$error" || fail_with_pictures "$name differs from the 1920x1080 frame scaled down: error $error"
done

# Captures into $2 until the region (logical pixels) differs from capture $1 beyond the
# tolerance; fails after about ten seconds.
wait_for_change() {
  local before="$1" after="$2" what="$3"
  shift 3
  for _ in $(seq 30); do
    window_shot "$after"
    within "$(region_error "$after" "$before" "$@")" || return 0
    sleep 0.3
  done
  fail_with_pictures "$what"
}

# The middle of slot 2, (720, 849) in logical pixels, in screen pixels. At the start the
# Collection Bay is empty, so the first click only moves the journey on; the second
# stores the alien that arrived.
slot2_middle=($((x + 720 * width / 1920)) $((y + 849 * height / 1080)))
click "${slot2_middle[@]}"
wait_for_change "$work_dir/small-start.ppm" "$work_dir/small-moved.ppm" \
  "the first click on slot 2 did not move the journey on" 0 0 960 52
click "${slot2_middle[@]}"
wait_for_change "$work_dir/small-moved.ppm" "$work_dir/small-stored.ppm" \
  "the click on slot 2 stored nothing there" 480 618 960 1080
# Slot 1 changes too: a store into slot 2 fills the empty place before it.
for slot in "960 618 1440 1080" "1440 618 1920 1080"; do
  error="$(region_error "$work_dir/small-stored.ppm" "$work_dir/small-moved.ppm" $slot)"
  within "$error" || fail_with_pictures "the click on slot 2 changed the slot at $slot (error $error)"
done
press Escape
wait_for_exit 10
[ "$exit_status" = "0" ] || fail "exit status $exit_status"
echo "small_screen: ok"
