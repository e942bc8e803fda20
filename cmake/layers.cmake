# Settings every library of the plug-in's layers shares.

# The Windows objects of the plug-in are built for size; the native build,
# which the benchmarks measure, keeps its own optimisation.
function(zpxg_layer target)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(WIN32)
    target_compile_definitions(${target} PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
    target_compile_options(${target} PRIVATE -Os)
  endif()
endfunction()

# Links the system libraries and the runtime statically, so that a Windows
# program or DLL needs nothing beside it but system DLLs.
function(zpxg_link_win32 target)
  target_link_libraries(${target} PRIVATE user32 gdi32 comctl32)
  target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++
    $<$<CONFIG:Release,MinSizeRel>:-s> -Wl,--gc-sections)
endfunction()
