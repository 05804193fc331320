# zlv_library(NAME DEPS...): a library of every .cpp in the calling folder.
# A folder without sources yet gives an interface library.
function(zlv_library name)
    file(GLOB _src CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    file(GLOB _hdr CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    if(_src)
        add_library(${name} STATIC ${_src} ${_hdr})
        target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/lib" "${PROJECT_SOURCE_DIR}/src"
                                                  "${PROJECT_BINARY_DIR}/generated")
        target_link_libraries(${name} PUBLIC ${ARGN})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/lib" "${PROJECT_SOURCE_DIR}/src"
                                                     "${PROJECT_BINARY_DIR}/generated")
        target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
endfunction()

# zlv_tests(DEPS...): one test program per *Test.cpp in the calling folder, each a CTest test.
# Test programs link the shared helpers of tests/support.
function(zlv_tests)
    file(GLOB _tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp")
    file(RELATIVE_PATH _rel "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REPLACE "/" "_" _prefix "${_rel}")
    foreach(_t ${_tests})
        get_filename_component(_n "${_t}" NAME_WE)
        set(_target "${_prefix}_${_n}")
        add_executable(${_target} "${_t}")
        target_link_libraries(${_target} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
        target_compile_definitions(${_target} PRIVATE
            ZLV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZLV_BINARY_DIR="${PROJECT_BINARY_DIR}")
        add_test(NAME ${_prefix}.${_n} COMMAND ${_target})
        set_tests_properties(${_prefix}.${_n} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1"
            TIMEOUT 600)
    endforeach()
endfunction()
