# The layer rule of src/, checked on every #include "..." of every source and header there:
#
#   cmake -DKV_SRC=<the src folder> -P cmake/KvLayers.cmake
#
# src/ is an include path of every target, so a wrong include would still build; this check
# stops the build instead (target kv_layers) and runs as the ctest test "layers". It prints
# each broken rule as FILE:LINE: and fails when there is one. The rules:
#   - core never includes ui;
#   - core/document never includes core/board, scheduling, import, reports or exchange;
#   - src/tool includes core only (and its own headers), never ui; nothing else includes tool;
#   - a folder never includes one above it, in the order of KV_LAYER_ORDER below.
# Every folder of src/core and src/ui has a place in that order: a new folder is added there.
# An include is read as the compiler reads it: beside the including file first, else from src/.
# Tests, benchmarks and fuzz targets are not checked.

cmake_minimum_required(VERSION 3.22)

set(KV_LAYER_ORDER
  core/document core/board core/scheduling core/import core/reports core/exchange
  ui/widgets ui/printing ui/board ui/scheduling ui/import ui/reports ui/main)

if(NOT KV_SRC)
  message(FATAL_ERROR "KvLayers.cmake: give the src folder, cmake -DKV_SRC=<folder> -P KvLayers.cmake")
endif()
get_filename_component(KV_SRC "${KV_SRC}" ABSOLUTE)
string(REPLACE ";" " < " KV_LAYER_ORDER_TEXT "${KV_LAYER_ORDER}")

# The folder a path below src/ belongs to: core/<name>, ui/<name>, tool, or "" for any other.
function(kv_layer_of rel out)
  if(rel MATCHES "^(core|ui)/([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}" PARENT_SCOPE)
  elseif(rel MATCHES "^tool/")
    set(${out} tool PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# The rule that an include from folder `from` of folder `to` breaks, or "" when it keeps them.
function(kv_broken_rule from to out)
  set(rule "")
  list(FIND KV_LAYER_ORDER "${from}" fromRank)
  list(FIND KV_LAYER_ORDER "${to}" toRank)
  if(from STREQUAL to)
  elseif(from MATCHES "^core/" AND to MATCHES "^ui/")
    set(rule "core never includes ui")
  elseif(from STREQUAL "core/document" AND to MATCHES "^core/(board|scheduling|import|reports|exchange)$")
    set(rule "document never includes board, scheduling, import, reports or exchange")
  elseif(from STREQUAL "tool" AND NOT to MATCHES "^core/")
    set(rule "src/tool includes core only, never ui")
  elseif(to STREQUAL "tool")
    set(rule "only src/tool includes src/tool")
  elseif(from STREQUAL "tool")
  elseif(toRank GREATER fromRank)
    set(rule "a folder never includes one above it, and ${to} is above ${from} in ${KV_LAYER_ORDER_TEXT}")
  endif()
  set(${out} "${rule}" PARENT_SCOPE)
endfunction()

set(broken 0)
set(unplaced "")
file(GLOB_RECURSE files RELATIVE "${KV_SRC}" "${KV_SRC}/*.h" "${KV_SRC}/*.hpp" "${KV_SRC}/*.cpp" "${KV_SRC}/*.cc")
list(SORT files)
foreach(rel IN LISTS files)
  kv_layer_of("${rel}" from)
  if(from STREQUAL "")
    continue()
  endif()
  if(NOT from STREQUAL "tool" AND NOT from IN_LIST KV_LAYER_ORDER)
    if(NOT from IN_LIST unplaced)
      list(APPEND unplaced "${from}")
      message(NOTICE "src/${rel}:1: src/${from} has no place in the layer order (KV_LAYER_ORDER of cmake/KvLayers.cmake)")
      math(EXPR broken "${broken} + 1")
    endif()
    continue()
  endif()
  get_filename_component(dir "${KV_SRC}/${rel}" DIRECTORY)
  file(STRINGS "${KV_SRC}/${rel}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  set(searchFrom 0)
  set(content "")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" inc "${line}")
    if(EXISTS "${dir}/${inc}")
      get_filename_component(target "${dir}/${inc}" ABSOLUTE)
    else()
      get_filename_component(target "${KV_SRC}/${inc}" ABSOLUTE)
    endif()
    file(RELATIVE_PATH target "${KV_SRC}" "${target}")
    kv_layer_of("${target}" to)
    if(to STREQUAL "" OR NOT (to STREQUAL "tool" OR to IN_LIST KV_LAYER_ORDER))
      if(to MATCHES "^(core|ui)/")
        set(rule "src/${to} has no place in the layer order (KV_LAYER_ORDER of cmake/KvLayers.cmake)")
      else()
        continue()
      endif()
    else()
      kv_broken_rule("${from}" "${to}" rule)
    endif()
    if(rule STREQUAL "")
      continue()
    endif()
    # The line number, only for an include that breaks a rule.
    if(content STREQUAL "")
      file(READ "${KV_SRC}/${rel}" content)
    endif()
    string(SUBSTRING "${content}" ${searchFrom} -1 rest)
    string(FIND "${rest}" "${line}" at)
    math(EXPR at "${searchFrom} + ${at}")
    string(SUBSTRING "${content}" 0 ${at} before)
    string(REGEX MATCHALL "\n" newlines "${before}")
    list(LENGTH newlines number)
    math(EXPR number "${number} + 1")
    string(LENGTH "${line}" length)
    math(EXPR searchFrom "${at} + ${length}")
    message(NOTICE "src/${rel}:${number}: ${from} includes \"${inc}\": ${rule}")
    math(EXPR broken "${broken} + 1")
  endforeach()
endforeach()

if(broken GREATER 0)
  message(FATAL_ERROR "src/ breaks the layer rule ${broken} time(s) (see cmake/KvLayers.cmake).")
endif()
