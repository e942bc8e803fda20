# The layering check: every include of the plug-in's layers and of the host
# may name only its own layer and the layers below it.
#
#   cmake -DSOURCE_DIR=<tree> -P cmake/check_layers.cmake
#
# Prints each include that runs upward, naming the file and the include, and
# fails when there is one. Tests, benchmarks and fuzz targets look inside the
# layers on purpose and are not checked.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# The layer of a path inside the tree; empty when it belongs to none.
function(zpxg_layer_of path out)
  set(layer "")
  if(path MATCHES "^base/")
    set(layer base)
  elseif(path MATCHES "^catalogue/")
    set(layer catalogue)
  elseif(path MATCHES "^forms/headless/")
    set(layer forms_headless)
  elseif(path MATCHES "^forms/win32/")
    set(layer forms_win32)
  elseif(path MATCHES "^forms/")
    set(layer forms)
  elseif(path MATCHES "^dialogs/")
    set(layer dialogs)
  elseif(path MATCHES "^plugin/")
    set(layer plugin)
  elseif(path MATCHES "^midi/")
    set(layer midi)
  elseif(path MATCHES "^host/text/")
    set(layer host_text)
  elseif(path MATCHES "^host/loader/")
    set(layer host_loader)
  elseif(path MATCHES "^host/user/")
    set(layer host_user)
  elseif(path MATCHES "^host/xg/")
    set(layer host_xg)
  elseif(path MATCHES "^host/")
    set(layer host_cli)
  elseif(path MATCHES "^web/")
    set(layer web)
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# What each layer may include: layers by name, or single public headers.
# A backend sees the form layer; the plug-in sees the backends (its native
# test hook installs the in-memory one). The host sees the plug-in only
# through its C header and each backend only through its public header. The
# MIDI file library knows nothing of the plug-in or of XG. The host's own
# libraries stand in this order: its texts, the loader of the plug-in, the
# scripted user, the XG side (lists, the decoder, the formats), and the
# command line on top. The web page's core stands on the host, the plug-in
# linked in through its C header.
set(allowed_base           base)
set(allowed_catalogue      base catalogue)
set(allowed_forms          base catalogue forms)
set(allowed_forms_headless base catalogue forms forms_headless)
set(allowed_forms_win32    base catalogue forms forms_win32)
set(allowed_dialogs        base catalogue forms dialogs)
set(allowed_plugin         base catalogue forms forms_headless forms_win32 dialogs plugin)
set(allowed_midi           base midi)
set(allowed_host_text      base host_text)
set(allowed_host_loader    base host_loader plugin/abi.h)
set(allowed_host_user      base host_text host_loader host_user
                           plugin/abi.h forms/headless/scripted_user_table.h forms/win32/window_tags.h)
set(allowed_host_xg        base midi host_text host_loader host_user host_xg plugin/abi.h)
set(allowed_host_cli       base midi host_text host_loader host_user host_xg host_cli plugin/abi.h
                           dialogs/note_lengths.h)
set(allowed_web            base midi host_text host_loader host_user host_xg host_cli plugin/abi.h web)

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} LIST_DIRECTORIES false
  ${SOURCE_DIR}/base/* ${SOURCE_DIR}/catalogue/* ${SOURCE_DIR}/forms/* ${SOURCE_DIR}/dialogs/*
  ${SOURCE_DIR}/plugin/* ${SOURCE_DIR}/midi/* ${SOURCE_DIR}/host/* ${SOURCE_DIR}/web/*)
list(FILTER files INCLUDE REGEX "\\.(h|c|cpp)$")
list(SORT files)

set(faults 0)
foreach(file IN LISTS files)
  zpxg_layer_of(${file} layer)
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
    zpxg_layer_of(${header} target)
    if(target STREQUAL "")
      continue()
    endif()
    if(NOT target IN_LIST allowed_${layer} AND NOT header IN_LIST allowed_${layer})
      string(REPLACE ";" ", " may "${allowed_${layer}}")
      message(STATUS "${file} includes \"${header}\": ${layer} may include ${may}")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH files checked)
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) run upward")
endif()
message(STATUS "layering: ${checked} files, every include runs downward")
