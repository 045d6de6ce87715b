# SPDX-License-Identifier: MIT
# The play screen itself (view, controller, in-game menu, sound, automation), over the
# pieces above and the shell's view and mediator bases.
if(TARGET spider_cards AND TARGET spider_game AND TARGET spider_persistence)
  target_sources(spider_table PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/GameClock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameMenuMediator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameMenuView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameTableMediator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameTableView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableAutomation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableBannerPlacement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableViewSync.cpp)
  # spider_shell is defined after this folder; linking it by name resolves at generation.
  target_link_libraries(spider_table PUBLIC spider_shell spider_persistence spider_native)
endif()
