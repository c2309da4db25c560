#!/usr/bin/env bash
# The comparison helpers of the window and Windows tests, checked on small pictures made
# here: each answers with a number (or the regions that changed) for pictures it can
# compare, and fails, saying why, for pictures it cannot: another size, a file that is
# no picture, a capture cut short, a region it does not know, a silent recording. A
# helper that passed on those would let a broken comparison count as a match.
# And the Windows test's full-size comparison shown to fail on a frame drawn wrong by a
# single fact, in the region that shows it (with REPLAY_FRAMES, the desktop's frames).
# Usage: comparisons_selftest.sh [REPLAY_FRAMES DATA_DIR]
set -euo pipefail
tests_dir="$(cd "$(dirname "$0")/.." && pwd)"
pictures="$(mktemp -d)"
trap 'rm -rf "$pictures"' EXIT
problems=0

# In a bash of its own, as a test script runs them: the libraries given, then the code.
run_with() {
  local libraries="$1" code="$2" library setup=""
  for library in $libraries; do setup+="source '$tests_dir/$library'; "; done
  (cd "$pictures" && bash -c "set -euo pipefail; $setup $code" 2>&1)
}

# answers WHAT LIBRARIES CODE PATTERN: the code succeeds and prints a match of PATTERN.
answers() {
  local output
  if output="$(run_with "$2" "$3")" && [[ "$output" =~ $4 ]]; then
    echo "ok    $1: $(head -n 1 <<<"$output")"
  else
    echo "WRONG $1: wanted /$4/, got: $output"
    problems=$((problems + 1))
  fi
}

# refuses WHAT LIBRARIES CODE: the code fails, and says so with a FAIL line or a message.
refuses() {
  local output
  if output="$(run_with "$2" "$3")"; then
    echo "WRONG $1: passed, printing: $output"
    problems=$((problems + 1))
  elif [ -z "$output" ]; then
    echo "WRONG $1: failed without saying why"
    problems=$((problems + 1))
  else
    echo "ok    $1 fails: $(grep -m 1 . <<<"$output")"
  fi
}

# Pictures of a 64x36 frame: grey, grey with a white box in slot 1, half the size, and
# a file that only claims to be a picture.
convert -size 64x36 'xc:rgb(60,60,60)' "$pictures/grey.png"
convert "$pictures/grey.png" -fill white -draw 'rectangle 2 26 12 34' "$pictures/boxed.png"
convert -size 32x18 'xc:rgb(60,60,60)' "$pictures/small.png"
echo "no picture" >"$pictures/broken.png"

# Captures as xwd writes them: 1920x1080, 32 bits a pixel, least significant byte first;
# grey, grey with slot 1 painted, and the grey one cut short.
/usr/bin/python3 - "$pictures" <<'PYTHON'
import sys
folder = sys.argv[1]
width, height = 1920, 1080
header = [0] * 25
header[0], header[4], header[5], header[11], header[12] = 104, width, height, 32, 4 * width
head = b"".join(value.to_bytes(4, "big") for value in header) + b"cap\0"
grey = bytearray(bytes((60, 60, 60, 0)) * (width * height))
boxed = bytearray(grey)
for y in range(700, 720):
    boxed[4 * (y * width + 100):4 * (y * width + 200)] = b"\xff\xff\xff\0" * 100
