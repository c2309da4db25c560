# Shared by the window tests that look at a window fitted to its screen, or at full
# screen, under a window manager of their own: openbox on the test's own server, the
# window's geometry as the X server has it, captures of the frame wherever it lies, and
# region-by-region comparisons against the 1920x1080 frame scaled to the same size.
# Usage: source after window.bash; start_display; start_openbox; then the helpers below.
# The frame's place on the screen is in the globals x, y, width and height.

# Root mean square error, in shares of full scale, of two regions of pictures blurred by
# two pixels, below which a region of the frame counts as the reference region scaled down.
# The blur keeps what a player sees and drops how each glyph edge was filtered: measured,
# the regions of a right window differ by at most 0.02, while a region shifted by four
# screen pixels differs by 0.035 to 0.14 and a stored alien by far more. A check of
# placement only: one wrong letter or digit differs by less than a right frame scaled
# down may. What the frame says is checked at full size (the window tests' own frames,
# the Windows and browser comparisons, the goldens).
tolerance=0.03
# Two captures of the frame at the same scale agree pixel for pixel where nothing changed
# (an error of 0), while a stored alien of some types changes its slot by barely 0.03: so
# a change between them is anything above this.
change_tolerance=0.002
regions=(                          # the screen's areas in logical pixels: x0 y0 x1 y1
  "journey 0 0 960 52" "name 960 0 1920 52" "help 0 52 1920 106" "bay 0 138 1440 262"
  "scores 0 262 1440 618" "turn 1440 138 1920 618" "slot1 0 618 480 1080" "slot2 480 618 960 1080"
  "slot3 960 618 1440 1080" "slot4 1440 618 1920 1080")

wm_pid=""
trap '[ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null; cleanup' EXIT

# Openbox on the current server, with the rc.xml given if any (its own defaults otherwise);
# returns once it has taken the screen over.
start_openbox() {
  openbox ${1:+--config-file "$1"} >"$work_dir/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.1
  done
  fail "openbox did not start: $(cat "$work_dir/openbox.log")"
}

# Starts the game without waiting for a frame in any place: under a window manager the
# window lies wherever it was fitted.
launch_game() {
  (cd "$run_dir" && SDL_AUDIODRIVER=dummy exec "$game") >"$work_dir/game.log" 2>&1 &
  game_pid=$!
  find_game_window
  expect_seed
}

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
  geometry="${width}x${height} at ($x, $y), frame left $left right $right top $top bottom $bottom"
}

# Waits until the framed window stands still (it is fitted once, just after it appears,
# and moved back after full screen), or until it has the geometry given.
settle_geometry() {
  local wanted="${1:-}" previous=""
  for _ in $(seq 50); do
    read_geometry
    if [ -n "$top" ]; then
      [ -n "$wanted" ] && [ "$geometry" = "$wanted" ] && return 0
      [ -z "$wanted" ] && [ "$geometry" = "$previous" ] && return 0
    fi
    previous="$geometry"
    sleep 0.2
  done
  [ -n "$wanted" ] && fail "the window is $geometry, not $wanted"
  fail "openbox never framed the window"
}

# The framed window lies within the area x0 y0 x1 y1 (ends excluded), and its drawing
# area keeps the frame's proportions to within a pixel: one uniform scale.
framed_window_within() {
  echo "window $geometry"
  [ "$top" -gt 0 ] || fail "openbox gave the window no title bar"
  [ $((x - left)) -ge "$1" ] && [ $((y - top)) -ge "$2" ] \
    && [ $((x + width + right)) -le "$3" ] && [ $((y + height + bottom)) -le "$4" ] \
    || fail "the framed window does not lie within ($1, $2)-($3, $4)"
  [ $(( (width * 1080 - height * 1920) ** 2 )) -le $((1920 * 1920)) ] \
    || fail "${width}x${height} is not the 1920x1080 frame at one scale"
}

# Captures of the frame only, as PPM: no metadata to tell equal pictures apart.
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

