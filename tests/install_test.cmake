# Installs the build into a fresh temporary prefix and checks what a desktop
# needs is there, then runs the installed programs once: an installed copy
# keeps its data in the user's data folder, not beside the program, and never
# updates itself.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DVERSION=... -DWITH_GUI=ON|OFF -DWITH_HELP=ON|OFF
#         -DWITH_MAN=ON|OFF -P install_test.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(expected bin/pentad-cli bin/pentad-server share/pentad share/pentad/Pentad_ENU.lng
    share/doc/pentad/copyright share/doc/pentad-server/copyright
    share/pentad/pentad-server.service)
if(WITH_HELP)
    list(APPEND expected share/pentad/help/Kestrel_RUS.chm share/doc/pentad/html/RUS/index.htm
        share/doc/pentad/html/ENU/index.htm share/doc/pentad/html/ENU/help.css)
endif()
if(WITH_MAN)
    list(APPEND expected share/man/man1/pentad-cli.1.gz share/man/man1/pentad-server.1.gz
        share/bash-completion/completions/pentad-cli share/zsh/vendor-completions/_pentad-cli)
endif()
if(WITH_GUI)
    list(APPEND expected bin/Pentad share/applications/pentad.desktop
        share/metainfo/org.example.pentad.metainfo.xml
        share/icons/hicolor/scalable/apps/pentad.svg
        share/icons/hicolor/256x256/apps/pentad.png)
    if(WITH_MAN)
        list(APPEND expected share/man/man1/Pentad.1.gz)
    endif()
endif()
foreach(path ${expected})
    if(NOT EXISTS ${PREFIX}/${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()

if(WITH_GUI)
    file(READ ${PREFIX}/share/applications/pentad.desktop entry)
    foreach(line "Exec=Pentad" "Icon=pentad" "Type=Application")
        string(FIND "${entry}" "${line}" at)
        if(at LESS 0)
            message(FATAL_ERROR "pentad.desktop lacks ${line}")
        endif()
    endforeach()
endif()

# The server's unit runs it sandboxed, its state in a folder of its own.
file(READ ${PREFIX}/share/pentad/pentad-server.service unit)
foreach(line "DynamicUser=yes" "ProtectSystem=strict" "StateDirectory=pentad-server"
        "bin/pentad-server --db ")
    string(FIND "${unit}" "${line}" at)
    if(at LESS 0)
        message(FATAL_ERROR "pentad-server.service lacks ${line}")
    endif()
endforeach()

# The installed tool on a user's data folder.
set(user_data ${PREFIX}/user-data)
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=PENTAD_DIR XDG_DATA_HOME=${user_data}
        ${PREFIX}/bin/pentad-cli draws add --digits 1,2,3,4,5 --date "01/02/2024 M"
    RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "installed pentad-cli failed: ${rc}")
endif()
if(NOT EXISTS ${user_data}/Pentad/Pentad.ldr)
    message(FATAL_ERROR "the installed tool did not keep its data in ${user_data}/Pentad")
endif()
file(GLOB beside_program ${PREFIX}/bin/Pentad.*)
if(beside_program)
    message(FATAL_ERROR "data written beside the installed program: ${beside_program}")
endif()

# The package manager updates an installed copy: both update commands refuse
# at once, exit 2, with the hint. A request would have failed on the closed
# port with the search error instead.
set(update_url http://127.0.0.1:9/files/autoupdates/Kestrel_AU.cfg)
foreach(command "update;check" "update;install;--yes")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=PENTAD_DIR XDG_DATA_HOME=${user_data}
            ${PREFIX}/bin/pentad-cli --lang ru ${command} --url ${update_url}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(FIND "${err}" "системный менеджер пакетов" hint)
    string(FIND "${err}" "Ошибка поиска обновлений" searched)
    if(NOT rc EQUAL 2 OR hint LESS 0 OR NOT searched LESS 0)
        message(FATAL_ERROR "installed pentad-cli ${command}: ${rc}\n${out}${err}")
    endif()
endforeach()
file(GLOB update_files ${PREFIX}/bin/SelfUpdate*)
if(update_files)
    message(FATAL_ERROR "the installed tool began an update: ${update_files}")
endif()

if(WITH_GUI)
    # --version and --help answer on a terminal without a display.
    foreach(word --version --help)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                --unset=QT_QPA_PLATFORM ${PREFIX}/bin/Pentad ${word}
            RESULT_VARIABLE rc OUTPUT_VARIABLE answer ERROR_VARIABLE complaint TIMEOUT 60)
        if(NOT rc EQUAL 0 OR complaint)
            message(FATAL_ERROR "Pentad ${word} without a display: ${rc} ${complaint}")
        endif()
        list(APPEND answers "${answer}")
    endforeach()
    if(NOT answers MATCHES "^Pentad ${VERSION}\n;Usage: Pentad .*loadonly")
        message(FATAL_ERROR "Pentad --version and --help answered: ${answers}")
    endif()

    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=PENTAD_DIR XDG_DATA_HOME=${user_data}
            QT_QPA_PLATFORM=offscreen ${PREFIX}/bin/Pentad --smoke
        RESULT_VARIABLE rc TIMEOUT 60)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "installed Pentad failed to start: ${rc}")
    endif()
    if(NOT EXISTS ${user_data}/Pentad/Pentad.frm)
        message(FATAL_ERROR "the installed program did not keep its layout in ${user_data}/Pentad")
    endif()
endif()
file(REMOVE_RECURSE ${PREFIX})
