# What makes the cross-built program a Windows game: its icon, version information and
# manifest, compiled in with windres; a window program (no console beside it); and the
# two ways a player gets it, a zip to unpack anywhere and a per-user installer (NSIS).
# Included from the top-level CMakeLists.txt on Windows builds; scripts/windows uses it.

enable_language(RC)
set(CMAKE_INSTALL_MESSAGE NEVER)   # the zip is staged by an install on every build
set(COLLECTION_BAY_PUBLISHER "The Collection Bay developers" CACHE STRING "Who publishes the game, as Windows shows it")
set(windows_dir ${CMAKE_CURRENT_SOURCE_DIR}/dist/windows)
set(windows_out ${CMAKE_CURRENT_BINARY_DIR}/windows)

# Windows wants four numbers; the project has two or three.
set(COLLECTION_BAY_VERSION_QUAD ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0)
if(PROJECT_VERSION_PATCH)
  set(COLLECTION_BAY_VERSION_QUAD ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0)
endif()
string(REPLACE "," "." COLLECTION_BAY_VERSION_DOTTED ${COLLECTION_BAY_VERSION_QUAD})
configure_file(${windows_dir}/collection-bay.rc.in ${windows_out}/collection-bay.rc @ONLY)
target_sources(collection-bay PRIVATE ${windows_out}/collection-bay.rc)
set_source_files_properties(${windows_out}/collection-bay.rc PROPERTIES
  OBJECT_DEPENDS "${windows_dir}/collection-bay.ico;${windows_dir}/collection-bay.manifest")
set_target_properties(collection-bay PROPERTIES WIN32_EXECUTABLE ON)

# The program and its data side by side, and the licences a player is owed.
install(TARGETS collection-bay RUNTIME DESTINATION .)
install(DIRECTORY data/ DESTINATION data)
install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)

# The zip: one folder, "Collection Bay", that runs wherever it is unpacked.
set(package_name collection-bay-${PROJECT_VERSION})
set(stage ${windows_out}/stage)
set(zip ${windows_out}/${package_name}-windows-x64.zip)
set(setup ${windows_out}/${package_name}-setup.exe)
file(GLOB data_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/*)
add_custom_command(OUTPUT ${zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
  COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix "${stage}/Collection Bay" --strip
  COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
  COMMAND ${CMAKE_COMMAND} -E chdir ${stage} ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip "Collection Bay"
  DEPENDS collection-bay ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE ${data_files}
  COMMENT "Packing ${package_name}-windows-x64.zip" VERBATIM)
add_custom_target(windows_zip DEPENDS ${zip})

# The installer, from the same staged folder; built only where NSIS is installed.
find_program(MAKENSIS makensis)
if(MAKENSIS)
  add_custom_command(OUTPUT ${setup}
    COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8
      -DVERSION=${PROJECT_VERSION} -DVERSION_QUAD=${COLLECTION_BAY_VERSION_DOTTED}
      "-DPUBLISHER=${COLLECTION_BAY_PUBLISHER}" "-DSTAGE=${stage}/Collection Bay"
      -DICON=${windows_dir}/collection-bay.ico -DOUTFILE=${setup}
      ${windows_dir}/installer.nsi
    DEPENDS ${zip} ${windows_dir}/installer.nsi
    COMMENT "Building ${package_name}-setup.exe" VERBATIM)
  add_custom_target(windows_installer DEPENDS ${setup})
endif()
