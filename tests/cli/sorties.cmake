# "pelavorine-cli run --output": an analog output of the simulated interface set from the
# command line, emitted during the acquisition and read back on the input wired to it (EA6 on
# SA1, EA7 on SA2).
include(${CMAKE_CURRENT_LIST_DIR}/commun.cmake)

set(ENV{PELAVORINE_INTERFACES} ${INTERFACES})
set(ENV{PELAVORINE_SIMULATION_FAST} 1)
file(REMOVE_RECURSE ${WORK}/config-sorties)
set(ENV{PELAVORINE_CONFIG_DIR} ${WORK}/config-sorties)

# Within the 16-bit codes of the ±10 V calibre (0.3 mV).
set(deux "(1\\.999[0-9]*|2|2\\.000[0-9]*)")
set(un "(0\\.999[0-9]*|1|1\\.000[0-9]*)")
set(zero "-?(0|0\\.000[0-9]*|[0-9.]+e-[0-9]+)")
function(vaut variable index motif)
  string(JSON v GET "${doc}" variables ${variable} points ${index})
  if(NOT v MATCHES "^${motif}$")
    message(FATAL_ERROR "${variable}[${index}] = ${v}, expected ${motif}\n${doc}")
  endif()
endfunction()

# A ±2 V sine of 5 periods during the acquisition: 40 points a period, EA6 sees it in the
# same scan (index 10 is a quarter period).
lancer(0 run --points 200 --tbase 0.0001 --output "SA1=SINUSOIDE,-2,2,5" --inputs EA6
       --acquire --line "M=MAX(EA6)" --line "N=MIN(EA6)" --show EA6,SA1,M,N --json)
string(JSON n GET "${doc}" variables EA6 count)
egal(${n} 200)
vaut(EA6 0 "${zero}")
vaut(EA6 10 "${deux}")
vaut(EA6 20 "${zero}")
vaut(EA6 30 "-${deux}")
vaut(EA6 50 "${deux}")
string(JSON m GET "${doc}" variables M value)
string(JSON mini GET "${doc}" variables N value)
if(NOT m MATCHES "^${deux}$" OR NOT mini MATCHES "^-${deux}$")
  message(FATAL_ERROR "M = ${m}, N = ${mini}")
endif()
string(JSON e TYPE "${doc}" error)
egal(${e} NULL)

# Blanks and case do not matter; the mode is named. A saw tooth of 2 periods on SA2: the
# crest a quarter period in, the trough at three quarters.
lancer(0 run --points 200 --tbase 0.0001 --output "SA2 = dent de scie, -1, 1, 2, durant"
       --inputs EA7 --acquire --show EA7 --json)
vaut(EA7 25 "${un}")
vaut(EA7 75 "-${un}")

# A variable as the form (one that holds points: EA0 of a saved acquisition): SA1 repeats EA0
# during the next one, and EA6 sees it one scan later (the 50 Hz crest of EA0 is at index 50).
file(REMOVE ${WORK}/sorties.PL2)
lancer(0 run --points 200 --tbase 0.0001 --inputs EA0 --acquire --save ${WORK}/sorties.PL2)
lancer(0 run ${WORK}/sorties.PL2 --output "SA1=EA0,0,0,1" --inputs EA0,EA6 --acquire
       --show EA0,EA6 --json)
vaut(EA0 50 "${deux}")
vaut(EA6 51 "${deux}")

# What the work cannot take is an error of the run.
lancer(1 run --output "SA1=NOPE,0,1,1" --json)
string(JSON msg GET "${doc}" error message)
egal("${msg}" "Variable inconnue : NOPE")
lancer(1 run --output "SA9=RAMPE,0,1,1" --json)
string(JSON msg GET "${doc}" error message)
egal("${msg}" "Sortie inconnue : SA9")

# A bad form or value is a usage error.
foreach(valeur "SA1=2SIN,-2,2,5|forme inconnue : 2SIN"
               "SA1=SINUSOIDE,-2,2,20|nombre de périodes entre 0.5 et 10 : 20"
               "SA1=SINUSOIDE,-2,deux,5|tension incorrecte : deux"
               "SA1=SINUSOIDE,-2,2,5,7|mode 0 (SEULE), 1 (DURANT) ou 2 (APRES) : 7"
               "SA1=SINUSOIDE,-2,2|NOM=FORME,MINIMUM,MAXIMUM,PERIODES[,MODE] attendu")
  string(REPLACE "|" ";" parties "${valeur}")
  list(GET parties 0 option)
  list(GET parties 1 raison)
  execute_process(COMMAND ${CLI} run --output ${option} --acquire RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "--output ${option}: status ${rc}, expected 2\n${out}${err}")
  endif()
  string(FIND "${err}" "valeur incorrecte pour --output : ${option} (${raison})" trouve)
  if(trouve LESS 0)
    message(FATAL_ERROR "--output ${option}: no '${raison}' in\n${err}")
  endif()
endforeach()
