# The core library must never depend on Qt. The check runs on every build, so an include of a Qt
# header anywhere under src/toolkit, src/data, src/generator, src/check or src/preview fails the build with its file and line.
set(SORTIEMILL_CORE_DIRS toolkit data generator check preview)
add_custom_target(check_core_without_qt
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/src -P ${CMAKE_SOURCE_DIR}/cmake/check_core_without_qt.cmake
  COMMENT "Checking that the core includes no Qt header"
  VERBATIM)
