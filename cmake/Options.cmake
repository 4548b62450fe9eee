# Compiler settings shared by every target of the tree.

set(YX_WARNINGS -Wall -Wextra -Werror)
# GCC 12 at -O3 warns of overlapping copies inside libstdc++'s own std::string
# code wherever a short text is put in front of a string (GCC bug 105651,
# mended in GCC 13), in the library and its tests alike: the Release build
# turns that one warning off; the -O2 builds keep it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND YX_WARNINGS $<$<CONFIG:Release>:-Wno-restrict>)
endif()

# How the library's code is compiled so that a machine fault unwinds from the
# faulting instruction as a C++ exception. Without -fno-enforce-eh-specs the
# body of every noexcept function (the standard containers' size(), begin(),
# operator[], destructors), inlined or not, is a region where an exception
# ends in std::terminate, so a fault there never reached the barrier. A call
# that the compiler takes for unable to throw is platform/fault's personality
# routine's to pass.
set(YX_FAULT_UNWINDING -fnon-call-exceptions $<$<COMPILE_LANGUAGE:CXX>:-fno-enforce-eh-specs>)

if(YX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(YX_UNDER_ASAN=1)
endif()
if(YX_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  add_compile_definitions(YX_UNDER_TSAN=1)
endif()

# The library's thread-local state lives in the static TLS block on Linux
# (the fault translation's depth counter needs it there anyway, which marks
# the library STATIC_TLS): every access is one load off the thread pointer,
# where the default model of a shared library calls into the dynamic linker,
# and the library counts and stores every component through thread-local state.
set(YX_LIBRARY_OPTIONS ${YX_FAULT_UNWINDING})
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  list(APPEND YX_LIBRARY_OPTIONS -ftls-model=initial-exec)
endif()

# A module of the library: compiled for faults that unwind and with hidden
# symbols, so that only the export table leaks out.
function(yx_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS;PUBLIC_INCLUDE" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_compile_options(${name} PRIVATE ${YX_WARNINGS} ${YX_LIBRARY_OPTIONS})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden
                                           C_VISIBILITY_PRESET hidden
                                           VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(M_DEPS)
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  endif()
endfunction()

# A test program: GoogleTest, registered with ctest through gtest_discover_tests.
# LABELS "threads" marks the tests that the ThreadSanitizer build runs.
function(yx_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE ${YX_WARNINGS})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  set(props "")
  if(T_LABELS)
    set(props PROPERTIES LABELS "${T_LABELS}")
  endif()
  # Listing a program's tests under an emulator (wine) can take longer than
  # the default 5 s while the other test programs start beside it, and a
  # wine program started while the prefix is still being made waits up to
  # 2 minutes for it first.
  set(timeout "")
  if(CMAKE_CROSSCOMPILING)
    set(timeout DISCOVERY_TIMEOUT 300)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST ${timeout}
                       WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} ${props})
endfunction()

# A module whose sources are every .cpp file below its folder.
function(yx_glob_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  yx_module(${name} SOURCES ${srcs} DEPS ${M_DEPS})
endfunction()
