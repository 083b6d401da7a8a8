# cmake -DSCRIPT=<engine script> -DSTAGE=<scratch folder> -DOUTPUT=<resources folder> -P PackEngine.cmake
# The revision covers the packing too, so a change to the archive's layout also counts.
file(READ ${SCRIPT} script_text)
file(READ ${CMAKE_CURRENT_LIST_FILE} packing_text)
string(SHA256 revision "${script_text}${packing_text}")
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/Dunlin ${OUTPUT})
file(COPY ${SCRIPT} DESTINATION ${STAGE}/Dunlin
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(WRITE ${STAGE}/Dunlin/.dunlin-revision "${revision}\n")
# The program's own checksum, so an installed copy damaged under an intact revision is seen.
file(SHA256 ${SCRIPT} program_sum)
file(WRITE ${STAGE}/Dunlin/.dunlin-sha256 "${program_sum}\n")
# A fixed time stamp keeps the archive the same for the same script.
execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf ${OUTPUT}/Dunlin.tar.gz --format=gnutar "--mtime=2000-01-01 00:00:00 UTC" Dunlin
    WORKING_DIRECTORY ${STAGE}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot pack the Dunlin engine")
endif()
file(WRITE ${OUTPUT}/Dunlin.revision "${revision}\n")
