# "pelavorine-cli process": one processing command after run's steps.
include(${CMAKE_CURRENT_LIST_DIR}/commun.cmake)
cmake_policy(SET CMP0054 NEW)

set(ENV{PELAVORINE_INTERFACES} ${INTERFACES})
set(ENV{PELAVORINE_SIMULATION_FAST} 1)
file(REMOVE_RECURSE ${WORK}/config-traitement)
set(ENV{PELAVORINE_CONFIG_DIR} ${WORK}/config-traitement)

# T = 0, 0.125 … 1: an exact binary step.
set(base --points 9 --tbase 0.125)

# Fails unless the value (a JSON number) matches the pattern.
function(nombre valeur motif)
  if(NOT "${valeur}" MATCHES "${motif}")
    message(FATAL_ERROR "got '${valeur}', expected ${motif} in\n${doc}")
  endif()
endfunction()

# Derivation: dT²/dT = 2T, a stored variable in the source's window.
lancer(0 process ${base} --line "U=T*T" --op derive --source U --dest DU --show DU --json)
string(JSON d GET "${doc}" destination)
string(JSON n GET "${doc}" variables DU count)
string(JSON genre GET "${doc}" variables DU genre)
string(JSON p GET "${doc}" variables DU points 4)
egal("${d}/${n}/${genre}" "DU/9/2")
nombre("${p}" "^(1|0\\.99999999[0-9]*|1\\.0000000[0-9]*)$")

# Derivation smoothed, integration into a curve, smoothing and copy all make their variable.
foreach(op "derive --smooth-derivative" "integrate --no-scale-adapt" "smooth --order 4" copy)
  separate_arguments(op)
  lancer(0 process ${base} --line "U=T*T" --op ${op} --source U --dest V --show V --json)
  string(JSON n GET "${doc}" variables V count)
  egal("${n}" 9)
endforeach()

# The area: 2T from 0.25 to 0.75 is 0.5, its opposite with the bounds reversed; nothing made.
lancer(0 process ${base} --line "U=2*T" --op area --source U --from 0.25 --to 0.75 --json)
string(JSON v GET "${doc}" value)
string(JSON d TYPE "${doc}" destination)
egal("${v}/${d}" "0.5/NULL")
lancer(0 process ${base} --line "U=2*T" --op area --source U --from 0.75 --to 0.25 --json)
string(JSON v GET "${doc}" value)
egal("${v}" "-0.5")
# Without bounds the area runs over the whole abscissa.
lancer(0 process ${base} --line "U=2*T" --op area --source U --json)
string(JSON v GET "${doc}" value)
egal("${v}" "1")

# Resampling a line onto 11 points from 0.2 to 0.7 (limits given in either order): the values,
# and the abscissa origin 0.2, step 0.05, named after the window's abscissa.
lancer(0 process ${base} --line "U=3*T+1" --op resample --source U --dest R --from 0.7 --to 0.2
  --count 11 --show R --json)
string(JSON n GET "${doc}" variables R count)
string(JSON x0 GET "${doc}" variables R x 0)
string(JSON x10 GET "${doc}" variables R x 10)
string(JSON p0 GET "${doc}" variables R points 0)
string(JSON abscisse GET "${doc}" variables R abscissa)
egal("${n}/${abscisse}" "11/T")
nombre("${x0}" "^0\\.2(0000000[0-9]*)?$")
nombre("${x10}" "^0\\.(7|69999999[0-9]*)$")
nombre("${p0}" "^1\\.6(0000000[0-9]*)?$")

# Part of a curve: points 3 to 5 with their abscissas; markers on one abscissa make nothing.
lancer(0 process ${base} --line "U=10*T" --op part --source U --dest MORCEAU --range 3:5
  --show MORCEAU --json)
string(JSON n GET "${doc}" variables MORCEAU count)
string(JSON p0 GET "${doc}" variables MORCEAU points 0)
string(JSON x0 GET "${doc}" variables MORCEAU x 0)
egal("${n}/${p0}/${x0}" "3/2.5/0.25")
lancer(0 process ${base} --line "U=10*T" --op part --source U --dest MORCEAU --range 4:4 --json
  --show MORCEAU)
string(JSON d TYPE "${doc}" destination)
string(JSON v TYPE "${doc}" variables MORCEAU)
egal("${d}/${v}" "NULL/NULL")

