# Writes the site's page script, SITE/page.js, from SOURCE (the page's script with the
# game's facts filled in) with the list it checks every download against: each of
# FILES with its size and the SHA-256 of its bytes, in place of the list SOURCE holds
# (the build hands it the script as web/page_text.cmake minified it).
# Run by web/web.cmake once the game's files are in the site (before the service worker,
# which keeps page.js too), and by the browser tests for a site whose files they change:
#   cmake -DSOURCE=<page.js> -DSITE=<folder> -DFILES=<a|b|...> -P page_files.cmake
string(REPLACE "|" ";" FILES "${FILES}")
set(entries "")
foreach(name IN LISTS FILES)
  file(SIZE "${SITE}/${name}" size)
  file(SHA256 "${SITE}/${name}" hash)
  list(APPEND entries "\"${name}\":[${size},\"${hash}\"]")
endforeach()
list(JOIN entries "," listing)
file(READ "${SOURCE}" script)
if(NOT script MATCHES "var BUILD_FILES ?= ?[^;]*;")
  message(FATAL_ERROR "${SOURCE} holds no 'var BUILD_FILES = ...;' to write the build's files into")
endif()
string(REGEX REPLACE "var BUILD_FILES ?= ?[^;]*;" "var BUILD_FILES={${listing}};" written "${script}")
file(WRITE "${SITE}/page.js" "${written}")
