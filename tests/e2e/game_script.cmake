# The game itself, headless: started on a puzzle, a tap on the board changes a cell, and the
# save file written when the touch ends holds the change.
include(${HERE}/Common.cmake)

file(WRITE ${WORK}/start.txt [=[
wait 120
dump-ui start.json
screenshot start.png
]=])
gm_run(start --headless --data-dir data --level animals_fish --script start.txt)
gm_expect_eq("${start_RC}" "0" "exit code of the first run (stderr: ${start_ERR})")
if(start_ERR MATCHES "(error|exception):")
  message(FATAL_ERROR "the first run logged errors:\n${start_ERR}")
endif()
gm_expect_png(${WORK}/start.png 1080 1920)
if(NOT EXISTS ${WORK}/data/LevelsData.gd)
  message(FATAL_ERROR "no save file after the first start")
endif()
file(READ ${WORK}/data/LevelsData.gd saved_before HEX)

# The first board cell in the dump, and where a finger would touch it.
file(READ ${WORK}/start.json ui)
string(JSON count LENGTH "${ui}")
math(EXPR last "${count} - 1")
set(cell "")
foreach(i RANGE ${last})
  string(JSON components GET "${ui}" ${i} components)
  if(components MATCHES "\"CellCenter\"")
    string(JSON cell GET "${ui}" ${i} rect)
    break()
  endif()
endforeach()
if(cell STREQUAL "")
  message(FATAL_ERROR "no board cell in the dump of the start screen")
endif()
string(JSON x GET "${cell}" 0)
string(JSON y GET "${cell}" 1)
string(JSON w GET "${cell}" 2)
string(JSON h GET "${cell}" 3)
math(EXPR cx "${x} + ${w} / 2")
math(EXPR cy "${y} + ${h} / 2")

file(WRITE ${WORK}/tap.txt "wait 120\ntap ${cx} ${cy}\nwait 10\nscreenshot tapped.png\n")
gm_run(tap --headless --data-dir data --level animals_fish --script tap.txt)
gm_expect_eq("${tap_RC}" "0" "exit code of the second run (stderr: ${tap_ERR})")
gm_expect_png(${WORK}/tapped.png 1080 1920)
file(READ ${WORK}/data/LevelsData.gd saved_after HEX)
if(saved_after STREQUAL saved_before)
  message(FATAL_ERROR "the tap on the cell at ${cx},${cy} did not reach the save file")
endif()
