# cmake -DSOURCE_DIR=<tree> -DOUTPUT=<header> [-DGIT=<git>] -P GenerateRevisionInfo.cmake
# Writes the revision record of the tree: the commit count of HEAD as the revision, the commit count
# of the last commit that changed the program's sources as the last-changed revision, and that
# commit's date, author and the repository's first commit. Names of days and months stay English
# (LC_ALL=C). A tree without git gives revision 0 and an empty date. The header is rewritten only
# when its text changes.
if(NOT DEFINED GIT)
  find_program(GIT git)
endif()

function(git_text out)
  set(${out} "" PARENT_SCOPE)
  if(NOT GIT)
    return()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${GIT} -C ${SOURCE_DIR} ${ARGN}
    RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(result EQUAL 0)
    set(${out} "${text}" PARENT_SCOPE)
  endif()
endfunction()

function(c_string out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" " " text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

git_text(BX_REVISION rev-list --count HEAD)
git_text(last_commit log -1 --format=%H -- app bx platform)
if(last_commit)
  git_text(BX_LAST_CHANGED_REVISION rev-list --count ${last_commit})
  git_text(BX_LAST_CHANGED_DATE log -1 "--date=format:%Y-%m-%d %H:%M:%S %z (%a, %d %b %Y)" --format=%cd ${last_commit})
  git_text(BX_AUTHOR log -1 --format=%an ${last_commit})
endif()
git_text(BX_URL config --get remote.origin.url)
set(BX_ROOT_URL "${BX_URL}")
git_text(BX_UUID rev-list --max-parents=0 HEAD)
string(REGEX REPLACE "\n.*" "" BX_UUID "${BX_UUID}")
if(NOT BX_REVISION)
  set(BX_REVISION 0)
  set(BX_LAST_CHANGED_REVISION 0)
  set(BX_LAST_CHANGED_DATE "")
endif()
if(NOT BX_LAST_CHANGED_REVISION)
  set(BX_LAST_CHANGED_REVISION ${BX_REVISION})
endif()
set(BX_WC_PATH "${SOURCE_DIR}")

foreach(name BX_WC_PATH BX_URL BX_ROOT_URL BX_UUID BX_REVISION BX_AUTHOR BX_LAST_CHANGED_REVISION BX_LAST_CHANGED_DATE)
  c_string(${name} "${${name}}")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/BxEditRevisionConstants.h.in ${OUTPUT} @ONLY)
