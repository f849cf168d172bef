# Quicker builds with what the machine has (scripts/deps.sh installs both):
#   ccache   compiles through a cache kept in the build folder (<build>/.ccache), so a rebuild
#            of the same sources after a clean, a branch switch or a new configure is quick;
#   mold     links, else lld, else the compiler's default linker: the test programs link the
#            whole of kvcore and kvui with their debug information, which GNU ld is slow at.
# -DKV_CCACHE=OFF and -DKV_LINKER=default turn them off; -DKV_LINKER=lld (gold, bfd ...) picks one.

option(KV_CCACHE "Compile through ccache when it is installed (cache in <build>/.ccache)" ON)
set(KV_LINKER auto CACHE STRING
    "Linker: auto (mold, else lld, when installed), default, or a name -fuse-ld= takes")

if(KV_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(KV_CCACHE_PROGRAM ccache)
  find_program(KV_ENV_PROGRAM env)
  if(KV_CCACHE_PROGRAM AND KV_ENV_PROGRAM)
    # Depend mode reads the compiler's own dependency file instead of running the preprocessor
    # once more for each source: without it a build into an empty cache (a fresh clone, as in
    # CI) takes about a quarter longer than one without ccache; with it, about as long. The
    # precompiled headers are found through -include: ccache takes them with these sloppiness
    # settings (see "Precompiled headers" in ccache's manual).
    set(CMAKE_CXX_COMPILER_LAUNCHER ${KV_ENV_PROGRAM}
        CCACHE_DIR=${CMAKE_BINARY_DIR}/.ccache
        CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${KV_CCACHE_PROGRAM})
    message(STATUS "Compiling through ccache, cache in ${CMAKE_BINARY_DIR}/.ccache")
  endif()
endif()

if(NOT KV_LINKER STREQUAL "default")
  include(CheckLinkerFlag)
  set(candidates ${KV_LINKER})
  if(KV_LINKER STREQUAL "auto")
    set(candidates mold lld)
  endif()
  foreach(linker ${candidates})
    check_linker_flag(CXX -fuse-ld=${linker} KV_LINKER_${linker}_WORKS)
    if(KV_LINKER_${linker}_WORKS)
      add_link_options(-fuse-ld=${linker})
      message(STATUS "Linking with ${linker}")
      break()
    elseif(NOT KV_LINKER STREQUAL "auto")
      message(FATAL_ERROR "KV_LINKER=${KV_LINKER}: the compiler cannot link with -fuse-ld=${linker}")
    endif()
  endforeach()
endif()
