# Layering: lib/kpl/core, src/season and src/ranking are Qt-free. In a Qt folder (lib/kpl/ui,
# src/shell, src/pages/*) the Qt-free files, every *Model.h/.cpp plus those a folder names
# (zlv_qt_library MODELS), build as the folder's own target <name>_models, which never includes
# a Qt header and is built also with ZLV_QT=OFF (the sanitizer build); the widget target <name>
# links it. A test <Unit>Test.cpp whose unit is a file of a models target links only that target
# (and the Qt-free test helpers) and is built also with ZLV_QT=OFF; every other test in a Qt
# test folder is a widget test.

# The sanitizers' options of every test: leaks reported; freed memory filled (up to 4 KB of each
# block), so that Qt's own code, which is not instrumented, crashes where it reads a freed object,
# with the stack of the read, instead of going on with stale values.
set(ZLV_ASAN_OPTIONS "detect_leaks=1:max_free_fill_size=4096:free_fill_byte=190")

# The Qt modules every Qt target of the tree links (zlv_qt_library adds them), so that all see
# the same compile definitions and can share one precompiled header.
set(ZLV_QT_MODULES Qt6::Widgets Qt6::Charts Qt6::PrintSupport Qt6::Network Qt6::Xml Qt6::Multimedia)

# zlv_pch(TARGET KIND): the precompiled header cmake/pch/<KIND>Pch.h for TARGET when ZLV_PCH is
# on. KIND is QtWidgets (Qt libraries and programs), Tests (Qt-free tests) or QtTests (widget
# tests). Each is built once, by a target of its own compiled with the flags of its kind, and
# reused by every target of the kind: g++ refuses a header whose flags differ (-Winvalid-pch, an
# error with ZLV_WERROR).
function(zlv_pch target kind)
    if(NOT ZLV_PCH)
        return()
    endif()
    set(_owner zlv_pch_${kind})
    if(NOT TARGET ${_owner})
        set(_src "${PROJECT_BINARY_DIR}/generated/zlv_pch.cpp")
        if(NOT EXISTS "${_src}")
            file(WRITE "${_src}" "// The unit that builds the shared precompiled headers.\n")
        endif()
        add_library(${_owner} OBJECT "${_src}")
        _zlv_include_dirs(${_owner} PRIVATE)
        if(kind STREQUAL "QtWidgets")
            target_link_libraries(${_owner} PRIVATE ${ZLV_QT_MODULES})
        elseif(kind STREQUAL "Tests")
            _zlv_test_flags(${_owner} FALSE)
        elseif(kind STREQUAL "QtTests")
            target_link_libraries(${_owner} PRIVATE ${ZLV_QT_MODULES} Qt6::Test)
            _zlv_test_flags(${_owner} TRUE)
        else()
            message(FATAL_ERROR "zlv_pch: unknown kind ${kind}")
        endif()
        target_precompile_headers(${_owner} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/pch/${kind}Pch.h")
    endif()
    target_precompile_headers(${target} REUSE_FROM ${_owner})
endfunction()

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

# zlv_qt_library(NAME [ROOMS dir...] [MODELS unit...] [MODEL_DEPS dep...] [DEPS dep...]): the two
# targets of a Qt folder. NAME_models holds every *Model.h/.cpp and the named units (file names
# without extension) and links MODEL_DEPS; NAME holds the other files (moc on), links NAME_models
# and DEPS, and exists only with ZLV_QT. ROOMS names sub-folders whose files belong to the same
# two targets.
function(zlv_qt_library name)
    cmake_parse_arguments(PARSE_ARGV 1 _a "" "" "ROOMS;MODELS;MODEL_DEPS;DEPS")
    set(_globs "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    foreach(_room ${_a_ROOMS})
        list(APPEND _globs "${CMAKE_CURRENT_SOURCE_DIR}/${_room}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${_room}/*.h")
    endforeach()
    file(GLOB _all CONFIGURE_DEPENDS ${_globs})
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
        _zlv_target(${name} "${_widgets}" "${name}_models;${_a_DEPS};${ZLV_QT_MODULES}")
        zlv_automoc(${name})
        zlv_pch(${name} QtWidgets)
    else()
        _zlv_target(${name} "" "${name}_models;${_a_DEPS};${ZLV_QT_MODULES}")
    endif()
endfunction()

# zlv_tests(DEPS...): the *Test.cpp files of the calling folder, linked into few programs: one
# of the folder's model tests (see above: they link the models targets and zlv_test_support
# instead of DEPS) and one of its other tests; without ZLV_QT a Qt folder (zlv_tests(QT DEPS...))
# builds only the first. Each file stays a CTest test of its own: the test runs its program
# with a filter on the file's test suites, so tests of one file run in a process of their own as
# before. A file whose suites cannot be read or are already used by another file of the folder
# gets a program of its own.

# _zlv_test_flags(TARGET QT): the compile flags of every test program (QT: a widget test).
function(_zlv_test_flags target qt)
    target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock Threads::Threads)
    target_compile_definitions(${target} PRIVATE
        ZLV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZLV_BINARY_DIR="${PROJECT_BINARY_DIR}")
    # Test code does little work of its own: unoptimised, with line tables only, it compiles in
    # a fraction of the time.
    target_compile_options(${target} PRIVATE "$<$<CONFIG:RelWithDebInfo,Debug>:-O0;-g1>")
    if(ZLV_SANITIZE AND NOT ZLV_SANITIZE_TESTS)
        # The code under test and the test helpers stay instrumented; the sanitizers' runtime
        # still watches every allocation of the program.
        target_compile_options(${target} PRIVATE -fno-sanitize=all)
    endif()
    if(qt)
        # Qt's test-case folders differ from folder to folder, which would make each program's
        # precompiled header its own; no test reads them.
        target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
    endif()
endfunction()

function(_zlv_test_program target files links qt_moc)
    add_executable(${target} ${files})
    target_link_libraries(${target} PRIVATE ${links} GTest::gtest_main)
    _zlv_test_flags(${target} ${qt_moc})
    if(qt_moc)
        zlv_automoc(${target})
        zlv_pch(${target} QtTests)
    else()
        zlv_pch(${target} Tests)
    endif()
endfunction()

# _zlv_test_suites(FILE OUT): the test suites FILE defines, as a GoogleTest filter.
function(_zlv_test_suites file out)
    file(READ "${file}" _text)
    string(REGEX MATCHALL "(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\([ \t\r\n]*[A-Za-z_][A-Za-z0-9_]*[ \t\r\n]*,"
           _hits "${_text}")
    set(_suites "")
    foreach(_h ${_hits})
        string(REGEX REPLACE "^[A-Z_]+\\([ \t\r\n]*([A-Za-z0-9_]+).*" "\\1" _s "${_h}")
        list(APPEND _suites "${_s}")
    endforeach()
    list(REMOVE_DUPLICATES _suites)
    set(${out} "${_suites}" PARENT_SCOPE)
endfunction()

function(zlv_tests)
    set(_qt FALSE)
    set(_deps ${ARGN})
    if(_deps AND "${ARGV0}" STREQUAL "QT")
        set(_qt TRUE)
        list(REMOVE_AT _deps 0)
    endif()
    # The folder's tests and those of its sub-folders (which mirror the rooms of a source folder)
    # share the folder's programs; a test is named after the folder that holds its file.
    # A sub-folder with a CMakeLists.txt of its own builds its tests itself.
    file(GLOB_RECURSE _found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp")
    list(SORT _found)
    set(_tests "")
    foreach(_t ${_found})
        get_filename_component(_d "${_t}" DIRECTORY)
        set(_own TRUE)
        while(NOT _d STREQUAL CMAKE_CURRENT_SOURCE_DIR)
            if(EXISTS "${_d}/CMakeLists.txt")
                set(_own FALSE)
                break()
            endif()
            get_filename_component(_d "${_d}" DIRECTORY)
        endwhile()
        if(_own)
            list(APPEND _tests "${_t}")
        endif()
    endforeach()
    file(RELATIVE_PATH _rel "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REPLACE "/" "_" _prefix "${_rel}")
    # Group 0: model tests (or every test of a Qt-free folder); group 1: widget tests.
    set(_files0 "")
    set(_files1 "")
    set(_links0 "")
    set(_used_suites "")
    set(_entries "")
    foreach(_t ${_tests})
        get_filename_component(_n "${_t}" NAME_WE)
        string(REGEX REPLACE "Test$" "" _unit "${_n}")
        get_property(_model_targets GLOBAL PROPERTY ZLV_MODEL_UNIT_${_unit})
        if(_qt AND _model_targets)
            set(_group 0)
            set(_links zlv_test_support ${_model_targets})
        elseif(_qt AND NOT ZLV_QT)
            continue()
        elseif(_qt)
            set(_group 1)
            set(_links ${_deps})
        else()
            set(_group 0)
            set(_links ${_deps})
        endif()
        get_filename_component(_dir "${_t}" DIRECTORY)
        file(RELATIVE_PATH _trel "${PROJECT_SOURCE_DIR}/tests" "${_dir}")
        string(REPLACE "/" "_" _tprefix "${_trel}")
        _zlv_test_suites("${_t}" _suites)
        set(_shared FALSE)
        foreach(_s ${_suites})
            if("${_group}:${_s}" IN_LIST _used_suites)
                set(_shared TRUE)
            endif()
        endforeach()
        if(NOT _suites OR _shared)
            # A program of its own, the whole program one test.
            set(_target "${_prefix}_${_n}")
            set(_moc FALSE)
            if(_group EQUAL 1)
                set(_moc TRUE)
            endif()
            _zlv_test_program(${_target} "${_t}" "${_links}" ${_moc})
            list(APPEND _entries "${_tprefix}|${_n}|${_target}|*|${_group}")
            continue()
        endif()
        foreach(_s ${_suites})
            list(APPEND _used_suites "${_group}:${_s}")
        endforeach()
        list(APPEND _files${_group} "${_t}")
        list(APPEND _links${_group} ${_links})
        set(_filter "")
        foreach(_s ${_suites})
            string(APPEND _filter "${_s}.*:${_s}/*:*/${_s}.*:*/${_s}/*:")
        endforeach()
        if(_group EQUAL 0)
            set(_target "${_prefix}_tests")
        else()
            set(_target "${_prefix}_widget_tests")
        endif()
        list(APPEND _entries "${_tprefix}|${_n}|${_target}|${_filter}|${_group}")
    endforeach()
    if(_files0)
        list(REMOVE_DUPLICATES _links0)
        _zlv_test_program(${_prefix}_tests "${_files0}" "${_links0}" FALSE)
    endif()
    if(_files1)
        _zlv_test_program(${_prefix}_widget_tests "${_files1}" "${_deps}" TRUE)
    endif()
    foreach(_e ${_entries})
        string(REPLACE "|" ";" _parts "${_e}")
        list(GET _parts 0 _tprefix)
        list(GET _parts 1 _n)
        list(GET _parts 2 _target)
        list(GET _parts 3 _filter)
        list(GET _parts 4 _group)
        # Widget tests carry the label "widget" (ctest -L widget).
        set(_labels "")
        if(_group EQUAL 1)
            set(_labels widget)
        endif()
        set(_env "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=${ZLV_ASAN_OPTIONS};UBSAN_OPTIONS=print_stacktrace=1")
        # A test of ZLV_SPLIT_TESTS runs as ZLV_SPLIT_PARTS tests, <name>.part1 and on, each with
        # its share of the cases (GoogleTest's shards), so that processors share it.
        set(_names ${_tprefix}.${_n})
        if("${_tprefix}.${_n}" IN_LIST ZLV_SPLIT_TESTS)
            set(_names "")
            foreach(_part RANGE 1 ${ZLV_SPLIT_PARTS})
                list(APPEND _names ${_tprefix}.${_n}.part${_part})
            endforeach()
        endif()
        list(LENGTH _names _shards)
        set(_shard 0)
        foreach(_name ${_names})
            add_test(NAME ${_name} COMMAND ${_target} --gtest_filter=${_filter})
            set(_test_env ${_env})
            if(_shards GREATER 1)
                list(APPEND _test_env GTEST_TOTAL_SHARDS=${_shards} GTEST_SHARD_INDEX=${_shard})
            endif()
            set_tests_properties(${_name} PROPERTIES ENVIRONMENT "${_test_env}" TIMEOUT 600
                                                     LABELS "${_labels}")
            if("${_tprefix}.${_n}" IN_LIST ZLV_LONG_TESTS)
                set_tests_properties(${_name} PROPERTIES COST 1000)
            endif()
            math(EXPR _shard "${_shard} + 1")
        endforeach()
    endforeach()
    # The folder's programs, for callers that add to them.
    set(ZLV_TEST_PROGRAMS "${_prefix}_tests;${_prefix}_widget_tests" PARENT_SCOPE)
endfunction()
