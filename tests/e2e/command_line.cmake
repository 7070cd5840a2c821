# The command line: help and version, bad flags and bad script lines exit 2 with a reason,
# --frames ends a plain run, --window sizes the picture.
include(${HERE}/Common.cmake)

gm_run(help --help)
gm_expect_eq("${help_RC}" "0" "--help exit code")
gm_expect_contains("${help_OUT}" "--script FILE" "--help text")

gm_run(version --version)
gm_expect_eq("${version_RC}" "0" "--version exit code")
gm_expect_contains("${version_OUT}" "gridmark " "--version text")

gm_run(flag --headless --colour blue)
gm_expect_eq("${flag_RC}" "2" "unknown flag exit code")
gm_expect_contains("${flag_ERR}" "unknown option '--colour'" "unknown flag message")

gm_run(value --headless --frames many)
gm_expect_eq("${value_RC}" "2" "bad value exit code")
gm_expect_contains("${value_ERR}" "--frames" "bad value message")

gm_run(assets --headless --assets no-such-folder)
gm_expect_eq("${assets_RC}" "2" "missing --assets folder exit code")
gm_expect_contains("${assets_ERR}" "--assets no-such-folder" "missing --assets folder message")

gm_run(shot --headless --frames 1 --data-dir data --screenshot no-such-folder/x.png)
gm_expect_eq("${shot_RC}" "2" "screenshot into a missing folder exit code")

file(WRITE ${WORK}/bad.txt "wait 1\ntap 10\n")
gm_run(bad --headless --data-dir data --script bad.txt)
gm_expect_eq("${bad_RC}" "2" "bad script exit code")
gm_expect_contains("${bad_ERR}" "line 2:" "bad script message")

file(WRITE ${WORK}/outside.txt "tap 700 100\n")
gm_run(outside --headless --window 640x360 --data-dir data --script outside.txt)
gm_expect_eq("${outside_RC}" "2" "point outside the window exit code")

gm_run(frames --headless --window 360x640 --frames 30 --data-dir data --screenshot small.png)
gm_expect_eq("${frames_RC}" "0" "--frames exit code (stderr: ${frames_ERR})")
gm_expect_png(${WORK}/small.png 360 640)

# Quiet by default: ordinary entries go to the log file only; --verbose shows them on stderr.
file(REMOVE ${WORK}/quiet/gridmark.log)
gm_run(quiet --headless --frames 5 --data-dir quiet)
gm_expect_eq("${quiet_RC}" "0" "quiet run exit code (stderr: ${quiet_ERR})")
gm_expect_eq("${quiet_ERR}" "" "stderr of a run without warnings")
file(READ ${WORK}/quiet/gridmark.log quiet_log)
string(REGEX MATCHALL "\n[0-9T:Z-]+ message " quiet_entries "\n${quiet_log}")
list(LENGTH quiet_entries quiet_count)
if(quiet_count LESS 5)
  message(FATAL_ERROR "the log file holds ${quiet_count} entries:\n${quiet_log}")
endif()
gm_run(loud --headless --frames 5 --data-dir quiet --verbose)
gm_expect_eq("${loud_RC}" "0" "--verbose exit code")
string(REGEX MATCHALL "\n" loud_lines "${loud_ERR}")
list(LENGTH loud_lines loud_count)
if(loud_count LESS quiet_count)
  message(FATAL_ERROR "--verbose showed ${loud_count} lines for ${quiet_count} entries:\n${loud_ERR}")
endif()

# No content at all: the game says so and exits 1, and the progress file stays byte for byte.
gm_run(first --headless --frames 2 --data-dir kept)
gm_expect_eq("${first_RC}" "0" "first start exit code (stderr: ${first_ERR})")
file(SHA256 ${WORK}/kept/LevelsData.gd saved_before)
file(MAKE_DIRECTORY ${WORK}/no-content)
gm_run(empty --headless --frames 30 --data-dir kept --assets no-content)
gm_expect_eq("${empty_RC}" "1" "start without content exit code")
gm_expect_contains("${empty_ERR}" "no puzzle found in" "start without content message")
file(SHA256 ${WORK}/kept/LevelsData.gd saved_after)
gm_expect_eq("${saved_after}" "${saved_before}" "progress file after a start without content")

