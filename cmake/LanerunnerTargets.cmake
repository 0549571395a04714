# lr_layer(NAME DEPS...): a static library of every .cpp under the calling folder.
function(lr_layer name)
    file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT _srcs)
        return()
    endif()
    add_library(${name} STATIC ${_srcs})
    target_link_libraries(${name} PUBLIC lr_options ${ARGN})
endfunction()

# lr_test(NAME SOURCE_DIR DEPS...): one GoogleTest executable per tested folder.
function(lr_test name dir)
    file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT _srcs)
        return()
    endif()
    add_executable(${name} ${_srcs})
    target_link_libraries(${name} PRIVATE lr_options lr_testsupport ${ARGN} GTest::gtest GTest::gmock)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        PROPERTIES ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
endfunction()

# lr_bench(NAME SOURCES... LIBS ...)
function(lr_bench name)
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE lr_options lr_benchsupport ${B_LIBS} benchmark::benchmark)
endfunction()

# lr_layer_library(FOLDER OUT): the library that holds the sources of FOLDER (a source folder
# such as game/ui, or a test/bench folder that mirrors one).
function(lr_layer_library folder out)
    if(folder MATCHES "^sdk(/|$)")
        set(_lib lr_sdk)
    elseif(folder STREQUAL "legacy/bridge")
        set(_lib lr_legacy_bridge)
    elseif(folder MATCHES "^game(/|$)")
        set(_lib lr_game)
    elseif(folder MATCHES "^legacy(/|$)")
        set(_lib lr_legacy)
    else()
        string(REPLACE "/" "_" _id ${folder})
        set(_lib lr_${_id})
    endif()
    set(${out} ${_lib} PARENT_SCOPE)
endfunction()
