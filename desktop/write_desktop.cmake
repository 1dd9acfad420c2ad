# Writes the launcher for the prefix being installed to; run by `cmake --install`, where
# CMAKE_INSTALL_PREFIX is the one given there.
#   In: QUIZ_APP_ID, QUIZ_BINDIR (absolute or under the prefix), TEMPLATE, OUT.
if(IS_ABSOLUTE "${QUIZ_BINDIR}")
  set(exe "${QUIZ_BINDIR}/french_quiz")
else()
  set(exe "${CMAKE_INSTALL_PREFIX}/${QUIZ_BINDIR}/french_quiz")
endif()
if(exe MATCHES "[\n\r]")
  message(FATAL_ERROR "a launcher cannot name a path holding a line break: ${exe}")
endif()
# Exec's quoting: % is doubled; a path with a reserved character is quoted, with " ` $ \
# escaped inside; then the value's own escaping doubles every backslash.
string(REPLACE "%" "%%" QUIZ_EXEC "${exe}")
if(QUIZ_EXEC MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" QUIZ_EXEC "${QUIZ_EXEC}")
  set(QUIZ_EXEC "\"${QUIZ_EXEC}\"")
endif()
string(REPLACE "\\" "\\\\" QUIZ_EXEC "${QUIZ_EXEC}")
configure_file("${TEMPLATE}" "${OUT}" @ONLY)
