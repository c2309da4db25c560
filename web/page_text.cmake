# Writes one of the page's text files into the site as small as it goes, since every
# player downloads it before the first frame: a script through emscripten's own
# minifier (its whitespace and comments out, its names kept), the page's HTML without
# its comments (HTML's, its style's and its inline script's whole-line ones).
#   cmake -DSOURCE=<file> -DOUTPUT=<file> [-DNODE=<node> -DMINIFIER=<acorn-optimizer.js>] -P page_text.cmake
if(SOURCE MATCHES "\\.html$")
  file(READ "${SOURCE}" text)
  string(REGEX REPLACE "<!--([^-]|-[^-])*-->\n?" "" text "${text}")
  string(REGEX REPLACE "[ ]*/\\*([^*]|\\*[^/])*\\*/\n?" "" text "${text}")
  string(REGEX REPLACE "\n[ ]*//[^\n]*" "" text "${text}")
  file(WRITE "${OUTPUT}" "${text}")
else()
  execute_process(COMMAND "${NODE}" "${MINIFIER}" "${SOURCE}" minifyWhitespace
    OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "the minifier failed on ${SOURCE}")
  endif()
endif()
