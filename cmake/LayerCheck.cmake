# Holds the folders of src/ to one direction: an #include in a folder may name
# that folder or one its row below lets it reach; anything else fails, naming
# the file and the include. A folder of src/ without a row fails too, so a new
# one has to take its place in the order. The folders of the engine (src/platform/)
# are held the same way among themselves. docs/architecture.md draws both.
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

# The engine's folders, bottom to top: a folder reaches only the layers below its own. The ground
# floor (core) reaches nothing; the frame loop (engine) sits on scenes, data, routines and input;
# the subsystems that join the frame loop sit on it; the runners are the roof.
set(engine_layers
  "core"
  "reflect routine"
  "scene"
  "data"
  "input"
  "engine"
  "anim audio effects physics services"
  "render"
  "spline tween"
  "ui"
  "ads debug")
set(below "")
foreach(layer IN LISTS engine_layers)
  string(REPLACE " " ";" members "${layer}")
  foreach(member IN LISTS members)
    set(reaches_platform_${member} "${below}")
  endforeach()
  list(APPEND below ${members})
endforeach()

set(faults "")
set(files 0)
set(crossings 0)

# Checks the folders under root (named prefix in messages) against the rows reaches_<row_prefix><folder>;
# an include names a folder by its path under include_prefix.
function(check_folders root prefix row_prefix include_prefix)
  file(GLOB entries RELATIVE "${root}" "${root}/*")
  set(folders "")
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${root}/${entry}")
      list(APPEND folders "${entry}")
    endif()
  endforeach()
  set(include_line "^[ \t]*#[ \t]*include[ \t]*[<\"]${include_prefix}([^/<>\"]+)/[^<>\"]*[>\"]")
  foreach(folder IN LISTS folders)
    if(NOT DEFINED reaches_${row_prefix}${folder})
      list(APPEND faults "src/${prefix}${folder}/: a folder with no row in the layer table of cmake/LayerCheck.cmake")
      continue()
    endif()
    string(REPLACE ";" ", " allowed "${reaches_${row_prefix}${folder}}")
    if(allowed STREQUAL "")
      set(allowed "no other folder")
    endif()
    file(GLOB_RECURSE sources RELATIVE "${root}" "${root}/${folder}/*.h" "${root}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
      math(EXPR files "${files} + 1")
      file(STRINGS "${root}/${source}" includes REGEX "${include_line}")
      foreach(line IN LISTS includes)
        string(REGEX MATCH "${include_line}" named "${line}")
        set(target "${CMAKE_MATCH_1}")
        if(NOT target IN_LIST folders OR target STREQUAL folder)
          continue()
        endif()
        math(EXPR crossings "${crossings} + 1")
        if(NOT target IN_LIST reaches_${row_prefix}${folder})
          string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "" named "${named}")
          list(APPEND faults "src/${prefix}${source}: #include ${named} reaches ${prefix}${target}/, but ${prefix}${folder}/ may reach ${allowed}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
  set(files ${files} PARENT_SCOPE)
  set(crossings ${crossings} PARENT_SCOPE)
endfunction()

check_folders("${SOURCE_DIR}" "" "" "")
if(IS_DIRECTORY "${SOURCE_DIR}/platform")
  # The engine's files were counted once already; their includes among engine folders are counted here.
  set(game_files ${files})
  check_folders("${SOURCE_DIR}/platform" "platform/" "platform_" "platform/")
  set(files ${game_files})
endif()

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
