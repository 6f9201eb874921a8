set(ORVEX_WARNINGS -Wall -Wextra)

# orvex_add_layer(NAME DIRS dir...)
# A static library made of every .cpp below the given folders.
function(orvex_add_layer name)
  cmake_parse_arguments(L "" "" "DIRS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A layer that has no classes yet still gives the other layers a target.
    set(stub "${CMAKE_BINARY_DIR}/layer_${name}.cpp")
    file(WRITE "${stub}" "")
    set(sources "${stub}")
  endif()
  add_library(${name} STATIC ${sources})
  target_compile_options(${name} PRIVATE ${ORVEX_WARNINGS})
  target_link_libraries(${name} PUBLIC OrvexExternal)
endfunction()

# The driver shared object: every layer linked in, only the ODBC entry points
# exported (hidden visibility plus a version script), so nothing inside the
# driver can interpose a symbol of the application or of another library.
function(orvex_add_driver name)
  list(JOIN ORVEX_LAYERS "," layer_list)
  set(entry "${CMAKE_BINARY_DIR}/driver_${name}.cpp")
  if(NOT EXISTS "${entry}")
    file(WRITE "${entry}" "")
  endif()
  add_library(${name} SHARED "${entry}")
  set(map "${PROJECT_SOURCE_DIR}/cmake/driver.map")
  # Whole archives: the entry points are referenced by nobody inside the driver.
  target_link_libraries(${name} PRIVATE
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer_list}>" OrvexExternal)
  target_link_options(${name} PRIVATE
    "-Wl,--version-script=${map}" "-Wl,--no-undefined" "-Wl,-Bsymbolic")
  set_target_properties(${name} PROPERTIES
    PREFIX "lib" OUTPUT_NAME "${name}" LINK_DEPENDS "${map}")
endfunction()

# orvex_add_test(NAME DIRS dir... [LINKS target...])
# One GoogleTest program per test folder, registered with CTest.
function(orvex_add_test name)
  cmake_parse_arguments(T "" "" "DIRS;LINKS;LABELS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS T_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE ${ORVEX_WARNINGS})
  target_compile_definitions(${name} PRIVATE
    ORVEX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ORVEX_BINARY_DIR="${CMAKE_BINARY_DIR}"
    ORVEX_DRIVER_PATH="$<TARGET_FILE:${ORVEX_DRIVER}>"
    ORVEX_MESSAGES_DIR="${ORVEX_MESSAGES_DIR}"
    ORVEX_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE OrvexLayers ${T_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT 900 LABELS "${T_LABELS}")
endfunction()
