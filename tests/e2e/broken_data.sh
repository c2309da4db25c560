#!/usr/bin/env bash
# Broken content: each file the game reads, in turn missing, empty, cut to half its
# size, replaced by random bytes, or replaced by a folder. Every time the game must
# start, draw, take a short journey of keys, clicks and window sizes, exit with 0 on
# Escape, show no sanitizer report, and log the failure where the kit reports one.
# By default each file is broken in one way (the ways taken in turn, so all five
# are seen); "--full" runs every file in every way. One more run has every file
# intact but no usable sound device: the game must go on silently.
# "--part K/N" runs every Nth case from the Kth, on an X server of its own, so that the
# parts can run side by side; without it every case runs, on the run's shared server.
# Usage: broken_data.sh BUILD_DIR [--full] [--part K/N]
source "$(dirname "$0")/lib/window.bash"

repo_dir="$(cd "$(dirname "$0")/../.." && pwd)"
forms=(missing empty half random folder)
content=(Montserrat-Bold.ttf vorlanthmusic.mp3 turn.jpg
         emptySlot1.jpg emptySlot2.jpg emptySlot3.jpg emptySlot4.jpg emptySlot5.jpg
         score1.jpg score2.jpg score3.jpg score4.jpg score5.jpg
         alien_type_1.txt alien_type_2.txt alien_type_3.txt alien_type_4.txt alien_type_5.txt
         alien_type_6.txt alien_type_7.txt alien_type_8.txt alien_type_9.txt icon.png)
problems=()

# Sanitizer builds halt on the first error; leaks of the system's own libraries are
# listed in lsan.supp. The software renderer keeps the GL driver, which leaks when
# it is unloaded at exit, out of the leak check (SDL would load it for its framebuffer too).
export LSAN_OPTIONS="suppressions=$repo_dir/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0

break_file() {
  local path="$1" form="$2" size
  size="$(stat -c %s "$path")"
  case "$form" in
    missing) rm "$path" ;;
    empty) : >"$path" ;;
    half) truncate -s $((size / 2)) "$path" ;;
    random) "$python" -c 'import random, sys; sys.stdout.buffer.write(random.Random(sys.argv[1]).randbytes(int(sys.argv[2])))' \
              "$(basename "$path")" "$size" >"$path" ;;
    folder) rm "$path"; mkdir "$path" ;;
  esac
}

restore_data() {
  rm -rf "$data_dir"
  cp -a "$work_dir/pristine" "$data_dir"
}

# The line the kit must log for a broken file, or nothing where no failure is seen:
# name lists fail silently, a missing icon is no failure (the window keeps the
# default one), and half a font or half the music may still load.
expected_line() {
  local file="$1" form="$2"
  case "$file" in
    "") echo "couldn't open the sound device, playing silently" ;;
    icon.png) [ "$form" = missing ] || echo "loadImage(): couldn't load image from \"$data_dir/$file\"" ;;
    *.jpg) echo "loadImage(): couldn't load image from \"$data_dir/$file\"" ;;
    *.ttf) [ "$form" = half ] || echo "drawString(): font not allocated" ;;
    *.mp3) [ "$form" = half ] || echo "load(): couldn't load sound from \"$data_dir/$file\"" ;;
  esac
}

# A journey as a player might make it: keys, a click on a slot and on the turn
# button, the music off and on, the window squeezed and restored.
play_a_little() {
  local key
  for key in 1 2 9 0 m 3; do press "$key"; done
  click 240 800
  click 1700 400
  xdotool windowsize "$window_id" 1 1
  xdotool windowsize "$window_id" 640 360
  click 100 300
  xdotool windowsize "$window_id" 1920 1080
  press m
  press 5
}

run_case() {
  local file="$1" form="$2" what="$1 $2" line
  restore_data
  [ -z "$file" ] || break_file "$data_dir/$file" "$form"
  start_game
  play_a_little
  press Escape
  wait_for_exit 30
  cp "$work_dir/game.log" "$work_dir/last-case.log"
  [ "$exit_status" = 0 ] || problems+=("$what: exit status $exit_status")
  grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: .*Sanitizer" "$work_dir/game.log" \
    && problems+=("$what: sanitizer report: $(grep -m 3 -E 'ERROR|runtime error|SUMMARY' "$work_dir/game.log")")
  line="$(expected_line "$file" "$form")"
  if [ -n "$line" ] && ! grep -qF "$line" "$work_dir/game.log"; then
    problems+=("$what: the log lacks: $line")
  fi
  echo "$what: exit $exit_status"
}

build_dir="$1"
shift
full="" part=1 parts=1
while [ $# -gt 0 ]; do
  case "$1" in
    --full) full=--full ;;
    --part) part="${2%/*}" parts="${2#*/}"; shift ;;
    *) fail "unknown argument: $1" ;;
  esac
  shift
done

install_game "$build_dir" --writable
cp -a "$data_dir" "$work_dir/pristine"
if [ "$parts" -gt 1 ]; then start_display; else use_shared_display; fi

# Cases are numbered as they come; this part takes its share of them.
case_number=0
mine() { case_number=$((case_number + 1)); [ $(((case_number - 1) % parts + 1)) = "$part" ]; }

index=0
for file in "${content[@]}"; do
  if [ "$full" = "--full" ]; then
    for form in "${forms[@]}"; do mine && run_case "$file" "$form"; done
  else
    mine && run_case "$file" "${forms[index % ${#forms[@]}]}"
  fi
  index=$((index + 1))
done

if mine; then SDL_AUDIODRIVER=no-such-driver run_case "" "without a sound device"; fi

if [ "${#problems[@]}" -gt 0 ]; then
  printf '%s\n' "${problems[@]}" >&2
  fail "${#problems[@]} broken-data cases failed"
fi
echo "broken_data: ok"
