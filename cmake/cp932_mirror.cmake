# SPDX-License-Identifier: GPL-3.0-or-later
# Game text is cp932. GCC compiles our UTF-8 string literals to it (-fexec-charset=CP932);
# other compilers (clang) know no execution character set but UTF-8, so for them every
# source of a cp932 target is compiled from a mirror in ${VESK_CP932_DIR}: the same file
# with the text of its literals written as cp932 escapes (tools/cp932_tree.py, through
# the C library's iconv like GCC). Each mirror file is regenerated when its source
# changes; headers come from the mirror too (its root is searched first).

set(VESK_CP932_DIR ${PROJECT_BINARY_DIR}/cp932)
set(VESK_CP932_TOOL ${PROJECT_SOURCE_DIR}/tools/cp932_tree.py)
# Where the sources and headers of cp932 targets live.
set(VESK_CP932_SOURCE_DIRS app assets base battle bench data field menus platform save story tests tools)

# Marks a target whose literals are cp932 (vesk_target_options does this).
function(vesk_cp932_target target)
  if(NOT VESK_CP932_MIRROR)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY VESK_CP932_TARGETS ${target})
  target_include_directories(${target} BEFORE PRIVATE ${VESK_CP932_DIR})
endfunction()

# Generates the mirror and points every marked target at it. Called once, after every
# target is defined.
function(vesk_cp932_mirror)
  if(NOT VESK_CP932_MIRROR)
    return()
  endif()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  # The interpreter itself, not a version manager's launcher before it (pyenv's costs
  # seconds a run, and the mirror runs it once a file).
  execute_process(COMMAND ${Python3_EXECUTABLE} -c "import sys; print(sys.executable)"
    OUTPUT_VARIABLE python OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(globs)
  foreach(dir ${VESK_CP932_SOURCE_DIRS})
    list(APPEND globs ${PROJECT_SOURCE_DIR}/${dir}/*.h)
  endforeach()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${globs})
  set(files ${headers})
  get_property(targets GLOBAL PROPERTY VESK_CP932_TARGETS)
  foreach(target ${targets})
    get_target_property(sources ${target} SOURCES)
    get_target_property(target_dir ${target} SOURCE_DIR)
    set(mirrored)
    foreach(source ${sources})
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${target_dir} NORMALIZE OUTPUT_VARIABLE path)
      cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${path} NORMALIZE in_sources)
      cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${path} NORMALIZE in_build)
      if(in_sources AND NOT in_build)
        list(APPEND files ${path})
        file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${path})
        list(APPEND mirrored ${VESK_CP932_DIR}/${rel})
      else()
        list(APPEND mirrored ${source})  # the generated tables are written with escapes
      endif()
    endforeach()
    set_property(TARGET ${target} PROPERTY SOURCES ${mirrored})
    add_dependencies(${target} vesk_cp932_sources)
  endforeach()
  list(REMOVE_DUPLICATES files)
  set(outputs)
  foreach(path ${files})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${path})
    add_custom_command(
      OUTPUT ${VESK_CP932_DIR}/${rel}
      COMMAND ${python} -S ${VESK_CP932_TOOL} --touch ${PROJECT_SOURCE_DIR} ${VESK_CP932_DIR} ${rel}
      DEPENDS ${path} ${VESK_CP932_TOOL}
      VERBATIM)
    list(APPEND outputs ${VESK_CP932_DIR}/${rel})
  endforeach()
  add_custom_target(vesk_cp932_sources DEPENDS ${outputs}
    COMMENT "Writing the game's sources with cp932 literals")
endfunction()
