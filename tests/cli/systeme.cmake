# "pelavorine-cli run --system STEM": the run uses that library, chosen before any other option.
include(${CMAKE_CURRENT_LIST_DIR}/commun.cmake)

# A folder with the simulated interface and a library whose device is not there.
set(dossier ${WORK}/interfaces-systeme)
file(REMOVE_RECURSE ${dossier})
file(MAKE_DIRECTORY ${dossier})
file(COPY ${INTERFACES}/SIMULATION.so ${INTERFACES_TEST}/ABSENTE.so DESTINATION ${dossier})
set(ENV{PELAVORINE_INTERFACES} ${dossier})
set(ENV{PELAVORINE_SIMULATION_FAST} 1)
file(REMOVE_RECURSE ${WORK}/config-systeme)
set(ENV{PELAVORINE_CONFIG_DIR} ${WORK}/config-systeme)

# Left alone, the run takes the first library that answers: the simulated one.
lancer(0 run --points 50 --inputs EA0 --acquire --json)
string(JSON n GET "${doc}" variables EA0 count)
egal(${n} 50)
# Named in any case, the same library.
lancer(0 run --points 50 --inputs EA0 --acquire --system simulation --json)
string(JSON n GET "${doc}" variables EA0 count)
egal(${n} 50)

# The absent device is chosen as the desk would choose it, even written after --inputs: the
# run falls back to no system and the input is refused.
lancer(1 run --inputs EA0 --acquire --system ABSENTE --json)
string(JSON msg GET "${doc}" error message)
egal("${msg}" "PAS DE CARTE D'ACQUISITION EN SERVICE.")

# An unknown stem is a usage error that lists the stems found.
execute_process(COMMAND ${CLI} run --system SIGNAL --json RESULT_VARIABLE rc
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
egal(${rc} 2)
if(NOT err MATCHES "--system : SIGNAL \\(systèmes trouvés : AUCUNE CARTE, ABSENTE, SIMULATION\\)")
  message(FATAL_ERROR "usage error: ${err}")
endif()
# Given twice, refused.
execute_process(COMMAND ${CLI} run --system SIMULATION --system ABSENTE RESULT_VARIABLE rc
                OUTPUT_QUIET ERROR_QUIET)
egal(${rc} 2)

# The usage text shows it.
execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE aide)
if(NOT aide MATCHES "\\[--system SOUCHE\\]")
  message(FATAL_ERROR "no --system in the usage text:\n${aide}")
endif()
