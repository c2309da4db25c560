# Writes one of the page's scripts into the site as small as it goes, since every player
# downloads it before the first frame: through emscripten's own minifier, its whitespace
# and comments out, its names kept (web/web.cmake leaves the HTML's comments out itself).
#   cmake -DSOURCE=<file> -DOUTPUT=<file> -DNODE=<node> -DMINIFIER=<acorn-optimizer.js> -P page_text.cmake
execute_process(COMMAND "${NODE}" "${MINIFIER}" "${SOURCE}" minifyWhitespace
  OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the minifier failed on ${SOURCE}")
endif()
