# SPDX-License-Identifier: MIT
# Tests of the play screen: the controller's decisions on the virtual clock, the in-game
# menu, the automation commands and screenshots, all headless with the real art. A program
# of their own, so they build apart from the card-layer tests.
if(TARGET spider_cards AND TARGET spider_platform AND TARGET spider_shell)
  add_executable(spider_play_screen_tests
    ${CMAKE_CURRENT_LIST_DIR}/GameMenuTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameTableMediatorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableScriptTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableShotsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PartialRedrawTest.cpp)
  target_link_libraries(spider_play_screen_tests PRIVATE spider_table spider_shell spider_platform GTest::gtest_main)
  target_compile_definitions(spider_play_screen_tests PRIVATE SPIDER_TEST_ASSET_DIR="${SPIDER_ASSET_DIR}"
    SPIDER_TEST_SHOT_DIR="${CMAKE_BINARY_DIR}/shots/table"
    SPIDER_TEST_REFERENCE_DIR="${CMAKE_CURRENT_LIST_DIR}/reference")
  if(TARGET spider_generated_assets)
    add_dependencies(spider_play_screen_tests spider_generated_assets)
  endif()
  gtest_discover_tests(spider_play_screen_tests)
endif()

# The play screen in the real program (tests/e2e/table_*), label e2e.
if(TARGET spider AND TARGET spider_table)
  add_executable(spider_table_e2e_tests ${PROJECT_SOURCE_DIR}/tests/e2e/table_program_test.cpp)
  target_include_directories(spider_table_e2e_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/tests/e2e)
  target_link_libraries(spider_table_e2e_tests PRIVATE spider_game spider_persistence GTest::gtest_main)
  target_compile_definitions(spider_table_e2e_tests PRIVATE SPIDER_EXE="$<TARGET_FILE:spider>"
    SPIDER_ASSETS="${SPIDER_ASSET_DIR}")
  add_dependencies(spider_table_e2e_tests spider)
  if(TARGET spider_generated_assets)
    add_dependencies(spider_table_e2e_tests spider_generated_assets)
  endif()
  gtest_discover_tests(spider_table_e2e_tests PROPERTIES LABELS e2e)
endif()
