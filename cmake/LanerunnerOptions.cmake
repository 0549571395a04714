# Compiler flags shared by every target of the project, carried by the interface target lr_options.
add_library(lr_options INTERFACE)
target_compile_options(lr_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local -Wno-missing-field-initializers)
# GCC 12 reports false -Wrestrict and -Wstringop-overflow inside std::string and std::vector
# in optimised builds (known compiler bugs).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(lr_options INTERFACE -Wno-restrict -Wno-stringop-overflow)
endif()
if(LR_WERROR)
    target_compile_options(lr_options INTERFACE -Werror)
endif()
target_include_directories(lr_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(lr_options INTERFACE LR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

if(LR_SANITIZE)
    string(REPLACE ";" "," _san "${LR_SANITIZE}")
    target_compile_options(lr_options INTERFACE -fsanitize=${_san} -fno-omit-frame-pointer)
    target_link_options(lr_options INTERFACE -fsanitize=${_san})
    if(_san MATCHES "undefined")
        target_compile_options(lr_options INTERFACE -fno-sanitize-recover=undefined)
    endif()
endif()
