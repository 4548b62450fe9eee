# What a host installs (cmake --install BUILD --prefix DIR): the host headers,
# the library, a CMake package with the imported target yx::yx, a pkg-config
# file, the example host as documentation and, on Linux, the command-line
# host. Nothing else: the test programs, the static modules and the headers
# of platform/ stay in the build.
# tests/consumer/check_install.sh lists the installed tree and checks it.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# libyx.so.0.1.0 with libyx.so.0 (its SONAME) and libyx.so; the DLL's image version.
set_target_properties(yx PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})

install(TARGETS yx EXPORT yxTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# Every header of the folder as it stands when installing: a new one needs no edit here.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/yx DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        FILES_MATCHING PATTERN "*.h")

# The CMake package: find_package(yx 0.1) accepts every 0.x from 0.1 on, as the SONAME does.
set(yx_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/yx)
set(yx_package_build ${PROJECT_BINARY_DIR}/package)
install(EXPORT yxTargets NAMESPACE yx:: DESTINATION ${yx_package_dir})
file(WRITE ${yx_package_build}/yxConfig.cmake "include(\"\${CMAKE_CURRENT_LIST_DIR}/yxTargets.cmake\")\n")
write_basic_package_version_file(${yx_package_build}/yxConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${yx_package_build}/yxConfig.cmake ${yx_package_build}/yxConfigVersion.cmake
        DESTINATION ${yx_package_dir})

# pkg-config: paths relative to the file, so that any prefix given at install time holds.
file(RELATIVE_PATH YX_PC_PREFIX "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
string(REGEX REPLACE "/$" "" YX_PC_PREFIX "${YX_PC_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/libyx.pc.in ${yx_package_build}/libyx.pc @ONLY)
install(FILES ${yx_package_build}/libyx.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The example host, a C file and its CMake project that a host developer copies.
install(FILES ${PROJECT_SOURCE_DIR}/examples/query_host.c ${PROJECT_SOURCE_DIR}/examples/CMakeLists.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

if(TARGET yxsql_tool)
  install(TARGETS yxsql_tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
