# What makes the installed game part of a Linux desktop: its desktop entry, icons,
# AppStream metainfo, manual page and the copyright and changelog a Debian package
# carries; and CPack's settings for that package (scripts/package builds it).
# Included from the top-level CMakeLists.txt after the game's own install rules.

set(COLLECTION_BAY_APP_ID org.example.CollectionBay)
set(COLLECTION_BAY_HOMEPAGE "https://example.org/collection-bay" CACHE STRING
    "The project's web page; the metainfo's screenshot is expected at <page>/screenshot.png")
set(COLLECTION_BAY_MAINTAINER "The Collection Bay developers <collection-bay@example.org>" CACHE STRING
    "Maintainer of the Debian package, as \"Name <address>\"")
set(COLLECTION_BAY_RELEASE_DATE 2026-12-15)

set(dist_dir ${CMAKE_CURRENT_SOURCE_DIR}/dist/linux)
set(dist_out ${CMAKE_CURRENT_BINARY_DIR}/dist)
configure_file(${dist_dir}/collection-bay.metainfo.xml.in
               ${dist_out}/${COLLECTION_BAY_APP_ID}.metainfo.xml @ONLY)
configure_file(${dist_dir}/changelog.in ${dist_out}/changelog @ONLY)

# Debian wants manual pages and changelogs compressed, without a time stamp in the header.
foreach(name collection-bay.6 changelog)
  if(name STREQUAL "changelog")
    set(source ${dist_out}/changelog)
  else()
    set(source ${dist_dir}/${name})
  endif()
  add_custom_command(OUTPUT ${dist_out}/${name}.gz
    COMMAND gzip -9n -c ${source} > ${dist_out}/${name}.gz
    DEPENDS ${source} VERBATIM)
  list(APPEND dist_compressed ${dist_out}/${name}.gz)
endforeach()
add_custom_target(dist_files ALL DEPENDS ${dist_compressed})

install(FILES ${dist_dir}/collection-bay.desktop DESTINATION share/applications)
install(FILES ${dist_out}/${COLLECTION_BAY_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${dist_dir}/icons/ DESTINATION share/icons/hicolor)
install(FILES ${dist_out}/collection-bay.6.gz DESTINATION share/man/man6)
install(FILES ${dist_dir}/copyright ${dist_out}/changelog.gz DESTINATION share/doc/collection-bay)

# Packaging and installing take what is built and build nothing more: CPack would
# otherwise build every test program first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The Debian package, built by CPack from this build tree: binary stripped, its library
# dependencies computed from the binary by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME collection-bay)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "${COLLECTION_BAY_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL_mixer is opened at run time (kit/sound/ofMixerLibrary.h), so dpkg-shlibdeps cannot
# see it in the binary: named here, at the release whose functions the kit looks up.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0 (>= 2.6.0)")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${COLLECTION_BAY_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn-based game of collecting aliens in space")
# CPack puts the summary first and indents these lines for the control file.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A small turn-based space game for one player. You travel a journey of eight
star systems; at each one an alien arrives in your Collection Bay, and you
decide whether to store it in one of five storage slots, pass it by, or throw
it away. Aliens stored side by side score when their types match or follow
each other; after the eighth star system the best collection wins.")
# Directories in the package are 0755 whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
