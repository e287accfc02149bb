/* The 64-bit library helper: how the setup program carries it and what its
   exit code answers. Plain C and preprocessor definitions, for the helper,
   the setup program and its resource script alike.

   The helper is started as
     "HELPER" "LIBRARY" EXPORT
   (a path holds no double quote; everything after the blank that follows the
   library's closing quote is the export's name, blanks and quotes included)
   and loads the library, calls the export without arguments, unloads the
   library and ends with one of the codes below. An export that ends the
   process itself, or crashes it, leaves another code. */
#pragma once

/* The helper program in the setup program's resources: RCDATA of this number. */
#define SETUP_LIBRARY_HELPER_RESOURCE 300

/* Exit codes, far from the small numbers a library's own ExitProcess would
   leave: "LH" and a number. */
#define SETUP_LIBRARY_HELPER_CALLED 0x4C480000
#define SETUP_LIBRARY_HELPER_NOT_LOADED 0x4C480001
#define SETUP_LIBRARY_HELPER_NO_EXPORT 0x4C480002
#define SETUP_LIBRARY_HELPER_BAD_COMMAND_LINE 0x4C480003
