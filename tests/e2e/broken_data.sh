#!/usr/bin/env bash
# Broken content: each file the game reads, in turn missing, empty, cut to half its
# size, replaced by random bytes, by a file of another format or by a folder, and the
# data folder itself missing. Every
# time the game must start, draw, move the journey on where a player sees it (the
# header's turn), take a short journey of keys, clicks and window sizes, draw its
# whole frame again, exit with 0 on Escape, show no sanitizer report, and log the
# failure where the kit reports one. By default each file is broken in the ways the
# table below gives it (two or more each); "--full" runs every file in every way.
# One more run has every file intact but no usable sound device: the game must go on
# silently; and one has no data folder at all, which must be said.
# "--part K/N" runs every Nth case from the Kth, on an X server of its own, so that the
# parts can run side by side; without it every case runs, on the run's shared server.
# Usage: broken_data.sh BUILD_DIR [--full] [--part K/N]
source "$(dirname "$0")/lib/window.bash"

repo_dir="$(cd "$(dirname "$0")/../.." && pwd)"
forms=(missing empty half random other-format folder)
# Every file the game reads and the ways it is broken by default: add a line for a new
# file, or a way to a line. Besides the forms above, "bytes-of:PATH" puts the bytes of
# a file of the repository in the file's place: a few bytes of a picture that declares
# gigabytes of pixels, which must fail as quickly as any broken picture; "glyphs-damaged"
# overwrites a font's glyph table, which FreeType opens without a complaint; "faint-wav"
# puts a WAV of faint noise under the music's name, which the MP3 decoder would play.
broken_files=(
  "Montserrat-Bold.ttf missing other-format glyphs-damaged"
  "vorlanthmusic.mp3 empty other-format faint-wav"
  "turn.jpg half folder"
  "emptySlot1.jpg random missing bytes-of:tests/regressions/bmp-declares-30000x30000.bmp"
  "emptySlot2.jpg folder empty"
  "emptySlot3.jpg other-format half"
  "emptySlot4.jpg missing random"
  "emptySlot5.jpg empty folder"
  "score1.jpg half other-format bytes-of:tests/regressions/gif-frame-declares-65535x65534.gif"
  "score2.jpg random missing bytes-of:tests/regressions/png-declares-30000x30000.png"
  "score3.jpg folder empty"
  "score4.jpg other-format half"
  "score5.jpg missing random"
  "alien_type_1.txt empty folder"
  "alien_type_2.txt half other-format"
  "alien_type_3.txt random missing"
  "alien_type_4.txt folder empty"
  "alien_type_5.txt other-format half"
  "alien_type_6.txt missing random"
  "alien_type_7.txt empty folder"
  "alien_type_8.txt half other-format"
  "alien_type_9.txt random missing"
  "icon.png folder other-format"
)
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
    other-format) other_format_of "$path" >"$path.other" && mv "$path.other" "$path" ;;
    folder) rm "$path"; mkdir "$path" ;;
    bytes-of:*) cp "$repo_dir/${form#bytes-of:}" "$path.other" && mv "$path.other" "$path" ;;
    glyphs-damaged) "$python" -c 'import struct, sys
font = bytearray(open(sys.argv[1], "rb").read())
for i in range(struct.unpack(">H", font[4:6])[0]):
    tag, _, offset, length = struct.unpack(">4sIII", font[12 + 16 * i:28 + 16 * i])
    if tag == b"glyf":
        font[offset:offset + length] = b"\xff" * length
open(sys.argv[1], "wb").write(font)' "$path" ;;
    faint-wav) "$python" -c 'import random, struct, sys, wave
out = wave.open(sys.argv[1], "wb")
out.setnchannels(2); out.setsampwidth(2); out.setframerate(44100)
noise = random.Random(1)
out.writeframes(b"".join(struct.pack("<hh", noise.randint(-3, 3), noise.randint(-3, 3)) for _ in range(44100 * 3)))
out.close()' "$path" ;;
    *) fail "no such way to break a file: $form" ;;
  esac
}

# A whole, valid file of another kind: the music for pictures and fonts, a picture for
# the music and the name lists.
other_format_of() {
  case "$1" in
    *.mp3 | *.txt) cat "$work_dir/pristine/turn.jpg" ;;
    *) cat "$work_dir/pristine/vorlanthmusic.mp3" ;;
  esac
}

restore_data() {
  rm -rf "$data_dir"
  cp -a "$work_dir/pristine" "$data_dir"
}

# The line the kit must log for a broken file, or nothing where no failure is seen:
# name lists fail silently, a missing icon or a folder in its place is no failure (the
# window keeps the default one), and half a font or half the music may still load.
expected_line() {
  local file="$1" form="$2"
  case "$form" in
    "without a sound device") echo "couldn't open the sound device, playing silently"; return ;;
    "without a data folder") echo "the data folder is missing: looked for \"${game%/*}/data\", then \"$data_dir\""; return ;;
    glyphs-damaged) echo "the glyphs of \"$data_dir/$file\" cannot be loaded"; return ;;
  esac
  case "$file" in
    icon.png) [ "$form" = missing ] || [ "$form" = folder ] || echo "loadImage(): couldn't load image from \"$data_dir/$file\"" ;;
    *.jpg) echo "loadImage(): couldn't load image from \"$data_dir/$file\"" ;;
    *.ttf) [ "$form" = half ] || echo "drawString(): font not allocated" ;;
    *.mp3) [ "$form" = half ] || echo "load(): couldn't load sound from \"$data_dir/$file\"" ;;
  esac
}

# The header's turn, which a player reads the journey by, moves on with each of the
# first two keys; without the font no text shows, so only the frame is checked there.
moves_on() {
  local what="$1" file="$2" form="$3" key before=start n=0
  for key in 1 2; do
    press "$key"
    n=$((n + 1))
    if [ "$file" = Montserrat-Bold.ttf ] || [ "$form" = "without a data folder" ]; then
      shot "moved-$n"
    else
      step "$what: '$key' moves the journey on" "$before" "moved-$n" --must journey \
        --may name,notice,bay,scores,turn,slot1,slot2,slot3,slot4
    fi
    before="moved-$n"
  done
}

# A journey as a player might make it: keys, a click on a slot and on the turn
# button, the music off and on, the window squeezed and restored.
play_a_little() {
  local key
  for key in 9 0 m 3; do press "$key"; done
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
  [ "$form" != "without a data folder" ] || rm -r "$data_dir"
  start_game
  moves_on "$what" "$file" "$form"
  play_a_little
  # Back at its full size the window shows the whole frame again: the help lines, which
  # nothing in a journey changes, are drawn as at the start.
  screen wait-same "$what: the frame drawn after the journey" "$(capture_path start)" "$(capture_path played)" \
    --only help --timeout 20 >/dev/null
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

for entry in "${broken_files[@]}"; do
  read -r file ways <<<"$entry"
  [ "$full" = "--full" ] && ways="${forms[*]} $(tr ' ' '\n' <<<"$ways" | grep '^bytes-of:' | tr '\n' ' ')"
  for form in $ways; do mine && run_case "$file" "$form"; done
done

if mine; then SDL_AUDIODRIVER=no-such-driver run_case "" "without a sound device"; fi
if mine; then run_case "" "without a data folder"; fi

if [ "${#problems[@]}" -gt 0 ]; then
  printf '%s\n' "${problems[@]}" >&2
  fail "${#problems[@]} broken-data cases failed"
fi
echo "broken_data: ok"
