# The browser build, included from the top-level CMakeLists.txt under emscripten. It
# makes a folder any static web host can serve, ${CMAKE_BINARY_DIR}/site, and a zip of
# it beside it (collection-bay-web.zip) for game portals:
#   index.html, page.js       our page (web/), which loads everything below, each file
#                             checked against the size and hash page.js lists, and
#   access.js                 what it offers screen readers and the keyboard
#   sha256.js                 the page's own SHA-256, asked for only over plain HTTP
#   collection-bay.js, .wasm  the game
#   data.js, data.data        the data folder as a package the page preloads into /data,
#                             less the late files
#   data/<late file>          fetched by the page once the first frame is up (the
#                             music, 1.3 MB, must not hold that frame back)
#   data/<licence>            the data's licences, which the game does not read
#   manifest.webmanifest,     the web app manifest and its icons, for a phone's home
#   icon-192.png, icon-512.png  screen
#   sw.js                     the service worker that keeps all of these, for offline
# All paths are relative, so the folder works from any address.
set(site ${CMAKE_BINARY_DIR}/site)
include(${CMAKE_SOURCE_DIR}/web/gameFacts.cmake)
set(COLLECTION_BAY_LATE_FILES ${GAME_MUSIC_FILE})

find_program(FILE_PACKAGER file_packager HINTS ${EMSCRIPTEN_ROOT_PATH}/tools REQUIRED)
# The page's own scripts go through the minifier emscripten runs on the game's script.
find_program(NODE node REQUIRED)
find_file(JS_MINIFIER acorn-optimizer.js HINTS ${EMSCRIPTEN_ROOT_PATH}/tools NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# What every page of ours links with (the benchmark's bare page too). Every byte is
# downloaded by every player, so the link optimises for size (wasm-opt -Oz, minified
# JavaScript; CMake passes no optimisation to the link), takes the smaller allocator and
# leaves out the text decoding that browsers without TextDecoder would need. SDL asks
# WebGL for no extension, so none is switched on behind its back, and GL errors are
# left to the browser rather than tracked a second time in JavaScript.
set(web_link_options -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sMALLOC=emmalloc -sTEXTDECODER=2
  -sGL_TRACK_ERRORS=0 -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0 $<$<NOT:$<CONFIG:Debug>>:-Oz>)

# What runs once a press or once at the start, never in a frame (the rules, the input
# handlers, loading, narration and the bound on what it says) is compiled for size
# rather than speed: 2.3 kB less for every player to download. So are the frame's
# drawing, its layout and the wrapping, which run in a frame but spend their time in the
# kit's measures and drawing, compiled for speed: 9 kB less of code, which keeps the
# first frame within its 700 kB once the phone's header finds its rows from the names.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/narration.cpp ${CMAKE_SOURCE_DIR}/src/input.cpp
  ${CMAKE_SOURCE_DIR}/src/core.cpp ${CMAKE_SOURCE_DIR}/src/content.cpp ${CMAKE_SOURCE_DIR}/src/layout.cpp
  ${CMAKE_SOURCE_DIR}/src/textWrap.cpp ${CMAKE_SOURCE_DIR}/src/presentation.cpp PROPERTIES COMPILE_OPTIONS -Oz)
set_source_files_properties(${CMAKE_SOURCE_DIR}/kit/speech/ofSpeech.cpp ${CMAKE_SOURCE_DIR}/kit/speech/ofSpeechBound.cpp
  DIRECTORY ${CMAKE_SOURCE_DIR}/kit PROPERTIES COMPILE_OPTIONS -Oz)
set_target_properties(collection-bay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site})
# The file system is forced in: the data package is loaded by its own script, not
# linked in, and the page writes the late files into it. The runtime reads from Module
# only the settings named here, those the page (web/page.js.in) and the package give.
target_link_options(collection-bay PRIVATE ${web_link_options} -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=[ccall,FS]"
  "-sINCOMING_MODULE_JS_API=[canvas,print,printErr,onRuntimeInitialized,onAbort,instantiateWasm,preRun,postRun,monitorRunDependencies]")

