# Shared settings of the project's libraries and programs.

# Every target finds headers from src/ ("core/document/schedule.h", "ui/main/mainwindow.h"); which
# folder may include which is the layer rule, checked by cmake/KvLayers.cmake.
function(kv_target target)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
endfunction()

# Headers of the guard folder shadow Qt's configuration headers, so an include of a library
# the layer must not use stops the build with a clear message.
function(kv_guard target guard)
  target_include_directories(${target} BEFORE PRIVATE ${PROJECT_SOURCE_DIR}/cmake/guards/${guard})
endfunction()
