# "pelavorine-cli module": a processing library run on the work without a screen; a broken
# one is run's error and leaves the work as it was.
include(${CMAKE_CURRENT_LIST_DIR}/commun.cmake)

lancer(0 module --library ${EXEMPLE} --show AMORTI,T_EX --json)
string(JSON e TYPE "${doc}" error)
egal(${e} NULL)
string(JSON n GET "${doc}" library_variables 1)
string(JSON t GET "${doc}" variables T_EX points 199)
egal("${n}/${t}" "AMORTI/1")

lancer(1 module --library ${CASSES}/LANCE.so --json)
string(JSON m GET "${doc}" error message)
egal("${m}" "Le module Sinus amorti a échoué : panne simulée")
string(JSON v ERROR_VARIABLE absente GET "${doc}" variables AMORTI)
if(NOT absente)
  message(FATAL_ERROR "AMORTI survived the failed run in\n${doc}")
endif()
