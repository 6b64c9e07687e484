# Writes the Debian machine-readable copyright file from LICENSE, so that the
# package states exactly the licence the sources carry.
#   cmake -DLICENSE=<LICENSE> -DOUTPUT=<copyright> -DSOURCE=<url> -P DebianCopyright.cmake
# LICENSE: a title line ("MIT License"), a "Copyright (c) <years> <holder>"
# line, then the licence text.
file(READ "${LICENSE}" text)
string(REGEX MATCH "^([^\n]+) License\n" title "${text}")
set(license_name "${CMAKE_MATCH_1}")
string(REGEX MATCH "\nCopyright \\(c\\) ([^\n]+)\n" notice "${text}")
set(holder "${CMAKE_MATCH_1}")
if(license_name STREQUAL "" OR holder STREQUAL "")
  message(FATAL_ERROR "${LICENSE} has no '<name> License' title or no 'Copyright (c) ...' line")
endif()
string(FIND "${text}" "${notice}" at)
string(LENGTH "${notice}" length)
math(EXPR at "${at} + ${length}")
string(SUBSTRING "${text}" ${at} -1 body)
string(STRIP "${body}" body)
# The licence text as a field's continuation lines: each indented by one
# blank, an empty line written as ".".
string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" body "${body}")
string(REPLACE "\n" "\n " body "${body}")
file(WRITE "${OUTPUT}"
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: zeptra\n"
  "Source: ${SOURCE}\n"
  "\n"
  "Files: *\n"
  "Copyright: ${holder}\n"
  "License: ${license_name}\n"
  " ${body}\n")
