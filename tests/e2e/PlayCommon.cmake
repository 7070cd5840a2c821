# Helpers of the play-screen end-to-end checks: the puzzle's solution from its source file,
# the board and its cells from a UI dump, scripted taps on cells, and the saved marks.
include(${HERE}/Common.cmake)

# Width, height and solution (row-major "0"/"1") of a built-in puzzle.
function(play_solution name out_w out_h out_result)
  file(READ ${HERE}/../../assets/Levels/levels/${name}.plist text)
  string(REGEX MATCH "<key>crossWidth</key>[ \t\r\n]*<integer>([0-9]+)" _ "${text}")
  set(w ${CMAKE_MATCH_1})
  string(REGEX MATCH "<key>crossHeight</key>[ \t\r\n]*<integer>([0-9]+)" _ "${text}")
  set(h ${CMAKE_MATCH_1})
  string(REGEX MATCHALL "<string>[01]+</string>" rows "${text}")
  set(result "")
  foreach(row ${rows})
    string(REGEX REPLACE "</?string>" "" row "${row}")
    string(APPEND result "${row}")
  endforeach()
  set(${out_w} ${w} PARENT_SCOPE)
  set(${out_h} ${h} PARENT_SCOPE)
  set(${out_result} ${result} PARENT_SCOPE)
endfunction()

# The rect [x, y, w, h] (window pixels, top-left origin) of the first entry whose path ends
# with `suffix`; empty when there is none.
function(play_rect json suffix out)
  set(${out} "" PARENT_SCOPE)
  string(JSON n LENGTH "${json}")
  math(EXPR n "${n} - 1")
  string(LENGTH "${suffix}" sl)
  foreach(i RANGE ${n})
    string(JSON p GET "${json}" ${i} path)
    string(LENGTH "${p}" pl)
    if(pl LESS sl)
      continue()
    endif()
    math(EXPR from "${pl} - ${sl}")
    string(SUBSTRING "${p}" ${from} -1 tail)
    if(tail STREQUAL "${suffix}")
      string(JSON x GET "${json}" ${i} rect 0)
      string(JSON y GET "${json}" ${i} rect 1)
      string(JSON rw GET "${json}" ${i} rect 2)
      string(JSON rh GET "${json}" ${i} rect 3)
      set(${out} "${x};${y};${rw};${rh}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# The cells in the board's cells container in row-major order as one letter each: F filled,
# X crossed, . empty. Once a puzzle is solved the container holds the finished picture only.
function(play_cells json out)
  set(cells "")
  string(JSON n LENGTH "${json}")
  math(EXPR n "${n} - 1")
  foreach(i RANGE ${n})
    string(JSON p GET "${json}" ${i} path)
    if(p MATCHES "/Cells/Cell(Fill|X|Empty)$")
      if(CMAKE_MATCH_1 STREQUAL "Fill")
        string(APPEND cells "F")
      elseif(CMAKE_MATCH_1 STREQUAL "X")
        string(APPEND cells "X")
      else()
        string(APPEND cells ".")
      endif()
    endif()
  endforeach()
  set(${out} "${cells}" PARENT_SCOPE)
endfunction()

# Integer window point of the centre of cell (i, j) on a board rect with `w` columns.
function(play_cell_point board w i j out_x out_y)
  list(GET board 0 bx)
  list(GET board 1 by)
  list(GET board 2 bw)
  foreach(v bx by bw)
    string(REGEX REPLACE "\\..*" "" ${v} "${${v}}")
  endforeach()
  # Cell size from the board's width; CMake's math is integer, so work in hundredths.
  math(EXPR cell100 "${bw} * 100 / ${w}")
  math(EXPR x "${bx} + (${j} * ${cell100} + ${cell100} / 2) / 100")
  math(EXPR y "${by} + (${i} * ${cell100} + ${cell100} / 2) / 100")
  set(${out_x} ${x} PARENT_SCOPE)
  set(${out_y} ${y} PARENT_SCOPE)
endfunction()

# Integer centre of a rect.
function(play_rect_centre rect out_x out_y)
  list(GET rect 0 x)
  list(GET rect 1 y)
  list(GET rect 2 rw)
  list(GET rect 3 rh)
  foreach(v x y rw rh)
    string(REGEX REPLACE "\\..*" "" ${v} "${${v}}")
  endforeach()
  math(EXPR cx "${x} + ${rw} / 2")
  math(EXPR cy "${y} + ${rh} / 2")
  set(${out_x} ${cx} PARENT_SCOPE)
  set(${out_y} ${cy} PARENT_SCOPE)
endfunction()

# The saved progress of a puzzle in the data folder's save file, read with gridmark-save.
function(play_saved_progress name out)
  execute_process(COMMAND ${GMSAVE} decode ${WORK}/data/LevelsData.gd
    RESULT_VARIABLE rc OUTPUT_VARIABLE json ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gridmark-save decode failed: ${err}")
  endif()
  string(REGEX MATCH "\"name\": \"${name}\", \"isOpen\": [a-z]+, \"progress\": \"([012]*)\"" _ "${json}")
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# Frames from the start until the loader has uncovered the play screen.
set(PLAY_OPEN_FRAMES 50)

# Runs the game headless on a puzzle with a script, which starts once the play screen is open;
# fails on a bad exit or logged errors.
function(play_run level script)
  file(WRITE ${WORK}/script.txt "wait ${PLAY_OPEN_FRAMES}\n${script}")
  gm_run(run --headless --data-dir data --level ${level} --script script.txt ${ARGN})
  if(NOT "${run_RC}" STREQUAL "0")
    message(FATAL_ERROR "exit code ${run_RC} (stderr: ${run_ERR})")
  endif()
  if(run_ERR MATCHES "(error|exception):")
    message(FATAL_ERROR "the run logged errors:\n${run_ERR}")
  endif()
  set(run_ERR "${run_ERR}" PARENT_SCOPE)
endfunction()

# The finished picture's cells: one F per filled cell of the solution.
function(play_picture_cells result out)
  string(REPLACE "0" "" cells "${result}")
  string(REPLACE "1" "F" cells "${cells}")
  set(${out} "${cells}" PARENT_SCOPE)
endfunction()

# Expected cells for a solution where every filled cell is filled and the rest empty.
function(play_filled_cells result out)
  string(REPLACE "1" "F" cells "${result}")
  string(REPLACE "0" "." cells "${cells}")
  set(${out} "${cells}" PARENT_SCOPE)
endfunction()

# Fails unless the point (x, y) lies within 2 pixels of (ex, ey) on both axes (rects in the dump
# are rounded to hundredths, cell points to whole pixels).
function(play_expect_near x y ex ey what)
  math(EXPR dx "${x} - ${ex}")
  math(EXPR dy "${y} - ${ey}")
  if(dx GREATER 2 OR dx LESS -2 OR dy GREATER 2 OR dy LESS -2)
    message(FATAL_ERROR "${what}: expected about (${ex}, ${ey}), got (${x}, ${y})")
  endif()
endfunction()
