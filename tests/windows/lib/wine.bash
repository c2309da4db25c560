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

# Root mean square error, in shares of full scale, of one region of two frames, both
# blurred by two pixels: the measure and tolerance of small_screen.sh, where a region
# drawn right differs by at most 0.02 and one shifted by four pixels by 0.035 or more.
region_tolerance=0.03
region_error() {
  local first="$1" second="$2" x0="$3" y0="$4" x1="$5" y1="$6" crop
  crop="$((x1 - x0))x$((y1 - y0))+$x0+$y0"
  convert "$first[$crop]" -blur 0x2 "$work_dir/region-a.ppm"
  convert "$second[$crop]" -blur 0x2 "$work_dir/region-b.ppm"
  { compare -metric RMSE "$work_dir/region-a.ppm" "$work_dir/region-b.ppm" null: 2>&1 || true; } \
    | sed -n 's/.*(\(.*\)).*/\1/p'
}
within_tolerance() { awk -v e="$1" -v t="$region_tolerance" 'BEGIN { exit !(e < t) }'; }

# same_regions WHAT FIRST SECOND "name x0 y0 x1 y1"...: fails on the first region of the
# two frames that differs beyond the tolerance, keeping both frames for a look.
same_regions() {
  local what="$1" first="$2" second="$3" region name x0 y0 x1 y1 error
  shift 3
  for region in "$@"; do
    read -r name x0 y0 x1 y1 <<<"$region"
    error="$(region_error "$first" "$second" "$x0" "$y0" "$x1" "$y1")"
    echo "$what, $name: $error"
    if ! within_tolerance "$error"; then
      mkdir -p "$evidence_dir" && cp "$first" "$second" "$evidence_dir/"
      fail "$what: $name differs (error $error)"
    fi
  done
}
