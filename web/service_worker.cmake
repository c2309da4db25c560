# Writes the site's service worker, SITE/sw.js, from web/sw.js.in: the build's files,
# each with the SHA-256 of its bytes, and the build's name, the first 16 hex digits of
# the SHA-256 of that list. Any changed file makes a new name, so every build is kept
# in a cache of its own. Run by web/web.cmake once every file is in the site, and by
# the browser tests for a second build made from the first:
#   cmake -DSITE=<folder> -DFILES=<a|b|...> -DTEMPLATE=<sw.js.in> -P service_worker.cmake
string(REPLACE "|" ";" FILES "${FILES}")
set(SITE_FILES "")
set(listing "")
foreach(name IN LISTS FILES)
  file(SHA256 "${SITE}/${name}" hash)
  string(APPEND SITE_FILES "  ['${name}', '${hash}'],\n")
  string(APPEND listing "${name} ${hash}\n")
endforeach()
string(SHA256 build "${listing}")
string(SUBSTRING "${build}" 0 16 SITE_BUILD)
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
