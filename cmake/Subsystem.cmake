# hxd_subsystem(NAME dir DEPS ...): one static library from every .cpp below a folder
# (excluding the folder's own main.cpp files), so that adding a file needs no build edit.
function(hxd_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  if(NOT srcs)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// empty subsystem\n")
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# hxd_gtest(NAME LABEL sources... DEPS ...): one gtest binary registered with ctest.
function(hxd_gtest name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS" ${ARGN})
  if(NOT GTest_FOUND)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gtest)
  target_compile_definitions(${name} PRIVATE
    HXD_SOURCE_DIR="${CMAKE_SOURCE_DIR}" HXD_BINARY_DIR="${CMAKE_BINARY_DIR}"
    HXD_GAME_DIR="${HXD_GAME_DIR}" HXD_ARTIFACT_DIR="${HXD_ARTIFACT_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "HXD_MESSAGEBOX_ANSWER=ok"
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()

# hxd_gtest_folder(subsystem DEPS ...): tests/<subsystem>/*_test.cpp become test_<subsystem> (label unit),
# *_gl_test.cpp become test_<subsystem>_gl (label gl).
function(hxd_gtest_folder sub)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB unit CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB gl CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_gl_test.cpp)
  list(FILTER unit EXCLUDE REGEX "_gl_test\\.cpp$")
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp)
  if(unit)
    hxd_gtest(test_${sub} LABEL unit SOURCES ${unit} ${support} DEPS ${ARG_DEPS})
  endif()
  if(gl)
    hxd_gtest(test_${sub}_gl LABEL gl SOURCES ${gl} ${support} DEPS ${ARG_DEPS} hxd_gltest)
  endif()
endfunction()
