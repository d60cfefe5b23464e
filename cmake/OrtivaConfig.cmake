# find_package(Ortiva) gives Ortiva::Ortiva, which brings the host libraries (Ortiva::Host) with it.
include(CMakeFindDependencyMacro)
find_dependency(Threads)

include(${CMAKE_CURRENT_LIST_DIR}/OrtivaTargets.cmake)
