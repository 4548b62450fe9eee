# What differs when the tree is built for Windows.

# Programs and DLLs side by side, so that every test program finds the DLLs
# it loads without a search path.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Windows 10 and later: EnumProcessModulesEx, GetModuleHandleExW, GetCurrentThreadStackLimits.
add_compile_definitions(_WIN32_WINNT=0x0A00 WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE)

# Header-only libraries come from the build machine's Debian packages: each is
# offered to find_package through a small package of the build tree that
# holds only its own headers (never the rest of /usr/include, which belongs
# to the build machine's C library).
function(yx_cross_header_package package version header_dir)
  set(root ${CMAKE_BINARY_DIR}/cross-packages/${package})
  file(MAKE_DIRECTORY ${root}/include)
  get_filename_component(name ${header_dir} NAME)
  file(CREATE_LINK ${header_dir} ${root}/include/${name} SYMBOLIC)
  file(WRITE ${root}/${package}Config.cmake
    "if(NOT TARGET ${package}::${package})\n"
    "  add_library(${package}::${package} INTERFACE IMPORTED)\n"
    "  set_target_properties(${package}::${package} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${root}/include\")\n"
    "endif()\n")
  file(WRITE ${root}/${package}ConfigVersion.cmake
    "set(PACKAGE_VERSION ${version})\n"
    "if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)\n"
    "  set(PACKAGE_VERSION_COMPATIBLE FALSE)\n"
    "else()\n"
    "  set(PACKAGE_VERSION_COMPATIBLE TRUE)\n"
    "endif()\n")
  set(${package}_DIR ${root} CACHE PATH "" FORCE)
endfunction()

if(EXISTS /usr/include/nlohmann/json.hpp)
  file(STRINGS /usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake nlohmann_version_line
       REGEX "set\\(PACKAGE_VERSION \"")
  string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" nlohmann_version "${nlohmann_version_line}")
  yx_cross_header_package(nlohmann_json ${nlohmann_version} /usr/include/nlohmann)
endif()
