# The integration tests of tests/backend run against a real local backend that the test run
# starts and stops itself: PostgreSQL and Parse Server on free loopback ports, with their data
# in a run folder of their own under backend/.run/.
if(NOT TARGET test_backend)
  return()
endif()

get_filename_component(_hovix_build_name ${CMAKE_BINARY_DIR} NAME)
set(HOVIX_BACKEND_TEST_RUN ${CMAKE_SOURCE_DIR}/backend/.run/ctest-${_hovix_build_name})
set(_hovix_backend_env
    HOVIX_BACKEND_RUN=${HOVIX_BACKEND_TEST_RUN} HOVIX_PARSE_PORT=0 HOVIX_PG_PORT=0)

add_test(NAME backend_start
         COMMAND ${CMAKE_COMMAND} -E env ${_hovix_backend_env}
                 ${CMAKE_SOURCE_DIR}/backend/scripts/start --fresh)
add_test(NAME backend_stop
         COMMAND ${CMAKE_COMMAND} -E env ${_hovix_backend_env}
                 ${CMAKE_SOURCE_DIR}/backend/scripts/stop --purge)
set_tests_properties(backend_start PROPERTIES FIXTURES_SETUP hovix_backend LABELS backend
                     RESOURCE_LOCK hovix_backend TIMEOUT 180)
set_tests_properties(backend_stop PROPERTIES FIXTURES_CLEANUP hovix_backend LABELS backend
                     RESOURCE_LOCK hovix_backend TIMEOUT 60)

# The gtest cases are discovered after the build; this script runs after their list is read
# and ties every case to the backend (one at a time: one case stops and restarts the server).
set(_hovix_props ${CMAKE_BINARY_DIR}/backend_test_properties.cmake)
file(WRITE ${_hovix_props}
     "if(test_backend_TESTS)\n"
     "  set_tests_properties(\${test_backend_TESTS} PROPERTIES\n"
     "    FIXTURES_REQUIRED hovix_backend RESOURCE_LOCK hovix_backend\n"
     "    ENVIRONMENT \"SDL_AUDIODRIVER=dummy;LP_NUM_THREADS=2;HOVIX_BACKEND_RUN=${HOVIX_BACKEND_TEST_RUN}\")\n"
     "endif()\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_hovix_props})
