# The demo's batch run as a test: "Gyrant /Generate" on a copy of the demo
# model exits 0 and names the files it wrote; the generated submodel follows
# the reference, and one whose numbers are none does not; "Gyrant /Check"
# passes the model; a damaged model file makes
# both exit 1 with the reason.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK} ${WORK}/home ${WORK}/runtime)
file(CHMOD ${WORK}/runtime PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(COPY ${MODEL} DESTINATION ${WORK})
get_filename_component(name ${MODEL} NAME)

execute_process(COMMAND ${GYRANT} /Generate ${WORK}/${name} RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Gyrant /Generate exited ${result}: ${output}${errors}")
endif()
if(NOT output STREQUAL "${WORK}/double_pendulum.vmx\n${WORK}/double_pendulum.scn\n")
  message(FATAL_ERROR "Gyrant /Generate printed: ${output}")
endif()
foreach(written double_pendulum.vmx double_pendulum.scn)
  if(NOT EXISTS ${WORK}/${written})
    message(FATAL_ERROR "${written} was not written")
  endif()
endforeach()

execute_process(COMMAND ${CHECK} ${WORK}/double_pendulum.vmx ${REFERENCE} RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the check exited ${result}: ${output}${errors}")
endif()

# A submodel whose momentum rates are no numbers (gravity [1e309; 0;
# -1e309], infinities that cancel) fails the check.
file(READ ${WORK}/double_pendulum.vmx submodel)
string(REPLACE "real gravity[3] = [0; 0; -9.81];" "real gravity[3] = [1e309; 0; -1e309];" unbounded "${submodel}")
if(unbounded STREQUAL submodel)
  message(FATAL_ERROR "the submodel holds no gravity [0; 0; -9.81]")
endif()
file(WRITE ${WORK}/unbounded.vmx "${unbounded}")
execute_process(COMMAND ${CHECK} ${WORK}/unbounded.vmx ${REFERENCE} RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
if(NOT result EQUAL 1 OR NOT output MATCHES "largest deviation from the sympy reference nan")
  message(FATAL_ERROR "the check of a submodel without numbers exited ${result}: ${output}${errors}")
endif()

execute_process(COMMAND ${GYRANT} /check ${WORK}/${name} RESULT_VARIABLE result OUTPUT_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output MATCHES "the model checks")
  message(FATAL_ERROR "Gyrant /Check exited ${result}: ${output}")
endif()

file(WRITE ${WORK}/damaged.gyx "<BodyEditor><Body name=")
foreach(command /Generate /Check)
  execute_process(COMMAND ${GYRANT} ${command} ${WORK}/damaged.gyx RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors)
  if(NOT result EQUAL 1 OR NOT errors MATCHES "damaged.gyx: ." OR NOT output STREQUAL "")
    message(FATAL_ERROR "Gyrant ${command} on a damaged file exited ${result}: ${output}${errors}")
  endif()
endforeach()