# The ramp: 1000 points from 0 to 9.99 go by 0.01; or from a first value and a step.
lancer(0 process --points 1000 --op ramp --dest RAMPE --first 0 --last 9.99 --unit mA
  --windows 1,3 --show RAMPE --json)
string(JSON pas GET "${doc}" step)
string(JSON n GET "${doc}" variables RAMPE count)
string(JSON unite GET "${doc}" variables RAMPE unit)
nombre("${pas}" "^0\\.01(0000000[0-9]*)?$")
egal("${n}/${unite}" "1000/mA")
lancer(0 process --points 5 --op ramp --dest RAMPE --first 1 --step 0.5 --show RAMPE --json)
string(JSON z GET "${doc}" last)
string(JSON p GET "${doc}" variables RAMPE points 4)
egal("${z}/${p}" "3/3")

# An existing destination is replaced only with --replace; refused, the work stays as it was.
file(REMOVE ${WORK}/traitement.PL2)
lancer(0 process ${base} --line "U=T*T" --op derive --source U --dest DU --save ${WORK}/traitement.PL2)
lancer(1 process ${WORK}/traitement.PL2 --op smooth --source U --dest DU --show DU --json)
string(JSON message GET "${doc}" error message)
string(JSON p GET "${doc}" variables DU points 8)
egal("${message}" "Variable déjà présente : DU (--replace pour la remplacer)")
nombre("${p}" "^(2|1\\.99999999[0-9]*|2\\.0000000[0-9]*)$")
lancer(0 process ${WORK}/traitement.PL2 --op smooth --source U --dest DU --replace --show DU --json)
string(JSON p GET "${doc}" variables DU points 8)
egal("${p}" 1) # the smoothed T² ends on the last point, 1
lancer(1 process ${WORK}/traitement.PL2 --op ramp --dest DU --first 0 --step 1)

# The failures, with the message the desk shows; the kernel's text for a failed derivative.
function(echec message)
  lancer(1 ${ARGN} --json)
  string(JSON m GET "${doc}" error message)
  egal("${m}" "${message}")
endfunction()
echec("Source incorrecte" process ${base} --line "U=T" --op derive --source NOPE --dest D)
echec("Impossible d'utiliser cette variable comme destination"
  process ${base} --line "U=T*T" --line "K=2*T" --op derive --source U --dest K --replace)
echec("Impossible de créer la variable destination"
  process ${base} --line "U=T" --op derive --source U --dest 2D)
echec("Limites égales" process ${base} --line "U=T" --op resample --source U --dest R --from 0.5
  --to 0.5)
echec("PAS DE COURBE A TRAITER" process --op derive --source T --dest D)
echec("Nom incorrect ou création impossible" process --op ramp --dest PI --first 0 --step 1)
lancer(1 process ${base} --line "U=3*T" --line "X=1+0*T" --op derive --source U --wrt X --dest D
  --json)
string(JSON code GET "${doc}" error code)
string(JSON d TYPE "${doc}" destination)
egal("${code}/${d}" "1/NULL")

# Usage: options that do not go with the operation, missing ones, unknown values.
lancer(2 process --op bogus --source U --dest D)
lancer(2 process --op derive --source U)
lancer(2 process --op derive --dest D)
lancer(2 process --op area --source U --dest D)
lancer(2 process --op derive --source U --dest D --order 4)
lancer(2 process --op smooth --source U --dest D --range 1:3)
lancer(2 process --op smooth --source U --dest D --order 1)
lancer(2 process --op resample --source U --dest D --count 1)
lancer(2 process --op ramp --dest R --first 0 --last 1 --step 1)
lancer(2 process --op ramp --dest R --last 1)
lancer(2 process --op ramp --dest R --first 0 --step 1 --windows 9)
lancer(2 process --op ramp --source U --dest R --first 0 --step 1)

# For a person: what was made.
lancer(0 process ${base} --line "U=T*T" --op derive --source U --dest DU)
if(NOT doc MATCHES "Dérivation de courbe : DU \\(9 points\\) depuis U")
  message(FATAL_ERROR "not for a person:\n${doc}")
endif()
lancer(0 process ${base} --line "U=2*T" --op area --source U --from 0.25 --to 0.75)
if(NOT doc MATCHES "Valeur = 0\\.5")
  message(FATAL_ERROR "not for a person:\n${doc}")
endif()
