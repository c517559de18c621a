# The company and the date of career_ceremony: three strong productions on the year's last day.
include(${CMAKE_CURRENT_LIST_DIR}/career_ceremony.setup.cmake)
