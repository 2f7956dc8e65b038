# vornhal_library(<name> <folder> [deps...])
# One static library per folder, built from the folder's own .cpp files (not its subfolders).
# Folder names of other layers in <deps> link vornhal_<dep>; anything else is linked as given.
function(vornhal_library name folder)
  file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
  list(REMOVE_ITEM sources "${PROJECT_SOURCE_DIR}/app/main.cpp")
  set(deps)
  foreach(dep IN LISTS ARGN)
    if(dep MATCHES "::")
      list(APPEND deps ${dep})
    else()
      list(APPEND deps vornhal_${dep})
    endif()
  endforeach()
  if(sources)
    add_library(vornhal_${name} STATIC ${sources})
    target_include_directories(vornhal_${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(vornhal_${name} PUBLIC ${deps})
    target_compile_definitions(vornhal_${name} PUBLIC VORNHAL_CHANNEL=${VORNHAL_CHANNEL}
                               VORNHAL_VERSION="${PROJECT_VERSION}"
                               VORNHAL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  else()
    add_library(vornhal_${name} INTERFACE)
    target_include_directories(vornhal_${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(vornhal_${name} INTERFACE ${deps})
    target_compile_definitions(vornhal_${name} INTERFACE VORNHAL_CHANNEL=${VORNHAL_CHANNEL}
                               VORNHAL_VERSION="${PROJECT_VERSION}"
                               VORNHAL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  endif()
endfunction()

# vornhal_unit_tests(<folder under tests/unit> [deps...]): one GoogleTest binary per folder.
function(vornhal_unit_tests folder)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/unit/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  set(deps)
  foreach(dep IN LISTS ARGN)
    list(APPEND deps vornhal_${dep})
  endforeach()
  add_executable(unit_${folder} ${sources})
  target_link_libraries(unit_${folder} PRIVATE ${deps} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(unit_${folder} TEST_PREFIX "unit.${folder}." PROPERTIES LABELS unit
                       DISCOVERY_TIMEOUT 60)
endfunction()
