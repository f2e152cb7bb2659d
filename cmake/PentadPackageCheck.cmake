# Read by cpack for every package it makes. A system package is updated by
# the system's package manager: the programs in it must not update
# themselves, so the Debian package comes only from a build configured with
# -DPENTAD_SELF_UPDATE=OFF.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_PENTAD_SELF_UPDATE)
    message(FATAL_ERROR
        "The Debian package is built without the self-update: configure the build with "
        "-DPENTAD_SELF_UPDATE=OFF, then run cpack -G DEB again.")
endif()
