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
