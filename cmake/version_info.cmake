# Version resources of the Windows binaries: file and product version from
# the project's version, the product's name, a description of the file, the
# plug-in's copyright line and the file's own name, in U.S. English.
#
#   zpxg_version_info(TARGET DESCRIPTION text [MANIFEST template])
#
# MANIFEST names an application manifest, configured like the resource
# (@ZPXG_MANIFEST_VERSION@ is the version in four parts) and linked in as
# the executable's manifest resource.

function(zpxg_version_info target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION;MANIFEST" "")
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    set(ZPXG_RC_FILE_TYPE VFT_DLL)
    set(ZPXG_RC_FILE_NAME ${target}${CMAKE_SHARED_LIBRARY_SUFFIX})
  else()
    set(ZPXG_RC_FILE_TYPE VFT_APP)
    set(ZPXG_RC_FILE_NAME ${target}${CMAKE_EXECUTABLE_SUFFIX})
  endif()
  set(ZPXG_RC_DESCRIPTION ${arg_DESCRIPTION})
  set(ZPXG_RC_MANIFEST "")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  if(arg_MANIFEST)
    set(ZPXG_MANIFEST_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
    set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${ZPXG_RC_FILE_NAME}.manifest)
    configure_file(${arg_MANIFEST} ${manifest} @ONLY)
    # Resource type 24 (RT_MANIFEST), id 1: the manifest Windows reads when
    # it starts the program.
    set(ZPXG_RC_MANIFEST "1 24 \"${manifest}\"")
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${manifest})
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version_info.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
