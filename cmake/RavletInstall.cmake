# `cmake --install`: the front end (when it is built) in bin/, the libraries with their headers
# under include/ravlet/ and a CMake package (find_package(ravlet 1.10 CONFIG): ravlet::cmdline,
# ravlet::cli), the manual page and the completion scripts where each tool looks for them.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(RAVLET_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ravlet)

if(TARGET ravlet)
  install(TARGETS ravlet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

set_target_properties(ravlet_cmdline PROPERTIES EXPORT_NAME cmdline)
set_target_properties(ravlet_cli PROPERTIES EXPORT_NAME cli)
install(TARGETS ravlet_cmdline ravlet_cli
        EXPORT ravletTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/ravlet
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        FILES_MATCHING PATTERN "*.hpp")
install(EXPORT ravletTargets NAMESPACE ravlet:: DESTINATION ${RAVLET_PACKAGE_DIR})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ravletConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/ravletConfig.cmake
                              INSTALL_DESTINATION ${RAVLET_PACKAGE_DIR})
# 1.x releases keep the interface: a consumer asking for 1.10 takes 1.10.25 or any later 1.x.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ravletConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ravletConfig.cmake ${PROJECT_BINARY_DIR}/ravletConfigVersion.cmake
        DESTINATION ${RAVLET_PACKAGE_DIR})

if(RAVLET_GENERATE_ARTEFACTS)
  install(FILES ${RAVLET_ARTEFACT_DIR}/ravlet.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${RAVLET_ARTEFACT_DIR}/ravlet.bash
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
          RENAME ravlet)
  install(FILES ${RAVLET_ARTEFACT_DIR}/_ravlet
          DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/site-functions)
  install(FILES ${RAVLET_ARTEFACT_DIR}/ravlet.fish
          DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
  install(FILES ${RAVLET_ARTEFACT_DIR}/ravlet.ps1 DESTINATION ${CMAKE_INSTALL_DATADIR}/ravlet)
  install(FILES ${RAVLET_ARTEFACT_DIR}/ravlet.md
          DESTINATION ${CMAKE_INSTALL_DOCDIR}
          RENAME reference.md)
endif()
