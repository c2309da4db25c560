#!/usr/bin/env bash
# Compiles probe files the way a game file is compiled (tests/CMakeLists.txt): the face
# builds; an internal kit header or <SDL.h> fails, and fails because it is not found.
set -uo pipefail
build="$1"
status=0

probe() {
  cmake --build "$build" --target "face_probe_$1" 2>&1
}

if ! output=$(probe face); then
  echo "FAIL: a file that includes only ofMain.h does not build:"; echo "$output"; status=1
fi
for hidden in internal_header:graphics/ofRenderContext.h sdl:SDL.h; do
  name="${hidden%%:*}" header="${hidden#*:}"
  if output=$(probe "$name"); then
    echo "FAIL: a game file that includes $header builds"; status=1
  elif ! grep -qE "$header: No such file or directory|'$header' file not found" <<<"$output"; then   # gcc, clang
    echo "FAIL: including $header failed for another reason:"; echo "$output"; status=1
  else
    echo "ok: $header is out of the game's reach"
  fi
done
exit "$status"