file(GLOB data_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set(package_options --preload ${CMAKE_SOURCE_DIR}/data@/data)
# A canvas has no window icon to set: the page's own icon is the site's icon.png, so
# the package does not carry a second copy before the first frame.
list(APPEND package_options --exclude "*/icon.png")
# The licences travel with the font and the pictures in the site's data folder, beside
# the package rather than in it: the game never reads them.
set(COLLECTION_BAY_UNREAD_FILES LICENSES.md Montserrat-OFL.txt)
set(late_outputs)
foreach(name ${COLLECTION_BAY_LATE_FILES} ${COLLECTION_BAY_UNREAD_FILES})
  list(APPEND package_options --exclude "*/${name}")
  list(APPEND late_outputs ${site}/data/${name})
  add_custom_command(OUTPUT ${site}/data/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/${name} ${site}/data/${name}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/${name} VERBATIM)
endforeach()
# Run inside the site folder, so the script names its package by a relative path.
# Its script, read before the first frame, is minified as the page's own are.
add_custom_command(OUTPUT ${site}/data.data ${site}/data.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
  COMMAND ${CMAKE_COMMAND} -E chdir ${site} ${FILE_PACKAGER} data.data ${package_options}
          --js-output=${CMAKE_BINARY_DIR}/data.full.js
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_BINARY_DIR}/data.full.js -DOUTPUT=${site}/data.js
          -DNODE=${NODE} -DMINIFIER=${JS_MINIFIER} -P ${CMAKE_SOURCE_DIR}/web/page_text.cmake
  DEPENDS ${data_files} ${CMAKE_SOURCE_DIR}/web/page_text.cmake VERBATIM)

# The page's script learns the late files' names from here, and the size and hash of
# every file it downloads once they are built (web/page_files.cmake).
list(TRANSFORM COLLECTION_BAY_LATE_FILES REPLACE "(.+)" "'\\1'" OUTPUT_VARIABLE quoted)
list(JOIN quoted ", " PAGE_LATE_FILES)
# The page and its script go out with the game's facts filled in and their comments
# left out: the comments explain the page to whoever reads its source, and every player
# would download them before the first frame (2.5 kB with gzip). Left out are whole
# lines of // comments, /* */ comments and <!-- --> comments.
function(write_page_file source output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/${source})
  file(READ ${CMAKE_SOURCE_DIR}/web/${source} text)
  string(REGEX REPLACE "(^|\n)[ \t]*//[^\n]*" "" text "${text}")
  string(REGEX REPLACE "[ \t]*/\\*([^*]|\\*+[^*/])*\\*+/[ \t]*\n?" "" text "${text}")
  string(REGEX REPLACE "[ \t]*<!--([^-]|-[^-])*-->[ \t]*\n?" "" text "${text}")
  file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY)
endfunction()
# page.js then goes through emscripten's minifier (web/page_text.cmake) and gets the
# size and hash of every file it downloads once they are built (web/page_files.cmake).
write_page_file(page.js.in ${CMAKE_BINARY_DIR}/page.js.configured)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/page.min.js
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_BINARY_DIR}/page.js.configured -DOUTPUT=${CMAKE_BINARY_DIR}/page.min.js
          -DNODE=${NODE} -DMINIFIER=${JS_MINIFIER} -P ${CMAKE_SOURCE_DIR}/web/page_text.cmake
  DEPENDS ${CMAKE_BINARY_DIR}/page.js.configured ${CMAKE_SOURCE_DIR}/web/page_text.cmake VERBATIM)
set(downloaded_files collection-bay.js collection-bay.wasm data.js data.data)
foreach(name ${COLLECTION_BAY_LATE_FILES})
  list(APPEND downloaded_files data/${name})
endforeach()
list(JOIN downloaded_files "|" downloaded_file_list)
add_custom_command(OUTPUT ${site}/page.js
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_BINARY_DIR}/page.min.js -DSITE=${site}
          -DFILES=${downloaded_file_list} -P ${CMAKE_SOURCE_DIR}/web/page_files.cmake
  DEPENDS collection-bay ${site}/data.data ${late_outputs} ${CMAKE_BINARY_DIR}/page.min.js
          ${CMAKE_SOURCE_DIR}/web/page_files.cmake VERBATIM)