# Prints "name error" for each region named (all when none is) of two pictures of the
# frame's size, in one run of ImageMagick: both blurred, the squared difference taken
# once, and each region's mean of it read in turn. The regions are given in logical
# pixels. Only a number per region counts as an answer: a picture of another size, an
# ImageMagick error, a region unknown or left without its line fails the test.
# Callers read its lines from a variable, not a pipe, so that its failure ends the test.
region_errors() {
  local first="$1" second="$2" region name x0 y0 x1 y1 crop reads=() wanted=() sizes output
  shift 2
  for region in "${regions[@]}"; do
    read -r name x0 y0 x1 y1 <<<"$region"
    [ "$#" -eq 0 ] || [[ " $* " == *" $name "* ]] || continue
    wanted+=("$name")
    crop="$(( (x1 - x0) * width / 1920 ))x$(( (y1 - y0) * height / 1080 ))+$((x0 * width / 1920))+$((y0 * height / 1080))"
    reads+=(\( +clone -crop "$crop" +repage -format "$name %[fx:sqrt(mean)]\n" -write info:- +delete \))
  done
  [ "${#wanted[@]}" -eq "$(( $# == 0 ? ${#regions[@]} : $# ))" ] || fail "unknown regions among: $*"
  sizes="$(identify -format '%wx%h\n' "$first" "$second" 2>&1)" || fail "cannot read $first or $second: $sizes"
  [ "$sizes" = "$(printf '%sx%s\n%sx%s' "$width" "$height" "$width" "$height")" ] \
    || fail "pictures of the wrong size to compare (${width}x${height} wanted): $(tr '\n' ' ' <<<"$sizes")"
  output="$(convert \( "$first" -blur 0x2 \) \( "$second" -blur 0x2 \) -compose difference -composite \
    -evaluate pow 2 "${reads[@]}" null: 2>&1)" || fail "ImageMagick could not compare $first and $second: $output"
  for name in "${wanted[@]}"; do
    grep -Eq "^$name [0-9]+(\.[0-9]+)?(e-[0-9]+)?$" <<<"$output" || fail "no error for region $name: $output"
  done
  printf '%s\n' "$output"
}

# Keeps the frame's captures and the reference scaled down beside the build for a look.
fail_with_pictures() {
  mkdir -p "$evidence_dir"
  cp "$work_dir"/*.ppm "$work_dir"/*.png "$evidence_dir/" 2>/dev/null || true
  cp "$work_dir/game.log" "$evidence_dir/" 2>/dev/null || true
  fail "$@"
}

# True when error $1 is below the tolerance, or below $2 when given. An error that is not
# a number is no answer: it fails the test rather than pass for a small error.
within() {
  [[ "$1" =~ ^[0-9]+(\.[0-9]+)?(e-[0-9]+)?$ ]] || fail "an error of '$1' is not a number"
  awk -v e="$1" -v t="${2:-$tolerance}" 'BEGIN { exit !(e < t) }'
}

# Fails unless every region of the frame, captured into $2, is the reference capture $1
# (a whole 1920x1080 screen) scaled down to the frame's size.
frame_matches() {
  local reference="$1" shot="$2" scaled="$work_dir/reference-${width}x${height}.png" name error errors
  convert "xwd:$reference" -resize "${width}x${height}!" "$scaled"
  window_shot "$shot"
  errors="$(region_errors "$shot" "$scaled")" || exit 1
  while read -r name error; do
    echo "$name: $error"
    within "$error" || fail_with_pictures "$name differs from the 1920x1080 frame scaled down: error $error"
  done <<<"$errors"
}

# Captures into $2 until region $4 differs from capture $1, taken at the same scale;
# fails after about ten seconds.
wait_for_change() {
  local before="$1" after="$2" what="$3" region="$4" name error errors
  for _ in $(seq 30); do
    window_shot "$after"
    errors="$(region_errors "$after" "$before" "$region")" || exit 1
    read -r name error <<<"$errors"
    within "$error" "$change_tolerance" || return 0
    sleep 0.3
  done
  fail_with_pictures "$what"
}

# Fails unless each region named is the same in both captures, taken at the same scale.
regions_unchanged() {
  local first="$1" second="$2" what="$3" name error errors
  shift 3
  errors="$(region_errors "$first" "$second" "$@")" || exit 1
  while read -r name error; do
    within "$error" "$change_tolerance" || fail_with_pictures "$what changed $name (error $error)"
  done <<<"$errors"
}

# A logical point of the frame on the screen, for clicks: sets point=(x y).
screen_point() { point=($((x + $1 * width / 1920)) $((y + $2 * height / 1080))); }
# Waits for the kit's note on full screen on a screen of $1x$2, and takes the frame's
# place from it; the screen itself is then checked against that place.
full_screen_frame() {
  local line
  for _ in $(seq 50); do
    line="$(grep -o "full screen $1x$2: the frame is [0-9]*x[0-9]* at ([0-9]*, [0-9]*)" "$work_dir/game.log" \
      | tail -n 1)" || true
    [ -n "$line" ] && break
    sleep 0.1
  done
  [ -n "$line" ] || fail_with_pictures "no full screen of $1x$2: $(tail -n 3 "$work_dir/game.log")"
  read -r width height x y <<<"$(sed 's/.*is \([0-9]*\)x\([0-9]*\) at (\([0-9]*\), \([0-9]*\))/\1 \2 \3 \4/' <<<"$line")"
  echo "full screen: frame ${width}x${height} at ($x, $y)"
}
