// Internal to the kit, and the first include of every internal header that includes
// nothing else of the kit: it is found only on the kit's own include path, so a game file
// that reaches an internal header by a path of its own ("../kit/...") does not build
// (tests/face/check.sh proves it for every internal header).
#pragma once
