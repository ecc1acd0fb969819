# "pelavorine-cli fourier": the spectrum of one signal after run's steps.
include(${CMAKE_CURRENT_LIST_DIR}/commun.cmake)

set(ENV{PELAVORINE_INTERFACES} ${INTERFACES})
set(ENV{PELAVORINE_SIMULATION_FAST} 1)
file(REMOVE_RECURSE ${WORK}/config-fourier)
set(ENV{PELAVORINE_CONFIG_DIR} ${WORK}/config-fourier)

# Fails unless the number lies between mini and maxi.
function(entre quoi valeur mini maxi)
  if(NOT (valeur GREATER_EQUAL mini AND valeur LESS_EQUAL maxi))
    message(FATAL_ERROR "${quoi}: got '${valeur}', expected between ${mini} and ${maxi}")
  endif()
endfunction()

function(champs)
  foreach(champ ${ARGN})
    string(JSON v GET "${doc}" ${champ})
    set(${champ} "${v}" PARENT_SCOPE)
  endforeach()
endfunction()

# The amplitude at point j (frequency j·Δf) of S_Module.
function(amplitude j sortie)
  string(JSON v GET "${doc}" variables S_Module points ${j})
  set(${sortie} "${v}" PARENT_SCOPE)
endfunction()

# The simulated EA1 is a 50 Hz square wave of ±1 V. 1024 points at 625 µs hold 32 whole
# periods of 32 samples: the whole curve is transformed as it is, Δf = 1.5625 Hz, and the
# harmonic k lies at point 32k. The sampled wave's odd harmonics are 1/(8·sin(πk/32)), within
# 5 % of 4/(πk) up to k = 5; its even harmonics and mean vanish.
set(carre --points 1024 --tbase 0.000625 --inputs EA1 --acquire --signal EA1 --json)
lancer(0 fourier ${carre})
string(JSON error TYPE "${doc}" error)
champs(frequency_step size signal frequency largest_amplitude)
set(naturelle ${largest_amplitude})
egal("${error}|${frequency_step}|${size}|${signal}|${frequency}" "NULL|1.5625|1024|EA1|F")
string(JSON f GET "${doc}" variables F points 32)
egal("${f}" "50")
# Each odd harmonic k: point 32k, between 4/(πk) and 5 % above.
foreach(cas "32;1.27324;1.33690" "96;0.42441;0.44563" "160;0.25465;0.26738")
  list(GET cas 0 j)
  list(GET cas 1 bas)
  list(GET cas 2 haut)
  amplitude(${j} a)
  entre("point ${j}" ${a} ${bas} ${haut})
endforeach()
foreach(j 0 64 128)
  amplitude(${j} a)
  entre("point ${j}" ${a} -1e-9 1e-9)
endforeach()

# Whole periods: two periods between rising crossings of 0.5 V (400 of 1000 points at 0.1 ms),
# resampled to 512 points; the fundamental at point 2, about 50 Hz.
set(periodes --points 1000 --tbase 0.0001 --inputs EA1 --acquire --signal EA1 --json)
lancer(0 fourier ${periodes} --part periods --periods 2 --level 0.5)
champs(size frequency_step)
egal("${size}" 512)
entre("Δf" ${frequency_step} 24.9 25.0)
amplitude(2 a1)
amplitude(6 a3)
amplitude(4 a2)
entre("fundamental" ${a1} 1.26 1.29)
entre("third" ${a3} 0.42 0.43)
entre("second" ${a2} -0.01 0.01)
# A part selected before: its points only, resampled to the next power of two.
lancer(0 fourier ${periodes} --part selection --range 1:401)
champs(size frequency_step)
egal("${size}" 512)
entre("Δf" ${frequency_step} 24.9 25.0)

# Kept by the work file saved: the spectra asked for and the weighting.
file(REMOVE ${WORK}/fourier.PL2)
# Hann keeps the fundamental's amplitude but spreads half of it on each neighbouring bin, where
# the natural window leaves nothing: the bin just below 50 Hz tells the weighting apart.
lancer(0 fourier ${carre} --weighting hann --spectra amplitude,power --save ${WORK}/fourier.PL2)
champs(largest_amplitude spectra)
set(hann ${largest_amplitude})
string(JSON voisin GET "${doc}" variables S_Module points 31)
lancer(0 info ${WORK}/fourier.PL2 --json)
string(JSON n LENGTH "${doc}" records)
set(taille "")
math(EXPR fin "${n} - 1")
foreach(i RANGE ${fin})
  string(JSON tag GET "${doc}" records ${i} tag)
  if(tag STREQUAL "ANA")
    string(JSON taille GET "${doc}" records ${i} size)
  endif()
endforeach()
egal("${taille}" 195)
lancer(0 fourier ${WORK}/fourier.PL2 --signal EA1 --json)
champs(largest_amplitude)
string(JSON puissance GET "${doc}" spectra 1 name)
string(JSON voisinRelu GET "${doc}" variables S_Module points 31)
egal("${largest_amplitude}|${puissance}|${voisinRelu}" "${hann}|S_Puis|${voisin}")
if(voisinRelu LESS 0.5)
  message(FATAL_ERROR "the weighting was not kept:\n${doc}")
endif()

# Errors: a signal the dialog does not offer, periods not found, no signal to offer at all.
lancer(1 fourier ${WORK}/fourier.PL2 --signal NOPE --json)
string(JSON msg GET "${doc}" error message)
egal("${msg}" "Aucune courbe à analyser n'est définie")
lancer(1 fourier ${periodes} --part periods --periods 50)
string(JSON msg GET "${doc}" error message)
egal("${msg}" "Signal non périodique ou pas assez de périodes affichées")
lancer(1 fourier --signal T --json)
string(JSON msg GET "${doc}" error message)
egal("${msg}" "Pas de courbe à analyser")

# Options that do not go together, or out of their range.
lancer(2 fourier --json)
lancer(2 fourier --signal EA1 --periods 2)
lancer(2 fourier --signal EA1 --part periods --level 0.5)
lancer(2 fourier --signal EA1 --range 1:10)
lancer(2 fourier --signal EA1 --part selection)
lancer(2 fourier --signal EA1 --db)
lancer(2 fourier --signal EA1 --spectra amplitude --db)
lancer(2 fourier --signal EA1 --weighting square)
lancer(2 fourier --signal EA1 --validity 11)

# For a person: the signal, the size, the step and the spectra's windows.
lancer(0 fourier --points 1024 --tbase 0.000625 --inputs EA1 --acquire --signal EA1
  --spectra amplitude,phase)
foreach(ligne "de EA1 : 1024 points, incrément 1.5625 Hz" "S_Module : fenêtre 9"
    "S_Arg : fenêtre 13")
  string(FIND "${doc}" "${ligne}" trouve)
  if(trouve LESS 0)
    message(FATAL_ERROR "'${ligne}' missing from:\n${doc}")
  endif()
endforeach()
