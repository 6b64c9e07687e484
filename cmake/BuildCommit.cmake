# Writes OUTPUT, a header defining ZEPTRA_BUILD_COMMIT: the short commit of
# SOURCE_DIR when it is a git checkout of its own, else "". Run at every
# build (cmake -DSOURCE_DIR=... -DOUTPUT=... -P BuildCommit.cmake), so that
# --version names the commit built without a new configure; the header is
# rewritten only when the commit changed, so nothing is rebuilt otherwise.
#
# A source without git (a tarball, an unpacked .deb source, git not
# installed, a checkout git refuses to read as another user's) gives "":
# the version line then names no commit. A source folder that lies inside
# some other checkout names none either: that commit is not this source's.
set(commit "")
find_program(ZEPTRA_GIT git)
if(ZEPTRA_GIT)
  # GIT_DIR or GIT_WORK_TREE of a hook or a script around the build would
  # point git elsewhere.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=GIT_DIR --unset=GIT_WORK_TREE --unset=GIT_INDEX_FILE
      ${ZEPTRA_GIT} -C ${SOURCE_DIR} rev-parse --show-toplevel --short HEAD
    OUTPUT_VARIABLE answer ERROR_QUIET RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT failed)
    string(REPLACE "\n" ";" answer "${answer}")
    list(LENGTH answer lines)
    if(lines EQUAL 2)
      list(GET answer 0 top)
      list(GET answer 1 short)
      file(REAL_PATH "${top}" top)
      file(REAL_PATH "${SOURCE_DIR}" source)
      if(top STREQUAL source AND short MATCHES "^[0-9a-f]+$")
        set(commit ${short})
      endif()
    endif()
  endif()
endif()
set(text "// Made by cmake/BuildCommit.cmake at build time.\n#define ZEPTRA_BUILD_COMMIT \"${commit}\"\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
