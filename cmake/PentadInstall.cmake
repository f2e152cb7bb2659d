# Installing like a desktop program: the programs in bin, the desktop entry,
# the AppStream description and the icon where desktops look for them, the
# program's shared files (language modules, help file) in share/pentad, the
# help as HTML pages, the manual pages and the shell completion. A copy
# started from bin beside that share/pentad folder is an installed copy: it
# keeps its data in the user's data folder.
#
# `cpack -G DEB` packs the same files into two Debian packages (scripts/make-deb
# makes them from a clean build): "pentad", the desktop program with
# pentad-cli and every file they use, and "pentad-server", the catalogue
# server, which needs none of them and no Qt. A package is updated by the
# package manager, so it is made only from a build configured with
# -DPENTAD_SELF_UPDATE=OFF.
include(GNUInstallDirs)

set(pentad_share_dir ${CMAKE_INSTALL_DATADIR}/pentad)
set(pentad_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/pentad)
set(pentad_server_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/pentad-server)
# Folders a package makes are readable by everyone whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The programs. One that is not built in this configuration is left out.
if(TARGET Pentad)
    install(TARGETS Pentad RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT desktop)
endif()
install(TARGETS pentad-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT desktop)
install(TARGETS pentad-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)

if(TARGET Pentad)
    install(FILES ${PROJECT_SOURCE_DIR}/share/pentad.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT desktop)
    install(FILES ${PROJECT_SOURCE_DIR}/share/metainfo/org.example.pentad.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT desktop)
    install(FILES ${PROJECT_SOURCE_DIR}/share/icons/pentad.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT desktop)
    install(FILES ${PROJECT_SOURCE_DIR}/share/icons/pentad.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps COMPONENT desktop)
endif()

# The catalogue server's systemd unit, for the administrator to enable.
if(TARGET pentad-server)
    set(PENTAD_SERVER_BINARY ${CMAKE_INSTALL_FULL_BINDIR}/pentad-server)
    configure_file(${PROJECT_SOURCE_DIR}/share/pentad/pentad-server.service.in
        ${PROJECT_BINARY_DIR}/pentad-server.service @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/pentad-server.service DESTINATION ${pentad_share_dir})
endif()

# The shared folder exists in every installed copy, even before it holds a
# file: it is how a program knows it was installed.
install(DIRECTORY DESTINATION ${pentad_share_dir} COMPONENT desktop)
# Language modules ("Pentad_<lang>.lng") and help files ("Kestrel_<lang>.chm"
# and the pages, html/<lang>/) are added to these global properties by the
# parts of the build that make them.
get_property(pentad_language_modules GLOBAL PROPERTY PENTAD_LANGUAGE_MODULES)
if(pentad_language_modules)
    install(FILES ${pentad_language_modules} DESTINATION ${pentad_share_dir} COMPONENT desktop)
endif()
get_property(pentad_help_files GLOBAL PROPERTY PENTAD_HELP_FILES)
if(pentad_help_files)
    install(FILES ${pentad_help_files} DESTINATION ${pentad_share_dir}/help COMPONENT desktop)
endif()
get_property(pentad_help_pages GLOBAL PROPERTY PENTAD_HELP_PAGES)
if(pentad_help_pages)
    install(DIRECTORY ${pentad_help_pages}/ DESTINATION ${pentad_doc_dir}/html COMPONENT desktop)
endif()

# Manual pages and the completion of pentad-cli.
foreach(program Pentad pentad-cli pentad-server)
    get_property(page GLOBAL PROPERTY PENTAD_MAN_PAGES_${program})
    if(page)
        if(program STREQUAL "pentad-server")
            set(component server)
        else()
            set(component desktop)
        endif()
        install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
    endif()
endforeach()
get_property(pentad_bash_completion GLOBAL PROPERTY PENTAD_COMPLETION_BASH)
if(pentad_bash_completion)
    install(FILES ${pentad_bash_completion}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT desktop)
