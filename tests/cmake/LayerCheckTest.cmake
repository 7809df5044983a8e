# The layer check on small trees of its own: a tree in the layer order passes,
# and each kind of fault fails with the file and the include named.
#   cmake -DCHECK=<LayerCheck.cmake> -DWORK_DIR=<a scratch folder> -P LayerCheckTest.cmake
cmake_minimum_required(VERSION 3.25)

# A tree in the layer order, every allowed edge once.
set(base_tree
  "platform/core/A.h|#include \"platform/core/B.h\"\n#include <vector>"
  "platform/core/B.h|#pragma once"
  "platform/engine/E.h|#include \"platform/core/A.h\""
  "util/U.h|#include \"platform/core/A.h\""
  "flow/F.h|#include \"util/U.h\""
  "ads/X.h|#include \"platform/core/A.h\""
  "scenekit/S.cpp|#include \"util/U.h\""
  "hand/H.cpp|#include \"flow/F.h\""
  "ui/I.cpp|#include \"hand/H.h\"\n#include \"flow/F.h\"\n#include \"ads/X.h\"")

# name | the file added to the tree | the exit (0 or 1) | a line the output must hold
set(cases
  "in order|||0|LayerCheck: 9 files, 9 includes across folders"
  "flow reaches the interface|flow/F.cpp|#include \"ui/I.h\"|1|src/flow/F.cpp: #include \"ui/I.h\" reaches ui/, but flow/ may reach platform, util"
  "the hand reaches the interface|hand/H2.h|  #  include <ui/I.h> // spaced|1|src/hand/H2.h: #include <ui/I.h> reaches ui/"
  "the engine reaches the game|platform/core/C.cpp|#include \"flow/F.h\"|1|src/platform/core/C.cpp: #include \"flow/F.h\" reaches flow/, but platform/ may reach no other folder"
  "a folder without a row|bonus/B.cpp|#include \"flow/F.h\"|1|src/bonus/: a folder with no row"
  "the ground floor reaches the frame loop|platform/core/C.h|#include \"platform/engine/E.h\"|1|src/platform/core/C.h: #include \"platform/engine/E.h\" reaches platform/engine/, but platform/core/ may reach no other folder"
  "an engine folder without a row|platform/gizmo/G.h|#include \"platform/core/A.h\"|1|src/platform/gizmo/: a folder with no row")

function(write_file root entry)
  string(FIND "${entry}" "|" bar)
  string(SUBSTRING "${entry}" 0 ${bar} path)
  math(EXPR start "${bar} + 1")
  string(SUBSTRING "${entry}" ${start} -1 text)
  file(WRITE "${root}/${path}" "${text}\n")
endfunction()

set(failed 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 path)
  list(GET fields 2 text)
  list(GET fields 3 expected_exit)
  list(GET fields 4 expected_line)
  set(root "${WORK_DIR}/src")
  file(REMOVE_RECURSE "${WORK_DIR}")
  foreach(entry IN LISTS base_tree)
    write_file("${root}" "${entry}")
  endforeach()
  if(path)
    write_file("${root}" "${path}|${text}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${root} -P "${CHECK}"
                  RESULT_VARIABLE exit OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${out}${err}" "${expected_line}" at)
  if(NOT exit EQUAL expected_exit OR at EQUAL -1)
    message(NOTICE "${name}: exit ${exit} (expected ${expected_exit}), output lacks \"${expected_line}\":\n${out}${err}")
    math(EXPR failed "${failed} + 1")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")
if(failed)
  message(FATAL_ERROR "LayerCheckTest: ${failed} cases failed")
endif()
message(STATUS "LayerCheckTest: every case as expected")
