# cmake -DGENERATOR=<GenerateRevisionInfo.cmake> -DWORK=<folder> -P RevisionInfoWithoutGit.cmake
# The revision record of a tree outside any repository, and of a machine without git: revision 0,
# last-changed revision 0 and an empty date.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/tree)
set(ENV{GIT_CEILING_DIRECTORIES} ${WORK})

function(check label)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK}/tree -DOUTPUT=${WORK}/${label}.h ${ARGN} -P ${GENERATOR}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${label}: the generator failed")
  endif()
  file(READ ${WORK}/${label}.h text)
  # Revision, node kind, schedule, author, last-changed revision, last-changed date.
  if(NOT text MATCHES "\"0\",\n    \"directory\",\n    \"normal\",\n    \"\",\n    \"0\",\n    \"\",\n}")
    message(FATAL_ERROR "${label}: unexpected record\n${text}")
  endif()
endfunction()

check(outside-repository)
check(without-git -DGIT=${WORK}/no-such-git)
