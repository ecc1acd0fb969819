# "pelavorine-cli measure": the automatic measurements of one curve after run's steps.
include(${CMAKE_CURRENT_LIST_DIR}/commun.cmake)

set(ENV{PELAVORINE_INTERFACES} ${INTERFACES})
set(ENV{PELAVORINE_SIMULATION_FAST} 1)
file(REMOVE_RECURSE ${WORK}/config-mesure)
set(ENV{PELAVORINE_CONFIG_DIR} ${WORK}/config-mesure)

# The simulated EA0 is 2 V · sin(2π · 50 Hz · t): 1000 points at 0.1 ms hold five periods.
set(acquis --points 1000 --tbase 0.0001 --inputs EA0 --acquire --show NBPOINT --json)
set(sinus ${acquis} --curve EA0)
lancer(0 measure ${sinus})
string(JSON e TYPE "${doc}" error)
egal(${e} NULL)
string(JSON courbe GET "${doc}" curve)
egal(${courbe} EA0)
foreach(champ period frequency rms mean minimum maximum first last)
  string(JSON ${champ} GET "${doc}" ${champ})
endforeach()
# Four whole periods between the first rising crossing (t = 0) and the last one: 200 points each.
math(EXPR points "${last} - ${first}")
egal(${points} 800)
if(NOT period MATCHES "^0\\.0(2|1999999[0-9]*|2000000[0-9]*)$"
   OR NOT frequency MATCHES "^(50|49\\.99999[0-9]*|50\\.00000[0-9]*)$"
   OR NOT rms MATCHES "^1\\.41[0-9]*$" OR NOT maximum MATCHES "^(2|1\\.999[0-9]*|2\\.000[0-9]*)$"
   OR NOT minimum MATCHES "^-(2|1\\.999[0-9]*|2\\.000[0-9]*)$"
   OR NOT mean MATCHES "^-?(0|0\\.000[0-9]*|[0-9.]+e-[0-9]+)$")
  message(FATAL_ERROR "not the simulated sine's measures:\n${doc}")
endif()
foreach(panneau "T(s)=20.0 ms" "F(Hz)=50.0 Hz" "Eff=1.41 V" "Max=2.00 V" "Min=-2.00 V")
  string(REPLACE "=" ";" p "${panneau}")
  list(GET p 0 nom)
  list(GET p 1 attendu)
  string(JSON texte GET "${doc}" texts "${nom}")
  egal("${texte}" "${attendu}")
endforeach()

# Two periods asked at the level 0.5 V; the digits of run, at most 12.
lancer(0 measure ${sinus} --periods 2 --level 0.5 --digits 5)
string(JSON first GET "${doc}" first)
string(JSON last GET "${doc}" last)
math(EXPR points "${last} - ${first}")
egal(${points} 400)
string(JSON texte GET "${doc}" texts "T(s)")
egal("${texte}" "20.000 ms")

# A part selected before: only its crossings count, and the extremes are its own.
lancer(0 measure ${sinus} --range 121:640)
string(JSON first GET "${doc}" first)
string(JSON last GET "${doc}" last)
math(EXPR points "${last} - ${first}")
egal(${points} 400)
if(first LESS 121 OR last GREATER 640)
  message(FATAL_ERROR "crossings outside the part selected:\n${doc}")
endif()

# The settings are kept by the work file saved.
lancer(0 measure ${sinus} --save ${WORK}/mesure.PL2)
lancer(0 info ${WORK}/mesure.PL2 --json)
string(JSON n LENGTH "${doc}" records)
set(trouve "")
math(EXPR fin "${n} - 1")
foreach(i RANGE ${fin})
  string(JSON tag GET "${doc}" records ${i} tag)
  if(tag STREQUAL "MES")
    string(JSON trouve GET "${doc}" records ${i} size)
  endif()
endforeach()
egal("${trouve}" 27)

# A constant made by the sheet has no period: no frequency, mean and RMS over every point.
lancer(0 measure --line "C=2+0*T" --curve C --json)
string(JSON period GET "${doc}" period)
string(JSON f TYPE "${doc}" frequency)
string(JSON mean GET "${doc}" mean)
string(JSON first GET "${doc}" first)
string(JSON last GET "${doc}" last)
string(JSON texte GET "${doc}" texts "F(Hz)")
egal("${period}/${f}/${mean}/${first}/${last}/${texte}" "0/NULL/2/1/200/ ***")

# A curve that does not exist, with curves to offer or none at all; a variable that is no
# curve.
lancer(1 measure ${acquis} --curve NOPE)
string(JSON msg GET "${doc}" error message)
egal("${msg}" "Variable inconnue : NOPE")
lancer(1 measure --curve NOPE --json)
string(JSON msg GET "${doc}" error message)
egal("${msg}" "Variable inconnue : NOPE")
lancer(1 measure --curve T --json)
string(JSON msg GET "${doc}" error message)
egal("${msg}" "Pas de courbe valide (l'abscisse doit être croissante)")

# Without a curve, or with a period count beyond the form's, the command is refused.
lancer(2 measure --json)
lancer(2 measure --curve EA0 --periods 101)
lancer(2 measure --curve EA0 --range 10:5)

# For a person: the six panels, with the values they show.
lancer(0 measure --points 1000 --tbase 0.0001 --inputs EA0 --acquire --curve EA0 --show NBPOINT)
foreach(ligne "T\\(s\\) +20\\.0 ms" "F\\(Hz\\) +50\\.0 Hz" "Eff +1\\.41 V")
  if(NOT doc MATCHES "${ligne}")
    message(FATAL_ERROR "'${ligne}' missing from:\n${doc}")
  endif()
endforeach()
# Without --show the person reads the measurements, not a thousand values of every variable.
lancer(0 measure --points 1000 --tbase 0.0001 --inputs EA0 --acquire --curve EA0)
if(doc MATCHES "EA0 \\(1000 points\\)" OR NOT doc MATCHES "Eff +1\\.41 V")
  message(FATAL_ERROR "measurements not alone:\n${doc}")
endif()
