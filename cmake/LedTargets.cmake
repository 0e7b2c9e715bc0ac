# Collects the .cpp and .h files of the given source folders (relative to the project
# root).  A folder that holds no source is a mistake in the list (a renamed or misspelt
# folder would otherwise drop its code silently), so it stops the configure step.
function(led_glob_sources out)
    set(files)
    foreach(dir IN LISTS ARGN)
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp
             ${CMAKE_SOURCE_DIR}/${dir}/*.h)
        if(NOT found)
            message(FATAL_ERROR "No source file in ${dir}/: remove it from the list or add its sources")
        endif()
        list(APPEND files ${found})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# One GoogleTest executable per top test folder: every *_test.cpp in it and its
# subfolders (which mirror the source folders), plus the helpers that are not tests
# themselves in any support/ folder among them.  `libs` names what the tests link.
function(led_add_gtest_folder name dir)
    cmake_parse_arguments(ARG "" "" "LIBS;LABELS;PROPERTIES" ${ARGN})
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
    if(NOT tests)
        return()
    endif()
    file(GLOB_RECURSE candidates CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    set(support)
    foreach(file IN LISTS candidates)
        if(file MATCHES "/support/")
            list(APPEND support ${file})
        endif()
    endforeach()
    add_executable(${name} ${tests} ${support})
    target_compile_options(${name} PRIVATE ${LED_WARNINGS})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} led_test_support GTest::gtest)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;LED_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data;LED_PROGRAM_DIR=${LED_PROGRAM_DIR}"
        LABELS "${ARG_LABELS}" ${ARG_PROPERTIES})
endfunction()

# The name of the widget test built from `src` below `root`: ui_<folder path>_<file>, so
# that tests/link/dialogs/tst_send_dialog.cpp becomes ui_link_dialogs_tst_send_dialog.
function(led_qtest_name out root src)
    get_filename_component(base ${src} NAME_WE)
    get_filename_component(dir ${src} DIRECTORY)
    file(RELATIVE_PATH relative ${root} ${dir})
    string(REPLACE "/" "_" id "${relative}")
    set(${out} ui_${id}_${base} PARENT_SCOPE)
endfunction()

# One Qt Test executable per tst_*.cpp file below a folder (widget tests), named by
# led_qtest_name.
function(led_add_qtests root)
    cmake_parse_arguments(ARG "" "" "LIBS;LABELS" ${ARGN})
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${root}/tst_*.cpp)
    foreach(src IN LISTS tests)
        led_qtest_name(name ${root} ${src})
        add_executable(${name} ${src})
        target_compile_options(${name} PRIVATE ${LED_WARNINGS})
        target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} led_test_support Qt6::Test)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT
            "QT_QPA_PLATFORM=offscreen;LED_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data;LED_PROGRAM_DIR=${LED_PROGRAM_DIR}"
            LABELS "${ARG_LABELS}")
    endforeach()
endfunction()
