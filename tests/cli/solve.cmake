# "pelavorine-cli solve": one differential equation solved after run's steps.
include(${CMAKE_CURRENT_LIST_DIR}/commun.cmake)
cmake_policy(SET CMP0054 NEW)

set(ENV{PELAVORINE_INTERFACES} ${INTERFACES})
set(ENV{PELAVORINE_SIMULATION_FAST} 1)
file(REMOVE_RECURSE ${WORK}/config-equation)
set(ENV{PELAVORINE_CONFIG_DIR} ${WORK}/config-equation)

# Fails unless the number lies between mini and maxi.
function(entre valeur mini maxi)
  if(NOT (valeur GREATER_EQUAL mini AND valeur LESS_EQUAL maxi))
    message(FATAL_ERROR "got '${valeur}', expected between ${mini} and ${maxi} in\n${doc}")
  endif()
endfunction()

function(point variable index sortie)
  string(JSON v GET "${doc}" variables "${variable}" points ${index})
  set(${sortie} "${v}" PARENT_SCOPE)
endfunction()

# a·y' + b·y = K with a = b = K = 1 from y(0) = 0 on [0, 5]: y = 1 − e^(−x).
set(equation --excitation 0 --excitation-parameters 0,0,0,1,0,0 --initial 0)
set(charge --form 0 --coefficients 1,1,0,0,0 ${equation} --bounds 0:5)
lancer(0 solve --points 501 ${charge} --show X,Solution --json)
string(JSON e TYPE "${doc}" error)
egal(${e} NULL)
foreach(champ caption method points substeps integration)
  string(JSON ${champ} GET "${doc}" ${champ})
endforeach()
egal("${caption}|${method}|${points}|${substeps}|${integration}"
  "Equation   a.y'+b.y =  K|first-order|501|1|X")
string(JSON n GET "${doc}" variables Solution count)
string(JSON x GET "${doc}" variables X points 500)
string(JSON abscisse GET "${doc}" variables Solution abscissa)
egal("${n}|${x}|${abscisse}" "501|5|X")
point(Solution 100 y1)
point(Solution 500 y5)
entre(${y1} 0.6321205587 0.6321205590) # 1 − e^(−1)
entre(${y5} 0.9932620529 0.9932620531) # 1 − e^(−5)
# The curves not shown are deleted when the dialog closes.
lancer(0 solve --points 501 ${charge} --show Dérivée,Excitation --json)
string(JSON d TYPE "${doc}" variables Dérivée)
string(JSON ex TYPE "${doc}" variables Excitation)
egal("${d}|${ex}" "NULL|NULL")

# y'' + 4π²·y = 0 from y(0) = 1: cos(2πx) and its derivative −2π·sin(2πx), 3 steps an interval.
lancer(0 solve --points 201 --form 1 --coefficients 1,0,39.47841760435743,0,0 --excitation 0
  --excitation-parameters 0,0,0,0,0,0 --bounds 0:1 --initial 1,0 --curves solution,derivative
  --show Solution,Dérivée --json)
foreach(champ method substeps)
  string(JSON ${champ} GET "${doc}" ${champ})
endforeach()
egal("${method}|${substeps}" "second-order|3")
point(Solution 200 y)
point(Dérivée 50 d)
entre(${y} 0.9999999 1.0000001)
entre(${d} -6.2831854 -6.2831852)
string(JSON fenetres GET "${doc}" windows)
string(REGEX REPLACE "[ \n]" "" fenetres "${fenetres}")
egal("${fenetres}" "[1,2]")

# Van der Pol in the phase plane: the derivative is drawn against the solution, which grows
# from 0.1 into the limit cycle of amplitude 2.
lancer(0 solve --points 1001 --form 2 --coefficients 1,-1,1,1,0 --excitation 0
  --excitation-parameters 0,0,0,0,0,0 --bounds 0:40 --initial 0.1 --curves derivative
  --phase-plane --show Solution,Dérivée --json)
string(JSON plan GET "${doc}" phase_plane)
string(JSON fenetres GET "${doc}" windows)
string(REGEX REPLACE "[ \n]" "" fenetres "${fenetres}")
egal("${plan}|${fenetres}" "ON|[2]")
foreach(i 10 333 999)
  string(JSON x GET "${doc}" variables Dérivée x ${i})
  point(Solution ${i} y)
  egal("${x}" "${y}")
