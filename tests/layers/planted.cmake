# Runs the layer check on a small tree that breaks each rule once and expects it to fail with
# each break named by file, line and rule, and nothing said of the includes that keep them.
#   cmake -DKV_LAYERS=cmake/KvLayers.cmake -DKV_WORK=<scratch folder> -P planted.cmake
cmake_minimum_required(VERSION 3.22)

file(REMOVE_RECURSE "${KV_WORK}")
set(src "${KV_WORK}/src")
function(plant rel)
  string(REPLACE ";" "\n" text "${ARGN}")
  file(WRITE "${src}/${rel}" "${text}\n")
endfunction()

plant(core/document/schedule.h "#pragma once")
plant(core/document/schedule.cpp
  "#include \"core/document/schedule.h\""
  "#include \"schedule.h\""
  "#include <QString>"
  ""
  "#include \"core/board/x.h\"")
plant(core/board/x.h "#pragma once" "#include \"core/document/schedule.h\"")
plant(core/board/x.cpp
  "#include \"core/board/x.h\""
  "// #include \"ui/widgets/questions.h\" is what a core file must not do:"
  "  #  include \"ui/widgets/questions.h\""
  "#include \"x.h\"")
plant(core/scheduling/y.cpp "#include \"core/board/x.h\"" "#include \"core/reports/z.h\"")
plant(core/reports/z.h "#pragma once")
plant(ui/widgets/questions.h "#pragma once" "#include \"core/board/x.h\"")
plant(ui/board/view.cpp "#include \"ui/widgets/questions.h\"" "#include \"ui/main/mainwindow.h\"")
plant(ui/main/mainwindow.h "#pragma once" "#include \"ui/board/view.h\"" "#include \"tool/commands.h\"")
plant(tool/commands.h "#pragma once" "#include \"core/reports/z.h\"")
plant(tool/main.cpp "#include \"tool/commands.h\"" "#include \"commands.h\"" "#include \"ui/widgets/questions.h\"")
plant(core/newfolder/n.cpp "#include \"core/document/schedule.h\"")

execute_process(COMMAND "${CMAKE_COMMAND}" -DKV_SRC=${src} -P "${KV_LAYERS}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(said "${out}${err}")
message(STATUS "The check said:\n${said}")

set(failures "")
if(result EQUAL 0)
  list(APPEND failures "the check passed a tree that breaks the rule")
endif()
set(expected
  "src/core/board/x.cpp:3: core/board includes \"ui/widgets/questions.h\": core never includes ui"
  "src/core/document/schedule.cpp:5: core/document includes \"core/board/x.h\": document never includes board, scheduling, import, reports or exchange"
  "src/core/newfolder/n.cpp:1: src/core/newfolder has no place in the layer order"
  "src/core/scheduling/y.cpp:2: core/scheduling includes \"core/reports/z.h\": a folder never includes one above it, and core/reports is above core/scheduling in core/document < core/board < core/scheduling < core/import < core/reports < core/exchange < ui/widgets < ui/printing < ui/board < ui/scheduling < ui/import < ui/reports < ui/main"
  "src/ui/board/view.cpp:2: ui/board includes \"ui/main/mainwindow.h\": a folder never includes one above it, and ui/main is above ui/board in "
  "src/ui/main/mainwindow.h:3: ui/main includes \"tool/commands.h\": only src/tool includes src/tool"
  "src/tool/main.cpp:3: tool includes \"ui/widgets/questions.h\": src/tool includes core only, never ui"
  "src/ breaks the layer rule 7 time(s)")
foreach(e IN LISTS expected)
  string(FIND "${said}" "${e}" at)
  if(at EQUAL -1)
    list(APPEND failures "not said: ${e}")
  endif()
endforeach()
# Nothing about the includes that keep the rule, the commented one among them.
string(REGEX MATCHALL "src/[^\n]*:[0-9]+: " lines "${said}")
list(LENGTH lines count)
if(NOT count EQUAL 7)
  list(APPEND failures "7 broken includes expected, the check named ${count}")
endif()

if(failures)
  string(REPLACE ";" "\n  " failures "${failures}")
  message(FATAL_ERROR "The layer check is wrong:\n  ${failures}")
endif()
