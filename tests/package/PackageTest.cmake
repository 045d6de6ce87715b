# SPDX-License-Identifier: MIT
# Makes the package, unpacks it into WORKDIR/root and checks what it holds and that the
# program there starts to its main menu. Run by ctest: cmake -DCPACK=... -P PackageTest.cmake
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})

execute_process(COMMAND ${CPACK} -G DEB --config ${CONFIG} -B ${WORKDIR}/package
  RESULT_VARIABLE made OUTPUT_VARIABLE cpackOut ERROR_VARIABLE cpackOut)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cpack failed (${made}):\n${cpackOut}")
endif()
file(GLOB debs ${WORKDIR}/package/spider-tarvenko_${VERSION}_*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package, found: ${debs}\n${cpackOut}")
endif()

# What the package says of itself: its name, section and what it needs.
execute_process(COMMAND ${DPKG_DEB} --field ${debs} Package Version Section Depends OUTPUT_VARIABLE fields RESULT_VARIABLE r)
foreach(want "Package: spider-tarvenko" "Version: ${VERSION}" "Section: games" "libsdl2" "libfreetype6" "libsqlite3"
             "fonts-liberation" "fonts-dejavu-core")
  string(FIND "${fields}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package's fields lack \"${want}\":\n${fields}")
  endif()
endforeach()
# FreeType draws the text itself: no font library with a shaping stack behind it.
foreach(unwanted "libsdl2-ttf" "libharfbuzz")
  string(FIND "${fields}" "${unwanted}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the package still needs \"${unwanted}\":\n${fields}")
  endif()
endforeach()

set(root ${WORKDIR}/root)
execute_process(COMMAND ${DPKG_DEB} -x ${debs} ${root} RESULT_VARIABLE r)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed")
endif()
set(files usr/bin/spider usr/share/applications/${APP_ID}.desktop usr/share/metainfo/${APP_ID}.metainfo.xml
  usr/share/man/man6/spider.6.gz usr/share/spider-tarvenko/assets/locale/en/resources.txt
  usr/share/spider-tarvenko/assets/sounds/Win.wav usr/share/spider-tarvenko/assets/splash/1x/splash.png)
foreach(size 16 24 32 48 64 128 256 512)
  list(APPEND files usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(f IN LISTS files)
  if(NOT EXISTS ${root}/${f})
    message(FATAL_ERROR "the package lacks ${f}")
  endif()
endforeach()
file(GLOB pages ${root}/usr/share/spider-tarvenko/assets/textures/1x/*.png)
if(NOT pages)
  message(FATAL_ERROR "the package holds no textures")
endif()
if(EXISTS ${root}/usr/share/spider-tarvenko/assets/icons)
  message(FATAL_ERROR "the icons belong in share/icons, not among the assets")
endif()

# The desktop entry starts the program by name with the icon of the same id.
file(READ ${root}/usr/share/applications/${APP_ID}.desktop entry)
foreach(want "Exec=spider" "Icon=${APP_ID}" "Categories=Game;CardGame;")
  string(FIND "${entry}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks ${want}")
  endif()
endforeach()
find_program(VALIDATE_DESKTOP desktop-file-validate)
if(VALIDATE_DESKTOP)
  execute_process(COMMAND ${VALIDATE_DESKTOP} ${root}/usr/share/applications/${APP_ID}.desktop RESULT_VARIABLE r
    OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate: ${out}")
  endif()
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${root}/usr/share/metainfo/${APP_ID}.metainfo.xml
    RESULT_VARIABLE r OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate: ${out}")
  endif()
endif()

# The installed program: version, then a headless run to the main menu, its assets found
# from its own place (no --assets).
set(program ${root}/usr/bin/spider)
execute_process(COMMAND ${program} --version RESULT_VARIABLE r OUTPUT_VARIABLE out)
if(NOT r EQUAL 0 OR NOT out STREQUAL "spider ${VERSION}\n")
  message(FATAL_ERROR "--version gave ${r}: ${out}")
endif()
file(WRITE ${WORKDIR}/start.script "wait 1.5\nscreen\nquit\n")
execute_process(COMMAND ${program} --headless --script ${WORKDIR}/start.script --data-dir ${WORKDIR}/data --mute
  RESULT_VARIABLE r OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
string(FIND "${out}" "{\"screen\": \"MainMenuView\"" at)
if(NOT r EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "the installed program did not reach its main menu (${r}):\n${out}\n${err}")
endif()
string(FIND "${out}" "stand-in" standIn)
if(NOT standIn EQUAL -1)
  message(FATAL_ERROR "the installed program drew stand-ins for missing art:\n${out}")
endif()
message(STATUS "package ${debs} installs and starts")
