# Writes the program's version into a header, touching it only when it changed, so that a build
# after no commit recompiles nothing: the release (RELEASE), and where git can tell, the commit
# after the newest tag as git describe gives it ("1.0.0-g325284e", "1.0.0-g325284e-dirty"), or the
# tag itself when the build is of one.
execute_process(COMMAND git describe --always --dirty --tags
                WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE failed ERROR_QUIET)
if(failed OR described STREQUAL "")
  set(version "${RELEASE}")
elseif(described MATCHES "^v?[0-9]+\\.[0-9]+")
  string(REGEX REPLACE "^v" "" version "${described}")
else()
  set(version "${RELEASE}-g${described}")
endif()
set(text "#pragma once\ninline constexpr const char* kKorvaneVersion = \"${version}\";\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
