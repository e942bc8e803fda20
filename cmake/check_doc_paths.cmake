cmake_minimum_required(VERSION 3.25)
# Every path of the repository that README.md and docs/*.md name exists:
# paths in backticks and the targets of links and images.
#
#   cmake -DSOURCE_DIR=<repository> -P cmake/check_doc_paths.cmake
#
# Build outputs (build*/), placeholders (<target>, PREFIX/) and what a command makes
# are not the repository's and are skipped.

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

file(GLOB docs RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/README.md ${SOURCE_DIR}/docs/*.md)
set(faults 0)
set(checked 0)
foreach(doc IN LISTS docs)
  get_filename_component(doc_dir ${SOURCE_DIR}/${doc} DIRECTORY)
  file(READ ${SOURCE_DIR}/${doc} text)
  # Brackets would split CMake's lists: the link marker becomes a word.
  string(REPLACE "](" " LINKTO(" text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  # Links and images: relative to the document.
  string(REGEX MATCHALL "LINKTO\\([^)#: ]+\\)" links "${text}")
  foreach(link IN LISTS links)
    string(REGEX REPLACE "^LINKTO\\(([^)]+)\\)$" "\\1" path "${link}")
    math(EXPR checked "${checked} + 1")
    if(NOT EXISTS ${doc_dir}/${path})
      message(STATUS "${doc}: the link ${path} leads nowhere")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
  # Paths in backticks: relative to the repository, a folder with its slash.
  string(REGEX MATCHALL "`[A-Za-z0-9_.-]+/[A-Za-z0-9_./-]*`" quoted "${text}")
  foreach(q IN LISTS quoted)
    string(REGEX REPLACE "^`(.*)`$" "\\1" path "${q}")
    if(path MATCHES "^build" OR path MATCHES "^/" OR path MATCHES "^[A-Z]+/")
      continue()
    endif()
    math(EXPR checked "${checked} + 1")
    if(NOT EXISTS ${SOURCE_DIR}/${path})
      message(STATUS "${doc}: `${path}` is not in the repository")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} path(s) in the documents lead nowhere")
endif()
message(STATUS "documents: ${checked} paths, every one exists")
