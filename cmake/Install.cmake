include(CMakePackageConfigHelpers)
set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/Ortiva)

set_target_properties(ortiva PROPERTIES EXPORT_NAME Ortiva INSTALL_RPATH $ORIGIN)
set_target_properties(ortiva_host PROPERTIES EXPORT_NAME Host)

# The host's headers have a folder of their own, so that an application can put its own in their place.
install(TARGETS ortiva EXPORT OrtivaTargets INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS ortiva_host EXPORT OrtivaTargets INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ortiva-host)
install(DIRECTORY include/ortiva TYPE INCLUDE)

write_basic_package_version_file(OrtivaConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(EXPORT OrtivaTargets NAMESPACE Ortiva:: DESTINATION ${package_folder})
install(FILES cmake/OrtivaConfig.cmake ${PROJECT_BINARY_DIR}/OrtivaConfigVersion.cmake
        DESTINATION ${package_folder})
