# What differs when the tree is built for Windows.

# Programs and DLLs side by side, so that every test program finds the DLLs
# it loads without a search path.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Windows 7 and later: EnumProcessModulesEx, GetModuleHandleExW.
add_compile_definitions(_WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE)
