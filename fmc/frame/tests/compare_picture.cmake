# Runs a scenario that writes a picture of the CDU and compares it byte for byte
# with the expected picture (the renderer and the PNG writer are deterministic).
# -DFLIGHTSIM -DROOT -DSCRIPT -DOUT -DPICTURE -DEXPECTED
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${FLIGHTSIM} --root ${ROOT} --script ${SCRIPT} --out ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed (${status})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${PICTURE} ${EXPECTED} RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "${OUT}/${PICTURE} differs from ${EXPECTED}")
endif()