for name, pixels in (("grey", grey), ("boxed", boxed), ("short", grey[:len(grey) // 2])):
    with open(f"{folder}/{name}.xwd", "wb") as out:
        out.write(head + pixels)
PYTHON

# Silence, and a tone, as the disk audio driver records them.
/usr/bin/python3 - "$pictures" <<'PYTHON'
import math, struct, sys
folder = sys.argv[1]
rate = 44100
with open(f"{folder}/silence.raw", "wb") as out:
    out.write(bytes(4 * 3 * rate))
with open(f"{folder}/tone.raw", "wb") as out:
    for i in range(3 * rate):
        sample = int(8000 * math.sin(2 * math.pi * 440 * i / rate))
        out.write(struct.pack("<hh", sample, sample))
PYTHON

fit="e2e/lib/window.bash e2e/lib/fit.bash"
frame="width=64 height=36 evidence_dir=\$PWD/evidence"
answers "fit: within, a small error" "$fit" 'within 0.01 && echo within' '^within$'
answers "fit: within, a large error" "$fit" 'within 0.5 || echo beyond' '^beyond$'
refuses "fit: within, no error at all" "$fit" 'within ""'
refuses "fit: within, a word for an error" "$fit" 'within nan'
answers "fit: region_errors, a picture with itself" "$fit" "$frame; region_errors grey.png grey.png" \
  '^journey 0'$'\n''name 0'
answers "fit: region_errors, a changed slot" "$fit" "$frame; region_errors grey.png boxed.png slot1" \
  '^slot1 0\.[0-9]*[1-9]'
refuses "fit: region_errors, pictures of two sizes" "$fit" "$frame; region_errors grey.png small.png"
refuses "fit: region_errors, a file that is no picture" "$fit" "$frame; region_errors grey.png broken.png"
refuses "fit: region_errors, a picture that is missing" "$fit" "$frame; region_errors grey.png gone.png"
refuses "fit: region_errors, a region it does not know" "$fit" "$frame; region_errors grey.png grey.png hold"
refuses "fit: regions_unchanged, a changed slot" "$fit" "$frame; regions_unchanged grey.png boxed.png 'the box' slot1"

wine="windows/lib/wine.bash"
keep="evidence_dir=\$PWD/evidence"
answers "wine: region_error, a picture with itself" "$wine" 'region_error grey.png grey.png 0 0 64 36' '^0$'
answers "wine: region_error, a changed slot" "$wine" 'region_error grey.png boxed.png 0 20 16 36' '^0\.[0-9]*[1-9]'
refuses "wine: region_error, pictures of two sizes" "$wine" 'region_error grey.png small.png 0 0 32 18'
refuses "wine: region_error, a file that is no picture" "$wine" 'region_error grey.png broken.png 0 0 32 18'
refuses "wine: region_error, a region beyond the frame" "$wine" 'region_error grey.png grey.png 0 0 128 36'
refuses "wine: within_tolerance, no error at all" "$wine" 'within_tolerance ""'
refuses "wine: same_regions, a changed slot" "$wine" "$keep; "'same_regions "the box" grey.png boxed.png "slot1 0 20 16 36"'

screen="/usr/bin/python3 $tests_dir/e2e/lib/screen.py"
answers "screen: regions-changed, a capture with itself" "" "$screen regions-changed grey.xwd grey.xwd" '^none$'
answers "screen: regions-changed, a changed slot" "" "$screen regions-changed grey.xwd boxed.xwd" '^slot1$'
refuses "screen: regions-changed, a capture cut short" "" "$screen regions-changed grey.xwd short.xwd"
refuses "screen: regions-changed, a file that is no capture" "" "$screen regions-changed grey.xwd broken.png"
refuses "screen: same, a changed slot" "" "$screen same 'the box' grey.xwd boxed.xwd"
refuses "screen: same, a capture cut short" "" "$screen same 'cut short' short.xwd short.xwd"

sound="/usr/bin/python3 $tests_dir/windows/lib/sound_match.py"
answers "sound_match: a tone with itself" "" "$sound tone.raw tone.raw" 'error 0\.0+ '
refuses "sound_match: a silent recording" "" "$sound tone.raw silence.raw"
refuses "sound_match: a recording that is missing" "" "$sound tone.raw gone.raw"

# catches WHAT LIBRARIES CODE REGION: the code fails, naming REGION as the one that differs.
catches() {
  local output
  if output="$(run_with "$2" "$3")"; then
    echo "WRONG $1: passed, printing: $(tail -n 1 <<<"$output")"
    problems=$((problems + 1))
  elif ! grep -q ": $4 differs" <<<"$output"; then
    echo "WRONG $1: failed, but not on $4: $(grep -m 1 FAIL <<<"$output")"
    problems=$((problems + 1))
  else
    echo "ok    $1 fails: $(grep -m 1 FAIL <<<"$output")"
  fi
}

# The Windows test's frame halfway through its journey (the same seed and moves), and
# that frame drawn with one fact wrong: a digit of the score, the turn number, one
# letter of the waiting alien's name, the type of the alien in slot 1.
if [ $# -ge 2 ]; then
  mkdir "$pictures/facts"
  "$1" "$2" "$pictures/facts" --seed 7 k1 s1 k2 s3@ fscore@ fturn@ fname@ ftype@ >/dev/null
  answers "wine: same_regions, the frame halfway with itself" "$wine" \
    "$keep; "'same_regions "halfway" facts/after-4.png facts/after-4.png "${frame_regions[@]}" | tail -n 1' '^halfway, slot4: 0$'
  frame=5
  for fact in "score scores" "turn journey" "name bay" "type slot1"; do
    read -r what region <<<"$fact"
    catches "wine: same_regions, halfway with the $what wrong" "$wine" \
      "$keep; "'same_regions "halfway" facts/after-4.png facts/after-'"$frame"'.png "${frame_regions[@]}"' "$region"
    frame=$((frame + 1))
  done
fi

[ "$problems" -eq 0 ] || { echo "FAIL: $problems comparison helper(s) answered wrongly" >&2; exit 1; }
echo "comparison helpers: ok"
