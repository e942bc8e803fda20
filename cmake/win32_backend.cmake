# The Win32 backend of the form layer: real windows for the forms.
target_sources(zpxg_objects PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../forms/win32/win32_backend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../forms/win32/window_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../forms/win32/form_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../forms/win32/modal_loop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../forms/win32/wide_text.cpp)
target_compile_definitions(zpxg_objects PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
  _WIN32_WINNT=0x0601)
# The Windows objects are built for size; the native build, which the
# benchmarks measure, keeps its own optimisation.
target_compile_options(zpxg_objects PRIVATE -Os)

# Links the system libraries the backend uses and the runtime statically, so
# that a target needs nothing beside it but system DLLs.
function(zpxg_link_win32 target)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "STATIC_LIBRARY" OR kind STREQUAL "OBJECT_LIBRARY")
    target_link_libraries(${target} INTERFACE user32 gdi32 comctl32)
  else()
    target_link_libraries(${target} PRIVATE user32 gdi32 comctl32)
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++
      $<$<CONFIG:Release,MinSizeRel>:-s> -Wl,--gc-sections)
  endif()
endfunction()
