# Shared by the Windows tests: the game as unpacked from the zip, run under Wine in the
# run's shared prefix on its shared X server (shared.sh), driven and read only as a
# player would, with the window tests' own helpers (e2e/lib/window.bash). Run by hand
# without WINDOWS_SHARED, a test sets up a prefix and a server of its own.
# Usage: source this file; use_windows "$build_dir"; then start_game wine "$exe".
windows_lib_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$windows_lib_dir/../../e2e/lib/window.bash"
source "$windows_lib_dir/tools.bash"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine keeps room above its windows for a title bar of its own drawing, so the game's
# window stands off the screen's corner: the tests read the window alone, on a screen with
# room for it at full size (shared.sh), and click within it.
capture=window

# Sets game_folder (the unpacked zip's folder), installer, WINEPREFIX and DISPLAY.
use_windows() {
  local build_dir="$1"
  require_windows_tools
  evidence_dir="$build_dir/windows-failures/$test_name"
  rm -rf "$evidence_dir"
  local shared="${WINDOWS_SHARED:-}"
  if [ -z "$shared" ]; then
    shared="$work_dir/shared"
    bash "$windows_lib_dir/shared.sh" setup "$build_dir" "$shared" >/dev/null
    trap 'bash "$windows_lib_dir/shared.sh" cleanup "$work_dir/shared"; cleanup' EXIT
  fi
  [ -s "$shared/prefix" ] && [ -s "$shared/display" ] || fail "the run's Windows setup is missing: $shared"
  game_folder="$(cat "$shared/game-folder")"
  installer="$(cat "$shared/installer")"
  export WINEPREFIX="$(cat "$shared/prefix")" DISPLAY=":$(cat "$shared/display")"
  xdotool getdisplaygeometry >/dev/null 2>&1 || fail "the run's X server $DISPLAY does not answer"
}

# A Windows path for a file of the test's: Wine shows the Linux root as drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# The game's frame from a capture of its window, as a picture.
frame_of() { convert "xwd:$1" "$2"; }

# The screen's areas, as in small_screen.sh, in the frame's own pixels: name x0 y0 x1 y1.
frame_regions=(
  "journey 0 0 960 52" "name 960 0 1920 52" "help 0 52 1920 106" "bay 0 138 1440 262"
  "scores 0 262 1440 618" "turn 1440 138 1920 618" "slot1 0 618 480 1080" "slot2 480 618 960 1080"
  "slot3 960 618 1440 1080" "slot4 1440 618 1920 1080")

# Root mean square error, in shares of full scale, of one region of two frames, both
# blurred by two pixels, as small_screen.sh measures; but here both frames are the full
# 1920x1080, so the tolerance is one of content, not of placement. Measured, the Windows
# frames differ from the Linux ones by at most 0.0006 in a region (every text region by
# exactly 0), while the mid-journey frame drawn with one fact wrong differs by 0.013 (one
# letter of the waiting alien's name), 0.018 (a digit of the score), 0.027 (the turn
# number) and 0.032 (a stored alien's type): comparisons_selftest.sh shows each of those
# failing. Prints the error as a number, or fails the test: frames of other sizes, a
# region that does not lie within them, or an error from ImageMagick is never an answer.
# Callers take it into a variable, so that its failure ends the test.
region_tolerance=0.002
region_error() {
  local first="$1" second="$2" x0="$3" y0="$4" x1="$5" y1="$6" crop sizes output status=0
  local first_size second_size frame_width frame_height
  crop="$((x1 - x0))x$((y1 - y0))+$x0+$y0"
  sizes="$(identify -format '%wx%h\n' "$first" "$second" 2>&1)" || fail "cannot read $first or $second: $sizes"
  read -r -d '' first_size second_size <<<"$sizes" || true
  [ "$first_size" = "$second_size" ] || fail "frames of different sizes: $first is $first_size, $second is $second_size"
  IFS=x read -r frame_width frame_height <<<"$first_size"
  [ "$x1" -le "$frame_width" ] && [ "$y1" -le "$frame_height" ] \
    || fail "the region $crop does not lie within the $first_size frame $first"
  convert "$first[$crop]" -blur 0x2 "$work_dir/region-a.ppm" || fail "cannot crop $first"
  convert "$second[$crop]" -blur 0x2 "$work_dir/region-b.ppm" || fail "cannot crop $second"
  # compare exits with 1 when the pictures differ at all, and with 2 on an error.
  output="$(compare -metric RMSE "$work_dir/region-a.ppm" "$work_dir/region-b.ppm" null: 2>&1)" || status=$?
  [ "$status" -le 1 ] && [[ "$output" =~ ^[0-9.e+-]+\ \(([0-9]+(\.[0-9]+)?(e-[0-9]+)?)\)$ ]] \
    || fail "compare gave no error for $first and $second: $output"
  printf '%s\n' "${BASH_REMATCH[1]}"
}
within_tolerance() {
  [[ "$1" =~ ^[0-9]+(\.[0-9]+)?(e-[0-9]+)?$ ]] || fail "an error of '$1' is not a number"
  awk -v e="$1" -v t="$region_tolerance" 'BEGIN { exit !(e < t) }'
}

# same_regions WHAT FIRST SECOND "name x0 y0 x1 y1"...: fails on the first region of the
# two frames that differs beyond the tolerance, keeping both frames for a look.
same_regions() {
  local what="$1" first="$2" second="$3" region name x0 y0 x1 y1 error
  shift 3
  for region in "$@"; do
    read -r name x0 y0 x1 y1 <<<"$region"
    error="$(region_error "$first" "$second" "$x0" "$y0" "$x1" "$y1")" || exit 1
    echo "$what, $name: $error"
    if ! within_tolerance "$error"; then
      mkdir -p "$evidence_dir" && cp "$first" "$second" "$evidence_dir/"
      fail "$what: $name differs (error $error)"
    fi
  done
}
