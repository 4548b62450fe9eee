# Cross-build for 64-bit Windows with Debian's MinGW-w64 (POSIX threads).
# Everything links statically, so that no MinGW runtime DLL is needed, and
# carries DWARF 4, which the symbol handler (and wine's) reads for names.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(YX_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${YX_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${YX_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${YX_MINGW}-windres)
set(CMAKE_OBJDUMP ${YX_MINGW}-objdump)
set(CMAKE_DLLTOOL ${YX_MINGW}-dlltool)

set(CMAKE_FIND_ROOT_PATH /usr/${YX_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config would offer the build machine's Linux libraries: only the
# target's own (there are none) may be found.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${YX_MINGW}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

set(CMAKE_C_FLAGS_INIT "-gdwarf-4")
set(CMAKE_CXX_FLAGS_INIT "-gdwarf-4")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
