#!/usr/bin/env bash
# Compiles probe files with the very command CMake gives the game's own files (read from
# the build's compile_commands.json), so that they see what a file in src/ sees:
# - a file that includes only ofMain.h builds;
# - <SDL.h>, and every internal header of the kit by its name inside the kit, are not
#   found;
# - <SDL2/SDL.h> (the system's folder of SDL's headers) stops at the #error the kit puts
#   in its place (kit/CMakeLists.txt);
# - every internal header reached by a relative path from the game's folder ("../kit/...")
#   stops at the first kit header or library header it includes, which is not found
#   (base/ofInside.h, for those that include nothing else).
set -uo pipefail
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
kit="$(cd "$here/../../kit" && pwd)"
probes="$build/face-probes/src"   # the game's folder's stand-in: "../kit" is the kit from here
rm -rf "$build/face-probes" && mkdir -p "$probes" && ln -s "$kit" "$build/face-probes/kit"

# The game library's compile command, each argument on its own, the source and the
# object file left out: a probe is compiled with -fsyntax-only.
mapfile -d '' game_command < <(python3 - "$build/compile_commands.json" <<'PY'
import json, shlex, sys
for entry in json.load(open(sys.argv[1])):
    if "/game.dir/" in entry.get("output", entry["command"]):
        words = shlex.split(entry["command"])
        out = words.index("-o")
        del words[out:out + 2]
        words.remove("-c")
        words.remove(entry["file"])
        sys.stdout.write("\0".join(words) + "\0")
        break
PY
)
if (( ${#game_command[@]} == 0 )); then
  echo "FAIL: no compile command of the game library in $build/compile_commands.json"; exit 1
fi

status=0
fail() { echo "FAIL: $*"; status=1; }

# Compiles one line of include as a game file; prints the compiler's output.
probe() {
  printf '#include %s\nint probe();\n' "$1" > "$probes/probe.cpp"
  "${game_command[@]}" -fsyntax-only "$probes/probe.cpp" 2>&1
}

# The include must fail, and its first error must match the pattern.
expect_failure() {
  local include="$1" pattern="$2" output first
  if output=$(probe "$include"); then
    fail "a game file that includes $include builds"; return
  fi
  first=$(grep -m1 -E 'error|fatal' <<<"$output")
  if ! grep -qE "$pattern" <<<"$first"; then
    fail "including $include failed for another reason:"; echo "$output"
  fi
}

not_found() {   # gcc, clang
  echo "$1: No such file or directory|'$1' file not found"
}

if ! output=$(probe '"ofMain.h"'); then
  fail "a file that includes only ofMain.h does not build:"; echo "$output"
fi

expect_failure '<SDL.h>' "$(not_found SDL.h)"
for sdl in SDL.h SDL_render.h SDL_image.h SDL_mixer.h; do
  expect_failure "<SDL2/$sdl>" 'SDL stays behind the kit'
done

internal=0
while IFS= read -r header; do
  internal=$((internal + 1))
  expect_failure "\"$header\"" "$(not_found "$header")"
  # The guard itself declares nothing: reaching it by a path gives the game nothing.
  [[ "$header" == base/ofInside.h ]] || expect_failure "\"../kit/$header\"" 'No such file or directory|file not found'
done < <(cd "$kit" && find . -name '*.h' ! -path './include/*' | sed 's|^\./||' | sort)
if (( internal < 20 )); then
  fail "found only $internal internal headers under $kit"
fi

(( status == 0 )) && echo "ok: ofMain.h builds; <SDL.h>, <SDL2/...> and $internal internal headers, by name and by path, do not"
exit "$status"
