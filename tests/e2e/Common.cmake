# Helpers for the end-to-end check scripts.

# Runs the game with the given arguments in WORK; sets <prefix>_RC, _OUT and _ERR.
function(gm_run prefix)
  execute_process(COMMAND ${GRIDMARK} ${ARGN}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 100)
  set(${prefix}_RC "${rc}" PARENT_SCOPE)
  set(${prefix}_OUT "${out}" PARENT_SCOPE)
  set(${prefix}_ERR "${err}" PARENT_SCOPE)
endfunction()

function(gm_expect_eq actual expected what)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(FATAL_ERROR "${what}: expected '${expected}', got '${actual}'")
  endif()
endfunction()

function(gm_expect_contains text needle what)
  string(FIND "${text}" "${needle}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: '${needle}' not found in:\n${text}")
  endif()
endfunction()

# Fails unless `file` is a PNG of width × height pixels.
function(gm_expect_png file width height)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "missing screenshot ${file}")
  endif()
  file(READ ${file} head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 0 16 signature)
  gm_expect_eq("${signature}" "89504e470d0a1a0a" "PNG signature of ${file}")
  string(SUBSTRING "${head}" 32 8 w)
  string(SUBSTRING "${head}" 40 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  gm_expect_eq("${w}x${h}" "${width}x${height}" "size of ${file}")
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