# ---- outputs, the data-folder lock and the script's abrupt exit ----
# A FIFO made for the test stands for a device node: outputs are written to regular files only.
execute_process(COMMAND mkfifo ${WORK}/pipe RESULT_VARIABLE fifo_rc)
gm_expect_eq("${fifo_rc}" "0" "mkfifo")
gm_run(shot_pipe --headless --frames 1 --data-dir data --screenshot pipe)
gm_expect_eq("${shot_pipe_RC}" "1" "--screenshot at a pipe exit code")
gm_expect_contains("${shot_pipe_ERR}" "not a regular file" "--screenshot at a pipe message")
file(WRITE ${WORK}/outputs.txt "wait 1\ndump-ui pipe\nscreenshot through-link.png\n")
file(WRITE ${WORK}/real.png "old")
file(CREATE_LINK real.png ${WORK}/through-link.png SYMBOLIC)
gm_run(dump_pipe --headless --window 360x640 --data-dir data --script outputs.txt)
gm_expect_eq("${dump_pipe_RC}" "1" "dump-ui at a pipe exit code")
gm_expect_contains("${dump_pipe_ERR}" "not a regular file" "dump-ui at a pipe message")
if(NOT IS_SYMLINK ${WORK}/through-link.png)
  message(FATAL_ERROR "a screenshot replaced the symlink it was written through")
endif()
gm_expect_png(${WORK}/real.png 360 640)
execute_process(COMMAND test -p ${WORK}/pipe RESULT_VARIABLE still_pipe)
gm_expect_eq("${still_pipe}" "0" "the pipe is still a pipe")

file(MAKE_DIRECTORY ${WORK}/a-folder)
gm_run(script_folder --headless --data-dir data --script a-folder)
gm_expect_eq("${script_folder_RC}" "2" "--script naming a folder exit code")
gm_expect_contains("${script_folder_ERR}" "is a folder" "--script naming a folder message")

# A second game on a data folder that a running one holds (flock(1) holds it here) stops at
# once with exit code 1, naming the folder, and leaves everything in it as it was.
file(MAKE_DIRECTORY ${WORK}/held)
file(WRITE ${WORK}/held/LevelsData.gd "progress")
file(WRITE ${WORK}/held/.LevelsData.gd.tmp-1-0 "the other game's save in flight")
execute_process(COMMAND flock ${WORK}/held/instance.lock ${GRIDMARK} --headless --frames 5
                        --data-dir ${WORK}/held
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE held_rc ERROR_VARIABLE held_err TIMEOUT 100)
gm_expect_eq("${held_rc}" "1" "second game on a held data folder exit code")
gm_expect_contains("${held_err}" "${WORK}/held is in use by another running game"
                   "second game on a held data folder message")
file(GLOB held_files RELATIVE ${WORK}/held ${WORK}/held/* ${WORK}/held/.*)
list(SORT held_files)
gm_expect_eq("${held_files}" ".LevelsData.gd.tmp-1-0;LevelsData.gd;instance.lock"
             "files in the held data folder")
file(READ ${WORK}/held/LevelsData.gd held_save)
gm_expect_eq("${held_save}" "progress" "the held folder's save file")

# exit-now ends the process on the spot with its code: no exit screenshot, nothing more.
file(WRITE ${WORK}/exit.txt "wait 2\nexit-now 7\nwait 1\n")
gm_run(exit_now --headless --window 360x640 --data-dir data --script exit.txt
       --screenshot after-exit.png)
gm_expect_eq("${exit_now_RC}" "7" "exit-now exit code")
if(EXISTS ${WORK}/after-exit.png)
  message(FATAL_ERROR "exit-now still wrote the exit screenshot")
endif()
