# Each folder of host/ and src/ is an object library that sees the headers of the layers it USES and no
# others, so an include that runs the wrong way does not compile.

# ortiva_host_layer(<name> [INTERNAL] SOURCES ... [USES <layers>] [LIBRARIES <third party>])
# Adds host_<name> to libortiva_host.so. Its include/ folder is public unless the layer is INTERNAL.
function(ortiva_host_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "INTERNAL" "" "SOURCES;USES;LIBRARIES")
    set(headers ${CMAKE_CURRENT_SOURCE_DIR}/include)

    add_library(host_${name} OBJECT ${arg_SOURCES})
    target_include_directories(host_${name} PUBLIC ${headers} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(host_${name} PUBLIC ${arg_USES} PRIVATE ${arg_LIBRARIES})
    target_link_libraries(ortiva_host PRIVATE host_${name})

    if(NOT arg_INTERNAL)
        target_include_directories(ortiva_host INTERFACE $<BUILD_INTERFACE:${headers}>)
        install(DIRECTORY ${headers}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ortiva-host)
    endif()
endfunction()

# ortiva_layer(<name> SOURCES ... [USES <layers>] [LIBRARIES <third party>])
# Adds ortiva_<name> to libortiva.so, and to ortiva_internal, through which tests reach hidden symbols.
function(ortiva_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES;LIBRARIES")

    add_library(ortiva_${name} OBJECT ${arg_SOURCES})
    set_target_properties(ortiva_${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_include_directories(ortiva_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(ortiva_${name} PUBLIC ${arg_USES} PRIVATE ${arg_LIBRARIES})
    target_link_libraries(ortiva PRIVATE ortiva_${name})
    target_link_libraries(ortiva_internal PUBLIC ortiva_${name})
endfunction()
