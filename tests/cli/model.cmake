# "pelavorine-cli model": a model fitted to one curve after run's steps.
include(${CMAKE_CURRENT_LIST_DIR}/commun.cmake)
# Quoted texts are texts, never variable names (a parameter is called b).
cmake_policy(SET CMP0054 NEW)

set(ENV{PELAVORINE_INTERFACES} ${INTERFACES})
set(ENV{PELAVORINE_SIMULATION_FAST} 1)
file(REMOVE_RECURSE ${WORK}/config-modele)
set(ENV{PELAVORINE_CONFIG_DIR} ${WORK}/config-modele)

# The simulated EA3 is the charge 5 V · (1 − e^(−t/10 ms)): 1000 points at 0.1 ms.
set(charge --points 1000 --tbase 0.0001 --inputs EA3 --acquire --show NBPOINT,Modèle --json --y EA3)

function(parametre nom sortie)
  string(JSON n LENGTH "${doc}" parameters)
  math(EXPR fin "${n} - 1")
  foreach(i RANGE ${fin})
    string(JSON p GET "${doc}" parameters ${i} name)
    if(p STREQUAL "${nom}")
      string(JSON v GET "${doc}" parameters ${i} value)
      string(JSON t GET "${doc}" parameters ${i} tolerance)
      set(${sortie} "${v}" PARENT_SCOPE)
      set(${sortie}_tolerance "${t}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no parameter ${nom} in\n${doc}")
endfunction()

# "Exponentielle" with 50 mV on Y: Tau is 10 ms, with its tolerance.
lancer(0 model ${charge} --catalogue 6 --dy 0.05)
string(JSON statut GET "${doc}" status)
string(JSON resultat GET "${doc}" result)
string(JSON modele GET "${doc}" model)
egal("${statut}/${modele}" "0/6")
if(NOT resultat MATCHES "^Optimum trouvé :  r=")
  message(FATAL_ERROR "no optimum:\n${doc}")
endif()
parametre(Tau tau)
if(NOT tau MATCHES "^0\\.0(099999|1000000|1$)" OR tau_tolerance STREQUAL "" OR tau_tolerance GREATER 0.001)
  message(FATAL_ERROR "Tau ${tau} ± ${tau_tolerance}:\n${doc}")
endif()
# Each parameter in the unit the formula gives it: EA3 in V against T in s.
foreach(i 0 1 2 3)
  string(JSON nom GET "${doc}" parameters ${i} name)
  string(JSON unite GET "${doc}" parameters ${i} unit)
  string(APPEND unites "${nom}:${unite} ")
endforeach()
egal("${unites}" "Yp:V Yo:V Xo:s Tau:s ")
# For a person: two significant digits of the tolerance, the value to the same place, the
# unit ("Tau = 0.010000 ± 0.000016 s", not "Tau = 0.01 ±20 E-6").
string(REPLACE "--json" "" charge_texte "${charge}")
lancer(0 model ${charge_texte} --catalogue 6 --dy 0.05)
if(NOT doc MATCHES "\n  Tau = 0[.]0(099|100)[0-9][0-9] ± 0[.]0000[0-9][0-9] s\n"
   OR NOT doc MATCHES "\n  Yp = [45][.][09][0-9]+ ± 0[.]00[0-9][0-9] V\n")
  message(FATAL_ERROR "parameters for a person:\n${doc}")
endif()
lancer(0 model ${charge} --catalogue 6 --dy 0.05)

# The model variable is the work's, drawn against the curve's abscissa.
string(JSON points GET "${doc}" variables "Modèle" count)
egal(${points} 1000)

# A typed formula that is a catalogue one selects it; without uncertainties no tolerance.
lancer(0 model --line "U=3+2*T" --show U --json --y U --formula "A+B*X")
string(JSON modele GET "${doc}" model)
string(JSON t TYPE "${doc}" parameters 1 tolerance)
egal("${modele}/${t}" "1/NULL")
parametre(b b)
if(NOT b MATCHES "^(2|1\\.99999[0-9]*|2\\.00000[0-9]*)$")
  message(FATAL_ERROR "b = ${b}:\n${doc}")
endif()

# --x: the window's abscissa becomes X, as choosing it in the window does (b = 3, not 6).
lancer(0 model --line "X=2*T" --line "U=3*X+1" --show U --json --y U --x X --catalogue 1)
parametre(b penteX)
if(NOT penteX MATCHES "^(3|2\\.99999[0-9]*|3\\.00000[0-9]*)$")
  message(FATAL_ERROR "b = ${penteX} against X:\n${doc}")
endif()

# A user function with its start values and a fixed parameter.
lancer(0 model ${charge} --formula "A*EXP(-X/TAU)+B" --start A=-5,TAU=0.02,B=5 --fixed B)
parametre(TAU tau)
parametre(B b)
egal("${b}" 5)
if(NOT tau MATCHES "^0\\.0(099|100)")
  message(FATAL_ERROR "TAU ${tau}:\n${doc}")
endif()

# A Fourier model of the simulated EA0 sine: its frequency, and no parameter rows.
lancer(0 model --points 1000 --tbase 0.0001 --inputs EA0 --acquire --show NBPOINT --json
  --y EA0 --catalogue 9)
string(JSON f GET "${doc}" frequency)
if(NOT f MATCHES "^(50|49\\.9[0-9]*|50\\.0[0-9]*)$")
  message(FATAL_ERROR "frequency ${f}:\n${doc}")
endif()

# Errors: a formula error with its column, an unknown parameter, a curve that does not exist.
lancer(1 model ${charge} --formula "A*(X+B")
string(JSON colonne GET "${doc}" error column)
string(JSON message GET "${doc}" error message)
egal("${colonne}/${message}" "7/signe ) manquant")
lancer(1 model ${charge} --formula "A*X+B" --start C=1)
string(JSON message GET "${doc}" error message)
egal("${message}" "Paramètre inconnu : C")
lancer(1 model --points 1000 --tbase 0.0001 --inputs EA3 --acquire --json --y NOPE --catalogue 1)
lancer(1 model --json --y T --catalogue 1)
string(JSON message GET "${doc}" error message)
egal("${message}" "Pas de courbe à modéliser")

# Usage: one of --catalogue and --formula, a start value that is not NAME=VALUE.
lancer(2 model --y EA3 --catalogue 1 --formula "A*X")
lancer(2 model --y EA3)
lancer(2 model --y EA3 --formula "A*X" --start A)
lancer(2 model --y EA3 --catalogue 15)

# For a person: the parameters and the result line.
lancer(0 model --line "U=3+2*T" --y U --catalogue 1)
if(NOT doc MATCHES "  b = 2" OR NOT doc MATCHES "Optimum trouvé")
  message(FATAL_ERROR "not for a person:\n${doc}")
endif()
