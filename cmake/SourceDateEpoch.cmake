# The link time stamp of the shipped programs, so that a rebuild of the same
# source is byte for byte the same: SOURCE_DATE_EPOCH when it is set at
# configure time, else the time of the last commit, never the clock. GNU ld
# writes SOURCE_DATE_EPOCH into the PE header when it finds it in its
# environment, and the header's checksum follows from it; with neither, the
# programs carry no time stamp at all (0).
set(source_date_epoch "$ENV{SOURCE_DATE_EPOCH}")
if(source_date_epoch STREQUAL "")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                    OUTPUT_VARIABLE source_date_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE git_status ERROR_QUIET)
    if(NOT git_status EQUAL 0)
      set(source_date_epoch "")
    endif()
    # A new commit, checkout or reset appends to HEAD's log: configure again,
    # so that the programs never keep an older commit's time.
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute --git-path logs/HEAD
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                    OUTPUT_VARIABLE head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(head_log AND EXISTS "${head_log}")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${head_log}")
    endif()
  endif()
endif()
if(NOT source_date_epoch MATCHES "^(|[0-9]+)$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH must be a number of seconds: '${source_date_epoch}'")
endif()
if(source_date_epoch STREQUAL "")
  message(WARNING "Neither SOURCE_DATE_EPOCH nor a commit: the programs carry no link time stamp")
endif()
# For the record, and for a rebuild that is to be compared with this one.
set(STRUMBOLT_SOURCE_DATE_EPOCH "${source_date_epoch}" CACHE INTERNAL "The programs' link time stamp")

# Links a program with that time stamp.
function(reproducible_link target)
  if(STRUMBOLT_SOURCE_DATE_EPOCH STREQUAL "")
    target_link_options(${target} PRIVATE -Wl,--no-insert-timestamp)
  else()
    set(launcher ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${STRUMBOLT_SOURCE_DATE_EPOCH})
    set_target_properties(${target} PROPERTIES C_LINKER_LAUNCHER "${launcher}"
                                               CXX_LINKER_LAUNCHER "${launcher}")
  endif()
endfunction()
