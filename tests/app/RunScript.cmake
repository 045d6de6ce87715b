# SPDX-License-Identifier: MIT
# Runs the program headless on a script and checks that it exits 0 and that its output
# holds the lines of EXPECTED in that order. -DPROGRAM -DSCRIPT -DEXPECTED -DWORKDIR, and
# -DWINDOW=<xvfb-run> to run it in a window on a virtual display instead.
file(MAKE_DIRECTORY ${WORKDIR})
file(REMOVE_RECURSE ${WORKDIR}/data)
if(WINDOW)
  set(launch ${WINDOW} -a -s "-screen 0 1280x800x24" ${PROGRAM} --mute --size 1280x800)
else()
  set(launch ${PROGRAM} --headless)
endif()
execute_process(
  COMMAND ${launch} --script ${SCRIPT} --data-dir ${WORKDIR}/data --lang en
  WORKING_DIRECTORY ${WORKDIR}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\n--- stdout\n${out}\n--- stderr\n${err}")
endif()
file(STRINGS ${EXPECTED} lines)
set(rest "${out}")
foreach(line IN LISTS lines)
  string(FIND "${rest}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing, or out of order: ${line}\n--- stdout\n${out}")
  endif()
  string(LENGTH "${line}" n)
  math(EXPR at "${at} + ${n}")
  string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()
