# Drags on a 5 x 5 puzzle: a drag that starts on a filled cell crosses every cell it passes,
# and a drag released outside the board has saved its marks before the game ends.
include(${HERE}/PlayCommon.cmake)
set(level animals_kitten)
play_solution(${level} w h result)

play_run(${level} "wait 20\ndump-ui open.json\n")
file(READ ${WORK}/open.json ui)
play_rect("${ui}" "/PanelMain/Board" board)
play_cell_point("${board}" ${w} 0 0 x0 y0)
play_cell_point("${board}" ${w} 0 4 x4 y4)
play_cell_point("${board}" ${w} 1 2 x12 y12)

# Fill (1,2) and (0,0) first, then drag from (0,0) along row 0: (0,0) turns to a cross and
# every cell passed takes the cross, filled or not. (1,2) stays filled.
play_run(${level} "wait 2\ntap ${x12} ${y12}\ntap ${x0} ${y0}\ndrag ${x0} ${y0} ${x4} ${y4} 8\nwait 2\ndump-ui dragged.json\n")
file(READ ${WORK}/dragged.json ui)
play_cells("${ui}" cells)
string(SUBSTRING "${cells}" 0 8 start)
gm_expect_eq("${start}" "XXXXX..F" "row 0 after the drag")

# A drag from (2,0) that ends far below and left of the board paints down column 0, and its
# release saves: the script then ends the process at once, saving nothing on the way out. Without the old
# file the game starts afresh, so row 0 reads undecided again.
file(REMOVE ${WORK}/data/LevelsData.gd)
play_cell_point("${board}" ${w} 2 0 x20 y20)
file(WRITE ${WORK}/script.txt "wait ${PLAY_OPEN_FRAMES}\ndrag ${x20} ${y20} 5 1900 10\nexit-now 7\n")
execute_process(COMMAND ${GRIDMARK} --headless --data-dir data --level ${level} --script script.txt
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
gm_expect_eq("${rc}" "7" "exit code of the run ended by exit-now")
play_saved_progress(${level} saved)
string(SUBSTRING "${saved}" 0 1 c00)
string(SUBSTRING "${saved}" 10 1 c20)
string(SUBSTRING "${saved}" 15 1 c30)
string(SUBSTRING "${saved}" 20 1 c40)
gm_expect_eq("${c00}${c20}${c30}${c40}" "0111" "saved column 0 after the release outside")
