# Packs the built tree as cpack -G DEB does and runs lintian on the package: no error and no
# warning may be left. Arguments: BUILD_DIR, OUT (a folder made anew).
find_program(lintian lintian)
if(NOT lintian)
  message(STATUS "lintian is not installed: the package is not checked")
  return()
endif()
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} --config ${BUILD_DIR}/CPackConfig.cmake -G DEB -B ${OUT}
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
file(GLOB package ${OUT}/*.deb)
if(NOT result EQUAL 0 OR NOT package)
  message(FATAL_ERROR "cpack -G DEB failed (${result}):\n${output}")
endif()
execute_process(COMMAND ${lintian} --fail-on error,warning ${package}
                OUTPUT_VARIABLE hints ERROR_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR hints MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "lintian ${package} (${result}):\n${hints}")
endif()
message(STATUS "lintian: ${package} has no error and no warning")
