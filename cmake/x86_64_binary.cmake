# x86-64 Windows binaries in any Windows build, the 32-bit one included: the
# 64-bit library helper and the libraries that test it. They are small C
# files without a C++ runtime, so the x86-64 cross compiler is called
# directly rather than through a second CMake toolchain.
find_program(SETUP_X86_64_CC NAMES x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-gcc REQUIRED)

# setup_add_x86_64_binary(NAME [ALL] OUTPUT file SOURCES ... [OPTIONS ...] [LIBRARIES ...] [DEPENDS ...])
# Compiles and links the C sources into one x86-64 program or library in a
# single compiler call; the target NAME stands for it. LIBRARIES follow the
# sources on the command line; files among them belong in DEPENDS too. ALL
# builds it with everything else; without it, it is built for what needs it.
function(setup_add_x86_64_binary name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "ALL" "OUTPUT" "SOURCES;OPTIONS;LIBRARIES;DEPENDS")
  add_custom_command(OUTPUT ${arg_OUTPUT}
    COMMAND ${SETUP_X86_64_CC} -Wall -Wextra -I${PROJECT_SOURCE_DIR}/src ${arg_OPTIONS} -o ${arg_OUTPUT} ${arg_SOURCES}
            ${arg_LIBRARIES}
    DEPENDS ${arg_SOURCES} ${arg_DEPENDS}
    COMMENT "Building the x86-64 ${name}"
    VERBATIM)
  if(arg_ALL)
    add_custom_target(${name} ALL DEPENDS ${arg_OUTPUT})
  else()
    add_custom_target(${name} DEPENDS ${arg_OUTPUT})
  endif()
endfunction()
