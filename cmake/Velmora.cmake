# One static library per source folder, named velmora_<folder> (the engine is `engine`).
set(VELMORA_FOLDERS "" CACHE INTERNAL "")

# Coverage for libFuzzer, given only to the libraries and the fuzz binaries: the test binaries stay plain
# (clang 14 cannot emit a coroutine test under the coverage flag), and the fuzz binaries link the fuzzer's main.
function(velmora_fuzz_coverage)
  if(VELMORA_FUZZ)
    foreach(t IN LISTS ARGN)
      target_compile_options(${t} PRIVATE -fsanitize=fuzzer-no-link)
    endforeach()
  endif()
endfunction()

function(velmora_lib_name folder out)
  if(folder STREQUAL "engine")
    set(${out} engine PARENT_SCOPE)
  else()
    set(${out} velmora_${folder} PARENT_SCOPE)
  endif()
endfunction()

function(velmora_folder folder)
  cmake_parse_arguments(VF "" "" "DEPS;LIBS" ${ARGN})
  velmora_lib_name(${folder} lib)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  set(deps "")
  foreach(d IN LISTS VF_DEPS)
    velmora_lib_name(${d} dl)
    if(TARGET ${dl})
      list(APPEND deps ${dl})
    else()
      # A dependency without sources yet: inherit what it would have linked.
      get_property(inherited GLOBAL PROPERTY velmora_deps_${d})
      list(APPEND deps ${inherited})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES deps)
  set_property(GLOBAL PROPERTY velmora_deps_${folder} ${deps} ${VF_LIBS})
  if(NOT srcs)
    return()
  endif()
  add_library(${lib} STATIC ${srcs})
  target_include_directories(${lib} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${lib} PUBLIC ${deps} ${VF_LIBS})
  velmora_fuzz_coverage(${lib})
  set_property(GLOBAL PROPERTY velmora_deps_${folder} ${lib})
  set(VELMORA_FOLDERS ${VELMORA_FOLDERS} ${folder} CACHE INTERNAL "")
endfunction()

# A test folder without a library of its own (tests/fuzz) links what its DEPS folders link.
function(velmora_test_deps folder)
  cmake_parse_arguments(VT "" "" "DEPS" ${ARGN})
  set(deps "")
  foreach(d IN LISTS VT_DEPS)
    get_property(l GLOBAL PROPERTY velmora_deps_${d})
    list(APPEND deps ${l})
  endforeach()
  set_property(GLOBAL PROPERTY velmora_deps_${folder} ${deps})
endfunction()

# A test binary that starts another program needs it built before it runs, not before it compiles: a link
# dependency on the program's file, so that its sources need not wait for the whole client to link.
function(velmora_runtime_dep target program)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS $<TARGET_FILE:${program}>)
endfunction()

# tests/<folder>/*.cpp -> one GoogleTest binary <folder>_tests, registered with CTest. Sources under a
# libfuzzer/ subfolder belong to the fuzz binaries, not to the test binary.
function(velmora_tests_all)
  file(GLOB test_dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/*)
  foreach(dir IN LISTS test_dirs)
    get_filename_component(folder ${dir} NAME)
    if(NOT IS_DIRECTORY ${dir} OR folder STREQUAL "support" OR folder STREQUAL "fixtures")
      continue()
    endif()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(FILTER srcs EXCLUDE REGEX "/libfuzzer/")
    if(NOT srcs)
      continue()
    endif()
    add_executable(${folder}_tests ${srcs})
    if(folder STREQUAL "e2e")
      target_link_libraries(${folder}_tests PRIVATE velmora_client_lib)
      # Whole-client tests also start the client binary itself.
      velmora_runtime_dep(${folder}_tests velmora_client)
      target_compile_definitions(${folder}_tests PRIVATE VELMORA_CLIENT_BIN="$<TARGET_FILE:velmora_client>")
    else()
      get_property(lib GLOBAL PROPERTY velmora_deps_${folder})
      target_link_libraries(${folder}_tests PRIVATE ${lib})
    endif()
    target_link_libraries(${folder}_tests PRIVATE velmora_test_support GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${folder}_tests PRIVATE
      VELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      VELMORA_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
      VELMORA_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
    add_test(NAME ${folder} COMMAND ${folder}_tests --gtest_brief=1)
    # LSan: leaks inside the system's display, font and sound libraries are theirs (tests/lsan.supp).
    set_tests_properties(${folder} PROPERTIES ENVIRONMENT
      "TZ=UTC;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp"
      TIMEOUT 600)
  endforeach()
endfunction()
