# Everything that makes the program install and start like a desktop program: the offline help page,
# the desktop entry and icon, the install layout and the Debian package.
#
# Included from the top-level CMakeLists.txt after the program's directories, so that
# `if(TARGET quorvane-helper)` knows whether the window is being built.

include(GNUInstallDirs)

set(quor_packaging_dir ${CMAKE_CURRENT_LIST_DIR})
# The help pages, Dutch and English; the help button opens the one of the window's language.
set(quor_help_dir ${PROJECT_SOURCE_DIR}/help)
set(quor_help_names quor-ned.html quor-eng.html)
list(TRANSFORM quor_help_names PREPEND ${quor_help_dir}/ OUTPUT_VARIABLE quor_help_pages)
set(quor_desktop_entry ${quor_packaging_dir}/quorvane-helper.desktop)
set(quor_icon ${quor_packaging_dir}/quorvane-helper.svg)

# The help button opens <folder of the binary>/../share/quorvane-helper/quor-ned.html (quor-eng.html
# in English) when no web address is configured. The build's program lives in build/app/, so the
# pages are copied to build/share/quorvane-helper/ as well:
# build/app/../share/quorvane-helper/quor-ned.html.
set(quor_help_build_dir ${CMAKE_BINARY_DIR}/share/quorvane-helper)
list(TRANSFORM quor_help_names PREPEND ${quor_help_build_dir}/ OUTPUT_VARIABLE quor_help_build_pages)
add_custom_command(
  OUTPUT ${quor_help_build_pages}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${quor_help_build_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${quor_help_pages} ${quor_help_build_dir}
  DEPENDS ${quor_help_pages}
  COMMENT "Copying the help pages beside the program in the build tree"
  VERBATIM)
add_custom_target(quor_help_page ALL DEPENDS ${quor_help_build_pages})

# --- Install layout --------------------------------------------------------------------------------
# The program goes where Debian puts games (games/ beside bin/, on the PATH of desktop sessions),
# with its manual page in section 6. It finds its help pages from there as from bin/:
# games/../share/quorvane-helper/quor-ned.html.
set(QUOR_INSTALL_PROGRAM_DIR games CACHE STRING "Folder of the program under the install prefix")
set(quor_mime_file ${quor_packaging_dir}/quorvane-helper-mime.xml)
set(quor_metainfo ${quor_packaging_dir}/quorvane-helper.metainfo.xml)
set(quor_appstream_id invalid.quorvane_helper.quorvane_helper)

# The manual page and the changelog are installed compressed (gzip -9n: no name or time stamp in
# the file, so the same sources give the same bytes).
configure_file(${quor_packaging_dir}/quorvane-helper.6.in ${CMAKE_BINARY_DIR}/packaging/quorvane-helper.6 @ONLY)
set(quor_manual_page ${CMAKE_BINARY_DIR}/packaging/quorvane-helper.6)
find_program(QUOR_GZIP gzip REQUIRED)
set(quor_compressed)
foreach(source ${quor_manual_page} ${quor_packaging_dir}/changelog)
  get_filename_component(name ${source} NAME)
  set(target ${CMAKE_BINARY_DIR}/packaging/${name}.gz)
  add_custom_command(
    OUTPUT ${target}
    COMMAND sh -c "\"$0\" -9n -c \"$1\" > \"$2\"" ${QUOR_GZIP} ${source} ${target}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  list(APPEND quor_compressed ${target})
endforeach()
add_custom_target(quor_compressed_docs ALL DEPENDS ${quor_compressed})

if(TARGET quorvane-helper)
  # Building the program alone brings its help pages along.
  add_dependencies(quorvane-helper quor_help_page)
  install(TARGETS quorvane-helper RUNTIME DESTINATION ${QUOR_INSTALL_PROGRAM_DIR})
  # The picture reader's library, which the program loads from
  # games/../lib/<multiarch>/quorvane-helper/ when the first picture comes.
  install(TARGETS quor_picture_reader LIBRARY DESTINATION ${QUOR_INSTALL_READER_DIR})
endif()
install(FILES ${quor_help_pages}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvane-helper)
install(FILES ${quor_desktop_entry}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${quor_icon}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Puzzle files as a MIME type of their own, which the desktop entry opens.
install(FILES ${quor_mime_file}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME quorvane-helper.xml)
install(FILES ${quor_metainfo}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME ${quor_appstream_id}.metainfo.xml)
install(FILES ${CMAKE_BINARY_DIR}/packaging/quorvane-helper.6.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${quor_packaging_dir}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvane-helper)

# --- Debian package (cpack -G DEB, or scripts/package.sh) ------------------------------------------
set(QUOR_PACKAGE_MAINTAINER "quorvane-helper maintainers <maintainers@quorvane-helper.invalid>"
  CACHE STRING "Maintainer field of the Debian package (name <address>)")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane-helper)
set(CPACK_PACKAGE_VENDOR "quorvane-helper")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${QUOR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "helper for drawing and solving region-number logic puzzles")
# Lines of at most 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION [=[
quorvane-helper is a desktop helper for a region-number logic puzzle: a board
of 5 to 15 by 5 to 10 cells divided by walls into groups of one to five cells,
where every group of n cells holds the digits 1 to n once and no two touching
cells hold the same digit. Draw the walls with the mouse and enter the given
digits, or read them from a picture of the puzzle (a screenshot, a scan or a
phone photo), and solve the puzzle with option digits, warnings of
contradictions and hints. Puzzles are saved to and opened from small files,
also from the file manager. The window's texts are Dutch, or English on a
desktop set to English, and an offline help page in both languages comes
with the program.]=])
string(STRIP "${CPACK_PACKAGE_DESCRIPTION}" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_NAME quorvane-helper)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUOR_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from dpkg-shlibdeps; the font does not show up there: the window asks for
# "Arial", which fontconfig resolves to Liberation Sans.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# The help button hands the page to the desktop's opener.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

include(CPack)

# --- Tests -----------------------------------------------------------------------------------------
if(QUOR_BUILD_TESTS)
  if(TARGET quorvane-helper)
    set(quor_program_file $<TARGET_FILE:quorvane-helper>)
  else()
    set(quor_program_file "")
  endif()
  add_test(NAME packaging.install_layout
    COMMAND ${quor_packaging_dir}/check_install.sh
            ${CMAKE_BINARY_DIR} ${quor_help_dir} "${quor_program_file}")
  add_test(NAME packaging.help_page
    COMMAND ${quor_packaging_dir}/check_help.sh nl ${quor_help_dir}/quor-ned.html)
  # The English page: its own texts, and the Dutch page's structure and keys.
  add_test(NAME packaging.help_page_en
    COMMAND ${quor_packaging_dir}/check_help.sh en ${quor_help_dir}/quor-eng.html ${quor_help_dir}/quor-ned.html)
  add_test(NAME packaging.desktop_files
    COMMAND ${quor_packaging_dir}/check_desktop_files.sh
            ${quor_mime_file} ${quor_desktop_entry} ${quor_metainfo} ${quor_manual_page})
  set_tests_properties(packaging.install_layout packaging.help_page packaging.help_page_en packaging.desktop_files
    PROPERTIES LABELS packaging TIMEOUT 60)

  if(TARGET quorvane-helper)
    add_test(NAME package.deb
      COMMAND ${quor_packaging_dir}/check_deb.sh
              ${CMAKE_BINARY_DIR} ${PROJECT_VERSION} ${quor_help_dir})
    set_tests_properties(package.deb PROPERTIES LABELS package TIMEOUT 300)
  endif()
endif()
