# SPDX-License-Identifier: MIT
# Tests of the play screen: the controller's decisions on the virtual clock, the in-game
# menu, the automation commands and screenshots, all headless with the real art. A program
# of their own, so they build apart from the card-layer tests.
if(TARGET spider_cards AND TARGET spider_platform AND TARGET spider_shell)
  add_executable(spider_play_screen_tests
    ${CMAKE_CURRENT_LIST_DIR}/GameMenuTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameTableMediatorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableScriptTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableShotsTest.cpp)
  target_link_libraries(spider_play_screen_tests PRIVATE spider_table spider_shell spider_platform GTest::gtest_main)
  target_compile_definitions(spider_play_screen_tests PRIVATE SPIDER_TEST_ASSET_DIR="${SPIDER_ASSET_DIR}"
    SPIDER_TEST_SHOT_DIR="${CMAKE_BINARY_DIR}/shots/table"
    SPIDER_TEST_REFERENCE_DIR="${CMAKE_CURRENT_LIST_DIR}/reference")
  if(TARGET spider_generated_assets)
    add_dependencies(spider_play_screen_tests spider_generated_assets)
  endif()
  gtest_discover_tests(spider_play_screen_tests)
endif()
