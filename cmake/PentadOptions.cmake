# Common compile settings shared by every Pentad target.
add_library(pentad_options INTERFACE)
target_compile_features(pentad_options INTERFACE cxx_std_20)
target_compile_options(pentad_options INTERFACE -Wall -Wextra -Wpedantic)
if(PENTAD_WERROR)
    target_compile_options(pentad_options INTERFACE -Werror)
endif()
if(PENTAD_SELF_UPDATE)
    set(pentad_self_update 1)
else()
    set(pentad_self_update 0)
endif()
target_compile_definitions(pentad_options INTERFACE
    PENTAD_VERSION_TEXT="${PROJECT_VERSION}"
    PENTAD_SELF_UPDATE=${pentad_self_update})
# GCC 12 reports false -Wrestrict warnings inside std::string at -O3 (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(pentad_options INTERFACE -Wno-restrict)
endif()

# Hardening, in every build type: the server faces the network and the other
# programs read files and replies from outside. Position-independent
# executables, a stack protector, relocations read-only and bound at start,
# and where the compiler has them stack clash protection and control-flow
# protection (the processor's indirect branch and shadow stack checks).
include(CheckPIESupported)
include(CheckCXXCompilerFlag)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
target_compile_options(pentad_options INTERFACE -fstack-protector-strong)
foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "PENTAD_HAS${flag}" supported)
    check_cxx_compiler_flag(${flag} ${supported})
    if(${supported})
        target_compile_options(pentad_options INTERFACE ${flag})
    endif()
endforeach()
target_link_options(pentad_options INTERFACE LINKER:-z,relro LINKER:-z,now)
# The checked string and memory functions need optimisation, so the build
# types without it leave them out. So do sanitizer and fuzz builds (their
# flags name -fsanitize): the checked functions would hide the accesses the
# sanitizer watches. Flags that choose a _FORTIFY_SOURCE level themselves
# (a distribution's build flags) keep their own.
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize|_FORTIFY_SOURCE")
    target_compile_definitions(pentad_options INTERFACE
        $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()
