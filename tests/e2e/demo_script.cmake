# The showcase, headless: two taps on the button, a drag of the scroll view, a dump and
# screenshots; the run ends with the script and leaves its files behind.
include(${HERE}/Common.cmake)

file(WRITE ${WORK}/play.txt [=[
# the showcase is 1080 x 1920; the button's centre is at (540, 835)
wait 3
tap 540 835
tap 540 835
dump-ui ui.json
screenshot before-scroll.png
drag 540 1700 540 1100 12
wait 40
dump-ui scrolled.json
]=])
gm_run(run --headless --data-dir data --script play.txt --screenshot last.png)
gm_expect_eq("${run_RC}" "0" "exit code (stderr: ${run_ERR})")
if(run_ERR MATCHES "(error|exception):")
  message(FATAL_ERROR "the run logged errors:\n${run_ERR}")
endif()
if(NOT IS_DIRECTORY ${WORK}/data)
  message(FATAL_ERROR "--data-dir was not created")
endif()
gm_expect_png(${WORK}/before-scroll.png 1080 1920)
gm_expect_png(${WORK}/last.png 1080 1920)

# The dump: the button's label counts both taps; rects are top-left window pixels.
file(READ ${WORK}/ui.json ui)
string(JSON count LENGTH "${ui}")
set(label "")
set(button "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON path GET "${ui}" ${i} path)
  if(path STREQUAL "Canvas/Button/Label")
    string(JSON label GET "${ui}" ${i} text)
  elseif(path STREQUAL "Canvas/Button")
    string(JSON button GET "${ui}" ${i} rect)
    string(JSON components GET "${ui}" ${i} components)
  endif()
endforeach()
gm_expect_eq("${label}" "Clicks: 2" "button label after two taps")
string(JSON bx GET "${button}" 0)
string(JSON by GET "${button}" 1)
string(JSON bw GET "${button}" 2)
gm_expect_eq("${bx} ${by} ${bw}" "260 760 560" "button rect")
gm_expect_contains("${components}" "\"Button\"" "button components")

# The drag moved the scroll content up: its top edge is now above the viewport's.
function(rect_top json path out)
  string(JSON n LENGTH "${json}")
  math(EXPR n "${n} - 1")
  foreach(i RANGE ${n})
    string(JSON p GET "${json}" ${i} path)
    if(p STREQUAL "${path}")
      string(JSON y GET "${json}" ${i} rect 1)
      set(${out} ${y} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${path} not in the dump")
endfunction()
file(READ ${WORK}/scrolled.json scrolled)
rect_top("${ui}" "Canvas/Scroll/Content" before)
rect_top("${scrolled}" "Canvas/Scroll/Content" after)
if(NOT after LESS before)
  message(FATAL_ERROR "the drag did not scroll: content top ${before} -> ${after}")
endif()
