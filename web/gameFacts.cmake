# The game's facts the page needs, read from the game's own definitions when the build
# is configured, so that the page holds no copies of them: the keys its buttons send and
# the music it fetches once the first frame is up (src/ofApp.h), the frame's design
# size its canvas starts at, and the smallest room where the game shows that frame
# rather than one laid out for the room (src/layout.h). A fact not found where it is read stops the
# build. Included from web/web.cmake.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/ofApp.h ${CMAKE_SOURCE_DIR}/src/layout.h)

function(read_game_fact file pattern variable)
  file(READ ${CMAKE_SOURCE_DIR}/src/${file} text)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "src/${file} states no ${variable} as web/gameFacts.cmake reads it: ${pattern}")
  endif()
  set(${variable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# A key as the page hands it to the kit (ofPagePressKey): its character's code.
function(read_game_key name variable)
  read_game_fact(ofApp.h "static constexpr char ${name} = '([^'\\\\])';" character)
  string(HEX "${character}" hex)
  math(EXPR code "0x${hex}")
  set(${variable} ${code} PARENT_SCOPE)
endfunction()

read_game_key(throwAwayKey PAGE_KEY_THROW_AWAY)
read_game_key(musicKey PAGE_KEY_MUSIC)
read_game_fact(ofApp.h "static constexpr const char\\* musicFile = \"([^\"]+)\";" GAME_MUSIC_FILE)
read_game_fact(layout.h "constexpr int designedFrameWidth = ([0-9]+);" PAGE_FRAME_WIDTH)
read_game_fact(layout.h "constexpr int designedFrameHeight = ([0-9]+);" PAGE_FRAME_HEIGHT)
read_game_fact(layout.h "constexpr double designedTextSize = ([0-9]+);" GAME_DESIGNED_TEXT_SIZE)
read_game_fact(layout.h "constexpr double smallestDesignedTextShown = ([0-9]+);" GAME_SMALLEST_TEXT_SHOWN)
# The designed frame stays where its text, scaled into the room, shows at the smallest
# size or more (designedFrameFits): in a room of at least these sides, in CSS pixels.
math(EXPR PAGE_DESIGNED_ROOM_WIDTH
  "(${PAGE_FRAME_WIDTH} * ${GAME_SMALLEST_TEXT_SHOWN} + ${GAME_DESIGNED_TEXT_SIZE} - 1) / ${GAME_DESIGNED_TEXT_SIZE}")
math(EXPR PAGE_DESIGNED_ROOM_HEIGHT
  "(${PAGE_FRAME_HEIGHT} * ${GAME_SMALLEST_TEXT_SHOWN} + ${GAME_DESIGNED_TEXT_SIZE} - 1) / ${GAME_DESIGNED_TEXT_SIZE}")
