# Runs qmllint over every QML module of the build (cmake -DBUILD_DIR=... -P QmlLint.cmake) and
# fails on any warning. One is let through: Debian's Qt5Compat ships no type file for the graphical
# effects' private module, and qmllint reports that on every file that imports the effects.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target all_qmllint -- -k 0
    OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX REPLACE "Warning: QML types file does not exist: [^\n]*/Qt5Compat/GraphicalEffects/private/plugins\\.qmltypes\n?"
    "" rest "${output}")
string(REGEX MATCHALL "(^|\n)(Warning|Error): [^\n]*(\n[^\n]*)?" findings "${rest}")
if(findings)
    string(JOIN "\n" shown ${findings})
    message(FATAL_ERROR "qmllint found:${shown}")
endif()
if(NOT output MATCHES "bin/qmllint")
    message(FATAL_ERROR "qmllint did not run:\n${output}")
endif()
message(STATUS "qmllint: no warnings")
