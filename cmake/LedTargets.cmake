# Collects the .cpp files of the given source folders (relative to the project root).
function(led_glob_sources out)
    set(files)
    foreach(dir IN LISTS ARGN)
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp
             ${CMAKE_SOURCE_DIR}/${dir}/*.h)
        list(APPEND files ${found})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# One GoogleTest executable per test folder: every *_test.cpp in it, plus any
# support .cpp files (helpers that are not tests themselves) in the folder's
# support/ subfolder.  `libs` names what the tests link.
function(led_add_gtest_folder name dir)
    cmake_parse_arguments(ARG "" "" "LIBS;LABELS;PROPERTIES" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
    if(NOT tests)
        return()
    endif()
    file(GLOB support CONFIGURE_DEPENDS ${dir}/support/*.cpp ${dir}/support/*.h)
    add_executable(${name} ${tests} ${support})
    target_compile_options(${name} PRIVATE ${LED_WARNINGS})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} led_test_support GTest::gtest)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;LED_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data;LED_PROGRAM_DIR=${LED_PROGRAM_DIR}"
        LABELS "${ARG_LABELS}" ${ARG_PROPERTIES})
endfunction()

# One Qt Test executable per tst_*.cpp file in a folder (widget tests).
function(led_add_qtest_folder prefix dir)
    cmake_parse_arguments(ARG "" "" "LIBS;LABELS" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS ${dir}/tst_*.cpp)
    foreach(src IN LISTS tests)
        get_filename_component(base ${src} NAME_WE)
        set(name ${prefix}_${base})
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
