// Internal to the kit: the bound on every text that reaches a voice or names a control.
// A name list may hold anything (a megabyte on one line, bytes that are no UTF-8,
// control characters), and narration must neither flood a screen reader nor hold a
// frame back: a text is cut after a few hundred characters, at a character's boundary,
// with broken bytes and control characters left out. Pure byte work.
#pragma once

#include "base/ofInside.h"

#include <cstddef>
#include <string>
#include <string_view>

// Characters an utterance keeps: a whole frame read aloud fits, a runaway name does not.
constexpr size_t ofMostSpokenCharacters = 500;
// A control's name is read each time it takes focus: a good deal shorter.
constexpr size_t ofMostControlNameCharacters = 120;

// The text as well-formed UTF-8 of at most `most` characters: bytes outside a
// well-formed sequence and control characters are dropped (tab, line and page breaks
// become one space, so words stay apart); a text cut short ends in "…", counted in
// `most`. Stops reading once it has kept `most` characters, so that a megabyte costs
// no more than its first few hundred characters (and whatever it drops before them).
std::string ofSpeechBounded(std::string_view text, size_t most = ofMostSpokenCharacters);