# The page's style settles its arrangement before the first paint from the same facts:
# the designed frame above a row of buttons this high wherever the window leaves it its
# room; else the buttons beside the frame, in a column this wide, when the window is
# wider than high (where the game may still show the designed frame), and below it
# when not.
set(PAGE_BUTTON_ROW_HEIGHT 56)
set(PAGE_BUTTON_COLUMN_WIDTH 96)
set(PAGE_DESIGNED_MIN_WIDTH ${PAGE_DESIGNED_ROOM_WIDTH})
math(EXPR PAGE_DESIGNED_MIN_HEIGHT "${PAGE_DESIGNED_ROOM_HEIGHT} + ${PAGE_BUTTON_ROW_HEIGHT}")
math(EXPR PAGE_DESIGNED_BESIDE_MIN_WIDTH "${PAGE_DESIGNED_ROOM_WIDTH} + ${PAGE_BUTTON_COLUMN_WIDTH}")
write_page_file(index.html ${site}/index.html)
# The page's other files: its scripts for screen readers and the keyboard and its own
# SHA-256 made small (web/page_text.cmake); copied as they are its icon and the web app
# manifest with its icons (web/icons, made by tools/make_icon.py), by which a phone
# keeps the page on its home screen.
set(page_texts access.js sha256.js)
set(page_sources manifest.webmanifest icons/icon-192.png icons/icon-512.png)
set(page_outputs ${site}/icon.png ${site}/page.js ${site}/index.html)
foreach(name ${page_texts})
  add_custom_command(OUTPUT ${site}/${name}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web/${name} -DOUTPUT=${site}/${name}
            -DNODE=${NODE} -DMINIFIER=${JS_MINIFIER} -P ${CMAKE_SOURCE_DIR}/web/page_text.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${name} ${CMAKE_SOURCE_DIR}/web/page_text.cmake VERBATIM)
  list(APPEND page_outputs ${site}/${name})
endforeach()
foreach(source ${page_sources})
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${site}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${source} ${site}/${name}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${source} VERBATIM)
  list(APPEND page_outputs ${site}/${name})
endforeach()
# The browser's tab shows the icon at 16 to 32 pixels, and fetches it as the page loads:
# the theme's 32-pixel icon, a tenth of the window icon's bytes.
set(tab_icon ${CMAKE_SOURCE_DIR}/dist/linux/icons/32x32/apps/collection-bay.png)
add_custom_command(OUTPUT ${site}/icon.png
  COMMAND ${CMAKE_COMMAND} -E copy ${tab_icon} ${site}/icon.png
  DEPENDS ${tab_icon} VERBATIM)

# The service worker keeps every file of the site for playing offline; it is written
# last, with the SHA-256 of each (web/service_worker.cmake), so each build has a cache
# of its own name.
set(site_files index.html access.js page.js sha256.js icon.png manifest.webmanifest icon-192.png icon-512.png
  ${downloaded_files})
list(JOIN site_files "|" site_file_list)
add_custom_command(OUTPUT ${site}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DFILES=${site_file_list} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js.in
          -P ${CMAKE_SOURCE_DIR}/web/service_worker.cmake
  DEPENDS collection-bay ${site}/data.data ${late_outputs} ${page_outputs} ${CMAKE_SOURCE_DIR}/web/sw.js.in
          ${CMAKE_SOURCE_DIR}/web/service_worker.cmake VERBATIM)

# The zip holds the folder's contents at its root, where portals look for index.html.
set(site_zip ${CMAKE_BINARY_DIR}/collection-bay-web.zip)
add_custom_command(OUTPUT ${site_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${site_zip}
  COMMAND ${CMAKE_COMMAND} -E chdir ${site} ${CMAKE_COMMAND} -E tar cf ${site_zip} --format=zip
          index.html access.js page.js sha256.js icon.png manifest.webmanifest icon-192.png icon-512.png sw.js
          collection-bay.js collection-bay.wasm data.js data.data data
  DEPENDS collection-bay ${site}/data.data ${site}/sw.js ${late_outputs} ${page_outputs} VERBATIM)
add_custom_target(web_site ALL DEPENDS ${site_zip})

# The floor the browser benchmark holds the first frame against (bench/run): a bare
# SDL2 page clearing the same canvas, built the same way. Not part of the site.
set(bare_page ${CMAKE_BINARY_DIR}/bench)
add_executable(web_bare_page EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/web/bare_page.c)
target_link_libraries(web_bare_page PRIVATE SDL2::SDL2)
target_link_options(web_bare_page PRIVATE ${web_link_options})
set_target_properties(web_bare_page PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${bare_page} OUTPUT_NAME bare_page)
add_custom_command(TARGET web_bare_page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/bench/web/bare.html ${bare_page}/index.html VERBATIM)
