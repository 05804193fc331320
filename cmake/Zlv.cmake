# Layering: lib/kpl/core, src/season and src/ranking are Qt-free. In a Qt folder (lib/kpl/ui,
# src/shell, src/pages/*) the Qt-free files, every *Model.h/.cpp plus those a folder names
# (zlv_qt_library MODELS), build as the folder's own target <name>_models, which never includes
# a Qt header and is built also with ZLV_QT=OFF (the sanitizer build); the widget target <name>
# links it. A test <Unit>Test.cpp whose unit is a file of a models target links only that target
# (and the Qt-free test helpers) and is built also with ZLV_QT=OFF; every other test in a Qt
# test folder is a widget test.

function(_zlv_include_dirs name scope)
    target_include_directories(${name} ${scope} "${PROJECT_SOURCE_DIR}/lib" "${PROJECT_SOURCE_DIR}/src"
                                                "${PROJECT_BINARY_DIR}/generated")
endfunction()

# zlv_automoc(TARGET...): moc on for targets with Q_OBJECT classes; every Qt target of the tree
# gets it here, the one place that sets it.
function(zlv_automoc)
    set_target_properties(${ARGN} PROPERTIES AUTOMOC ON)
endfunction()

# _zlv_target(NAME SOURCES DEPS): a static library of the sources, or an interface library
# when there are none.
function(_zlv_target name sources deps)
    if(sources)
        add_library(${name} STATIC ${sources})
        _zlv_include_dirs(${name} PUBLIC)
        target_link_libraries(${name} PUBLIC ${deps})
    else()
        add_library(${name} INTERFACE)
        _zlv_include_dirs(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${deps})
    endif()
endfunction()

# zlv_library(NAME DEPS...): a Qt-free library of every .cpp in the calling folder.
# A folder without sources yet gives an interface library.
function(zlv_library name)
    file(GLOB _src CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    file(GLOB _hdr CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    if(_src)
        _zlv_target(${name} "${_src};${_hdr}" "${ARGN}")
    else()
        _zlv_target(${name} "" "${ARGN}")
    endif()
endfunction()

# zlv_qt_library(NAME [MODELS unit...] [MODEL_DEPS dep...] [DEPS dep...]): the two targets of a
# Qt folder. NAME_models holds every *Model.h/.cpp and the named units (file names without
# extension) and links MODEL_DEPS; NAME holds the other files (moc on), links NAME_models and
# DEPS, and exists only with ZLV_QT.
function(zlv_qt_library name)
    cmake_parse_arguments(PARSE_ARGV 1 _a "" "" "MODELS;MODEL_DEPS;DEPS")
    file(GLOB _all CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    set(_models "")
    set(_widgets "")
    set(_units "")
    foreach(_f ${_all})
        get_filename_component(_unit "${_f}" NAME_WE)
        if(_unit MATCHES "Model$" OR _unit IN_LIST _a_MODELS)
            list(APPEND _models "${_f}")
            list(APPEND _units "${_unit}")
        else()
            list(APPEND _widgets "${_f}")
        endif()
    endforeach()
    set(_model_src ${_models})
    list(FILTER _model_src INCLUDE REGEX "\\.cpp$")
    if(_model_src)
        _zlv_target(${name}_models "${_models}" "${_a_MODEL_DEPS}")
    else()
        _zlv_target(${name}_models "" "${_a_MODEL_DEPS}")
    endif()
    list(REMOVE_DUPLICATES _units)
    foreach(_unit ${_units})
        set_property(GLOBAL APPEND PROPERTY ZLV_MODEL_UNIT_${_unit} ${name}_models)
    endforeach()
    if(NOT ZLV_QT)
        return()
    endif()
    set(_widget_src ${_widgets})
    list(FILTER _widget_src INCLUDE REGEX "\\.cpp$")
    if(_widget_src)
        _zlv_target(${name} "${_widgets}" "${name}_models;${_a_DEPS}")
        zlv_automoc(${name})
    else()
        _zlv_target(${name} "" "${name}_models;${_a_DEPS}")
    endif()
endfunction()

# zlv_tests(DEPS...): one test program per *Test.cpp in the calling folder, each a CTest test.
# Test programs link the shared helpers of tests/support. A test of a model unit (see above)
# links that unit's models target and zlv_test_support instead of DEPS; the others are built
# only with ZLV_QT when DEPS name a Qt target (a Qt test folder calls zlv_tests(QT DEPS...)).
function(zlv_tests)
    set(_qt FALSE)
    set(_deps ${ARGN})
    if(_deps AND "${ARGV0}" STREQUAL "QT")
        set(_qt TRUE)
        list(REMOVE_AT _deps 0)
    endif()
    file(GLOB _tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp")
    file(RELATIVE_PATH _rel "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REPLACE "/" "_" _prefix "${_rel}")
    foreach(_t ${_tests})
        get_filename_component(_n "${_t}" NAME_WE)
        string(REGEX REPLACE "Test$" "" _unit "${_n}")
        get_property(_model_targets GLOBAL PROPERTY ZLV_MODEL_UNIT_${_unit})
        if(_qt AND _model_targets)
            set(_links zlv_test_support ${_model_targets})
        elseif(_qt AND NOT ZLV_QT)
            continue()
        else()
            set(_links ${_deps})
        endif()
        set(_target "${_prefix}_${_n}")
        add_executable(${_target} "${_t}")
        target_link_libraries(${_target} PRIVATE ${_links} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
        target_compile_definitions(${_target} PRIVATE
            ZLV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZLV_BINARY_DIR="${PROJECT_BINARY_DIR}")
        if(_qt AND NOT _model_targets)
            zlv_automoc(${_target})
        endif()
        add_test(NAME ${_prefix}.${_n} COMMAND ${_target})
        set_tests_properties(${_prefix}.${_n} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1"
            TIMEOUT 600)
    endforeach()
endfunction()
