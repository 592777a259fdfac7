# game_module(<target> PATH <folder under src> [DEPS targets...] [LIBS libraries...] [TESTLINK target])
# Builds every .cpp under src/<folder> but main.cpp files into a static library. When tests/<folder> holds tests,
# also defines test_<target> (not built by default) so one part can be built and tested alone.
function(game_module target)
  cmake_parse_arguments(M "" "PATH" "DEPS;LIBS;TESTLINK" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${M_PATH}/*.cpp)
  # A main.cpp belongs to a program of its own, never to the library.
  list(FILTER _srcs EXCLUDE REGEX "/main\\.cpp$")
  if(NOT _srcs)
    set(_stub ${CMAKE_BINARY_DIR}/stubs/${target}_empty.cpp)
    file(WRITE ${_stub} "// ${target} has no sources yet\n")
    set(_srcs ${_stub})
  endif()
  add_library(${target} STATIC ${_srcs})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${M_DEPS} ${M_LIBS})
  file(GLOB_RECURSE _tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${M_PATH}/*.cpp)
  if(_tests)
    add_executable(test_${target} EXCLUDE_FROM_ALL ${_tests} ${CMAKE_SOURCE_DIR}/tests/support/source_dir.cpp)
    target_include_directories(test_${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
    if(NOT M_TESTLINK)
      set(M_TESTLINK ${target})
    endif()
    target_link_libraries(test_${target} PRIVATE ${M_TESTLINK} GTest::gtest GTest::gtest_main GTest::gmock)
  endif()
endfunction()

# game_unity(<target>...): compiles each target's .cpp files as unity sources, a file of up to
# GAME_UNITY_BATCH files of one folder each (a unity source includes its files one after
# another), so that the headers they share are read and their inline code compiled once a batch
# instead of once a file. The batches never cross a folder: the files of one folder may not
# define the same name twice at file scope (also in an anonymous namespace or as static), while
# files of different folders may. Files with source properties of their own (definitions,
# options) are compiled alone, as CMake does for them.
function(game_unity)
  if(NOT GAME_UNITY_BUILD)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    get_target_property(_srcs ${target} SOURCES)
    foreach(_src IN LISTS _srcs)
      if(NOT _src MATCHES "\\.cpp$")
        continue()
      endif()
      # The batch follows from the file's place in its folder, the same in every target.
      get_filename_component(_dir ${_src} DIRECTORY)
      file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_dir})
      string(MAKE_C_IDENTIFIER "${_rel}" _key)
      if(NOT DEFINED _files_${_key})
        file(GLOB _files_${_key} ${_dir}/*.cpp)
        list(SORT _files_${_key})
      endif()
      list(FIND _files_${_key} ${_src} _index)
      math(EXPR _batch "${_index} / ${GAME_UNITY_BATCH}")
      set_source_files_properties(${_src} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${_key}_${_batch}")
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    # GCC takes every file a unity source includes for a header, and warns of a class there
    # whose member's type lies in that file's anonymous namespace, as it would in a header
    # included by many files; in a unity source that class is still the file's own.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endforeach()
endfunction()
