# kt_library(NAME DIR DEPS...): one static library of every .cpp directly in DIR.
function(kt_library name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_definitions(${name} PUBLIC KT_CONTENT_DIR="${KT_CONTENT_DIR}")
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# kt_tests(NAME DIR DEPS...): one GoogleTest program of every *_test.cpp in DIR.
function(kt_tests name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