endif()
get_property(pentad_zsh_completion GLOBAL PROPERTY PENTAD_COMPLETION_ZSH)
if(pentad_zsh_completion)
    install(FILES ${pentad_zsh_completion}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions COMPONENT desktop)
endif()

# The service unit of the catalogue server, where systemd looks for the units
# of packages.
if(EXISTS ${PROJECT_SOURCE_DIR}/share/pentad/pentad-server.service)
    install(FILES ${PROJECT_SOURCE_DIR}/share/pentad/pentad-server.service
        DESTINATION lib/systemd/system COMPONENT server)
endif()

# The copyright and the changelog in the documentation folder of each
# package, the changelog compressed as Debian wants it: the most, without a
# time stamp.
set(pentad_changelog ${CMAKE_BINARY_DIR}/debian/changelog.Debian)
add_custom_command(OUTPUT ${pentad_changelog}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/share/debian/changelog
        ${pentad_changelog}
    COMMAND gzip -9nf ${pentad_changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/share/debian/changelog
    VERBATIM)
add_custom_target(pentad_changelog ALL DEPENDS ${pentad_changelog}.gz)
foreach(component_dir desktop:${pentad_doc_dir} server:${pentad_server_doc_dir})
    string(REPLACE ":" ";" component_dir ${component_dir})
    list(GET component_dir 0 component)
    list(GET component_dir 1 dir)
    install(FILES ${PROJECT_SOURCE_DIR}/share/debian/copyright ${pentad_changelog}.gz
        DESTINATION ${dir} COMPONENT ${component})
endforeach()

# Debian packages. (The descriptions hold no double quotes: CPack would turn
# them into list separators.)
set(PENTAD_MAINTAINER "Pentad developers <developers@pentad.example.org>"
    CACHE STRING "Maintainer of the Debian packages, as \"Name <mail address>\"")
set(PENTAD_DEB_REVISION 1 CACHE STRING "Debian revision of the packages (the changelog's)")
set(CPACK_PACKAGE_NAME pentad)
set(CPACK_PACKAGE_VENDOR "Pentad developers")
set(CPACK_PACKAGE_CONTACT ${PENTAD_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL https://pentad.example.org/)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL desktop server)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${PENTAD_DEB_REVISION})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends: the libraries the programs link, found by dpkg-shlibdeps, and
# what each package names below.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_DESKTOP_PACKAGE_NAME pentad)
set(CPACK_DEBIAN_DESKTOP_PACKAGE_SECTION math)
# The desktop program needs a Qt platform plugin to open its windows. The
# help opens in a viewer for compiled help files when there is one, and
# xdg-utils tells whether there is.
set(CPACK_DEBIAN_DESKTOP_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_DEBIAN_DESKTOP_PACKAGE_RECOMMENDS "xchm | kchmviewer, xdg-utils")
set(CPACK_DEBIAN_DESKTOP_DESCRIPTION
    "statistics analyser for the Florida PICK 5 lottery
Pentad keeps the archive of draws of the daily five-digit lottery Florida
PICK 5 and downloads new draws from the lottery's results page.
It computes statistics over recent draws with 143 methods, cuts the set of
all 100 000 combinations with filters, records stakes and scores them
against later draws, and replays scenarios of filter steps over past draws.

The package holds the desktop program Pentad and the command-line tool
pentad-cli, which does the same jobs in scripts.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME pentad-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_DESCRIPTION
    "catalogue server of the Pentad lottery analyser
The server through which installations of Pentad, the analyser of the
Florida PICK 5 lottery, share their scenarios and systems. It keeps the
catalogue in an SQLite database and can serve update files as well.")
# Checked by PentadPackageCheck.cmake when cpack runs.
set(CPACK_PENTAD_SELF_UPDATE ${PENTAD_SELF_UPDATE})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/PentadPackageCheck.cmake)
include(CPack)
