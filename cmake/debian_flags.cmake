# Debian's build flags, as a Debian package build gets them from dpkg-buildflags with every
# hardening feature it knows, plus the compiler's control-flow and stack-clash protection where it
# has them (dpkg on Debian 12 does not add these yet). The build folders are mapped away from
# file names in the program, so that a build does not depend on where it ran.
#
# The sanitizer build takes the warnings and the linker's protection, but neither fortified
# functions (they call checking variants that the address sanitizer does not watch, so it would
# miss the errors it is there to find) nor the stack protector (the sanitizer guards the stack
# itself).

include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
    message(FATAL_ERROR "dpkg-buildflags not found: install the package dpkg-dev")
endif()

# The flags of one kind (CXXFLAGS, CPPFLAGS, LDFLAGS) as a list. The file-name mappings of dpkg's
# reproducible features are left out: they map only the folder dpkg-buildflags runs in, and are
# done below for both the source and the build folder.
function(debian_build_flags kind out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env
            "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
            ${DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags
        OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

debian_build_flags(CXXFLAGS compile_flags)
debian_build_flags(CPPFLAGS preprocessor_flags)
debian_build_flags(LDFLAGS link_flags)
list(APPEND compile_flags ${preprocessor_flags})
# Optimisation and debugging information are the build type's.
list(FILTER compile_flags EXCLUDE REGEX "^-(O.*|g)$")
if(PORUMIKA_SANITIZE)
    list(FILTER compile_flags EXCLUDE REGEX "^-(D_FORTIFY_SOURCE=.*|fstack-protector.*)$")
else()
    # Fortified functions need the optimiser; without it glibc warns, and warnings are errors.
    list(TRANSFORM compile_flags REPLACE "^(-D_FORTIFY_SOURCE=.*)$"
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:\\1>")
    foreach(protection -fcf-protection -fstack-clash-protection)
        string(MAKE_C_IDENTIFIER "HAVE${protection}" have)
        check_cxx_compiler_flag(${protection} ${have})
        if(${have})
            list(APPEND compile_flags ${protection})
        endif()
    endforeach()
    # The linker marks the program as protected (indirect-branch tracking, shadow stack) only when
    # every object in it is marked. Debian 12's C library start files are not (their _init and
    # _fini have no landing pads); everything compiled here and GCC's start files are. The marks
    # are set by hand: no Linux kernel enforces branch tracking for programs, and a loader turns
    # a protection on only when every library loaded at start is marked, as Debian 12's Qt
    # libraries are not.
    if(HAVE_fcf_protection)
        check_linker_flag(CXX "LINKER:-z,ibt,-z,shstk" HAVE_linker_cet_marks)
        if(HAVE_linker_cet_marks)
            list(APPEND link_flags "LINKER:-z,ibt,-z,shstk")
        endif()
    endif()
endif()
add_compile_options(${compile_flags})
add_link_options(${link_flags})

# The build folder's mapping last: where it lies inside the source folder, it is the one that
# applies (of the mappings that match a file name, the compiler takes the last one given). A
# compiler cache (CMakeLists.txt, PORUMIKA_COMPILER_CACHE) names the files to the compiler relative
# to the build folder, where the compiler runs: "../toolkit/form.cpp" for a source,
# "porumika_toolkit_autogen/include/..." for a file made in the build folder. The names are
# mapped so that both ways give the same: the source folder to ".", the build folder's files to
# their names inside it, and the build folder itself to "build".
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=..=.
    -ffile-prefix-map=${PROJECT_BINARY_DIR}=build -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
