# Holds the folders of src/ to one direction: an #include in a folder may name
# that folder or one its row below lets it reach; anything else fails, naming
# the file and the include. A folder of src/ without a row fails too, so a new
# one has to take its place in the order. docs/architecture.md draws it.
#   cmake -DSOURCE_DIR=<the src folder> -P LayerCheck.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "LayerCheck: SOURCE_DIR \"${SOURCE_DIR}\" is not a folder")
endif()

# The engine never reaches the game. The flow is below the hand run, the hazards
# (which hit the hand) above it,
# and all below the interface, which alone reaches the ad wrapper; upward they speak
# through events (GlobalEvents, HandEvents). The bot plays from the top: it looks at
# the hazards and the hand and nothing of the game looks at it.
set(reaches_platform "")
set(reaches_util platform)
set(reaches_flow platform util)
set(reaches_ads platform util)
set(reaches_scenekit platform util)
set(reaches_hand platform util flow)
set(reaches_hazards platform util flow hand)
set(reaches_ui platform util flow hand ads)
set(reaches_bot platform util flow hand hazards)

file(GLOB entries RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
set(folders "")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${SOURCE_DIR}/${entry}")
    list(APPEND folders "${entry}")
  endif()
endforeach()

set(faults "")
set(files 0)
set(crossings 0)
set(include_line "^[ \t]*#[ \t]*include[ \t]*[<\"]([^/<>\"]+)/[^<>\"]*[>\"]")
foreach(folder IN LISTS folders)
  if(NOT DEFINED reaches_${folder})
    list(APPEND faults "src/${folder}/: a folder with no row in the layer table of cmake/LayerCheck.cmake")
    continue()
  endif()
  string(REPLACE ";" ", " allowed "${reaches_${folder}}")
  if(allowed STREQUAL "")
    set(allowed "no other folder")
  endif()
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    math(EXPR files "${files} + 1")
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "${include_line}")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "${include_line}" named "${line}")
      set(target "${CMAKE_MATCH_1}")
      if(NOT target IN_LIST folders OR target STREQUAL folder)
        continue()
      endif()
      math(EXPR crossings "${crossings} + 1")
      if(NOT target IN_LIST reaches_${folder})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "" named "${named}")
        list(APPEND faults "src/${source}: #include ${named} reaches ${target}/, but ${folder}/ may reach ${allowed}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(files EQUAL 0)
  message(FATAL_ERROR "LayerCheck: no sources under ${SOURCE_DIR}")
endif()
if(faults)
  list(LENGTH faults count)
  foreach(fault IN LISTS faults)
    message(NOTICE "${fault}")
  endforeach()
  message(FATAL_ERROR "LayerCheck: ${count} faults against the layer order; a folder reaches one above it only through "
                      "events or a narrow interface (docs/architecture.md)")
endif()
message(STATUS "LayerCheck: ${files} files, ${crossings} includes across folders, all in the layer order")