endforeach()
set(amplitude 0)
foreach(i RANGE 750 1000 2)
  point(Solution ${i} y)
  if(y GREATER amplitude)
    set(amplitude ${y})
  endif()
endforeach()
entre(${amplitude} 1.97 2.03)

# The shift: y' + y = x + 1 from 0 is y = x, delayed by the 10 points that 1 spans.
lancer(0 solve --points 101 --form 0 --coefficients 1,1,0,0,0 --excitation 1
  --excitation-parameters 0,0,0,0,1,1 --bounds 0:10 --initial 0 --shift 1 --show Solution --json)
point(Solution 9 avant)
point(Solution 10 debut)
point(Solution 100 fin)
egal("${avant}|${debut}" "0|0")
entre(${fin} 8.999999999 9.000000001)

# Form 0 with a = 0 is algebraic: y = E·sin(2πFx + Phi) / b, no sub-steps.
lancer(0 solve --points 5 --form 0 --coefficients 0,2,0,0,0 --excitation 2
  --excitation-parameters 4,0.25,0,0,0,0 --bounds 0:4 --initial 0 --show Solution --json)
string(JSON method GET "${doc}" method)
string(JSON substeps TYPE "${doc}" substeps)
egal("${method}|${substeps}" "algebraic|NULL")
point(Solution 1 y)
entre(${y} 1.9999999 2.0000001) # 4·sin(π/2)/2

# Errors are the dialog's, in run's error object.
lancer(1 solve --form 0 --coefficients 1,1,0,0,0 ${equation} --bounds 5:5 --json)
string(JSON message GET "${doc}" error message)
egal("${message}" " Bornes d'intégration incorrectes")
lancer(1 solve --form 0 --coefficients 1e-10,-1,0,0,0 --excitation 0
  --excitation-parameters 0,0,0,0,0,0 --bounds 0:1 --initial 1 --json)
string(JSON message GET "${doc}" error message)
egal("${message}" "Dépassement de capacité de calcul")
lancer(1 solve --points 1 ${charge} --json)
string(JSON message GET "${doc}" error message)
egal("${message}" "Nb de points incorrect")

# Usage errors: a value out of its range or of the wrong shape, an option missing or repeated.
lancer(2 solve --form 4 --coefficients 1,1,0,0,0 ${equation} --bounds 0:5)
lancer(2 solve --form 0 --coefficients 1,2 ${equation} --bounds 0:5)
lancer(2 solve --form 0 --coefficients 1,1,0,0,0 ${equation} --bounds 0-5)
lancer(2 solve --form 0 --coefficients 1,1,0,0,0 --excitation 0
  --excitation-parameters 0,0,0,1,0,0 --bounds 0:5 --initial a)
lancer(2 solve --coefficients 1,1,0,0,0 ${equation} --bounds 0:5)
lancer(2 solve ${charge} --curves speed)
lancer(2 solve ${charge} --form 1)

# Saved, the work keeps its equation; solved again from the file it reuses its variables.
set(fichier ${WORK}/equation.PL2)
file(REMOVE ${fichier})
lancer(0 solve --points 51 ${charge} --save ${fichier})
lancer(0 info ${fichier} --json)
string(JSON n LENGTH "${doc}" records)
math(EXPR dernier "${n} - 1")
set(taille "")
foreach(i RANGE ${dernier})
  string(JSON tag GET "${doc}" records ${i} tag)
  if(tag STREQUAL "EQU")
    string(JSON taille GET "${doc}" records ${i} size)
  endif()
endforeach()
egal("${taille}" 210)
lancer(0 solve ${fichier} ${charge} --show Solution,Solution1 --json)
string(JSON n GET "${doc}" variables Solution count)
string(JSON autre TYPE "${doc}" variables Solution1)
egal("${n}|${autre}" "51|NULL")

# For a person: the caption, the method and where the curves went.
lancer(0 solve ${charge})
if(NOT doc MATCHES "Equation   a.y'\\+b.y =  K" OR NOT doc MATCHES "premier ordre"
   OR NOT doc MATCHES "Solution : fenêtre 1")
  message(FATAL_ERROR "not for a person:\n${doc}")
endif()
