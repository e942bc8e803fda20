# Inlines the page's style, the core (its WebAssembly inside) and the page's
# scripts into one HTML file:
#   cmake -DPAGE_DIR=web/page -DCORE=zpxg_web_module.js -DVERSION=1.0.0 -DOUT=zpxg.html -P assemble_page.cmake
# Each script keeps its own <script id> element, so that a Worker can be
# made from the very text the page runs (its textContent).
cmake_minimum_required(VERSION 3.25)

file(READ ${PAGE_DIR}/page.html page)
file(READ ${PAGE_DIR}/page.css style)
file(READ ${CORE} core)
file(READ ${PAGE_DIR}/core_calls.js calls)
file(READ ${PAGE_DIR}/page.js script)
file(READ ${PAGE_DIR}/worker.js worker)
file(READ ${PAGE_DIR}/songs.js songs)
file(READ ${PAGE_DIR}/devices.js devices)
file(READ ${PAGE_DIR}/library.js library)
file(READ ${PAGE_DIR}/play.js play)
file(READ ${PAGE_DIR}/parts.js parts)
file(READ ${PAGE_DIR}/effects.js effects)

# A script's text ends at the first "</script" in it, whatever comes after.
foreach(part core calls script worker songs devices library play parts effects)
  string(FIND "${${part}}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${part} holds </script, which would end its element early")
  endif()
endforeach()

string(REPLACE "@ZPXG_STYLE@" "${style}" page "${page}")
string(REPLACE "@ZPXG_VERSION@" "${VERSION}" page "${page}")
# The scripts last: their text is not searched for the markers again.
string(REPLACE "@ZPXG_CORE@" "${core}" page "${page}")
string(REPLACE "@ZPXG_CALLS@" "${calls}" page "${page}")
string(REPLACE "@ZPXG_WORKER@" "${worker}" page "${page}")
string(REPLACE "@ZPXG_SONGS@" "${songs}" page "${page}")
string(REPLACE "@ZPXG_DEVICES@" "${devices}" page "${page}")
string(REPLACE "@ZPXG_LIBRARY@" "${library}" page "${page}")
string(REPLACE "@ZPXG_PLAY@" "${play}" page "${page}")
string(REPLACE "@ZPXG_PARTS@" "${parts}" page "${page}")
string(REPLACE "@ZPXG_EFFECTS@" "${effects}" page "${page}")
string(REPLACE "@ZPXG_SCRIPT@" "${script}" page "${page}")
file(WRITE ${OUT} "${page}")
