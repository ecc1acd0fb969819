# "pelavorine-cli variables": the variables table and the points of one table after run's steps.
include(${CMAKE_CURRENT_LIST_DIR}/commun.cmake)

file(REMOVE_RECURSE ${WORK}/config-variables)
set(ENV{PELAVORINE_CONFIG_DIR} ${WORK}/config-variables)

# The names of the rows of "table", joined by blanks.
function(noms sortie)
  string(JSON n LENGTH "${doc}" table)
  set(liste "")
  if(n GREATER 0)
    math(EXPR dernier "${n} - 1")
    foreach(i RANGE ${dernier})
      string(JSON nom GET "${doc}" table ${i} name)
      list(APPEND liste ${nom})
    endforeach()
  endif()
  string(JOIN " " texte ${liste})
  set(${sortie} "${texte}" PARENT_SCOPE)
endfunction()

set(travail --points 5 --line "U=T*1000" --line "K=2" --show K --json)
lancer(0 variables ${travail})
noms(tous)
egal("${tous}" "PI TBASE NBPOINT T U K")
string(JSON genre GET "${doc}" table 3 genre)
string(JSON taille GET "${doc}" table 3 size)
string(JSON tbase GET "${doc}" table 1 value)
string(JSON u GET "${doc}" table 4 value)
egal("${genre}|${taille}|${tbase}|${u}" "Temps|5|200 µs|Table[5]")
# run's document stays whole around the table.
string(JSON k GET "${doc}" variables K value)
egal("${k}" "2")

# The boxes of "SÉLECTION", unchecked one by one.
foreach(cas "--no-scalars;T U" "--no-tables;PI TBASE NBPOINT K" "--no-calculated;PI TBASE NBPOINT K"
        "--no-acquired;PI TBASE NBPOINT T U K")
  list(GET cas 0 option)
  list(GET cas 1 attendus)
  lancer(0 variables ${travail} ${option})
  noms(listes)
  egal("${listes}" "${attendus}")
endforeach()
lancer(0 variables ${travail} --no-scalars --no-tables)
string(JSON n LENGTH "${doc}" table)
egal("${n}" "0")

# The points of U, two by row, in the digits asked for: 5 points on 3 rows.
lancer(0 variables ${travail} --digits 2 --examine U)
string(JSON titre GET "${doc}" examined title)
string(JSON lignes LENGTH "${doc}" examined rows)
string(JSON n1 GET "${doc}" examined rows 0 0)
string(JSON v2 GET "${doc}" examined rows 0 3)
string(JSON v5 GET "${doc}" examined rows 2 1)
string(JSON vide GET "${doc}" examined rows 2 2)
string(JSON maxi GET "${doc}" examined maximum)
egal("${titre}|${lignes}|${n1}|${v2}|${v5}|${vide}|${maxi}"
     "Valeur de la variable U    [5 points]|3| n° 1|0.2|0.8||0.8")

# Only a table can be examined; an unknown name is no variable.
lancer(1 variables ${travail} --examine K)
string(JSON message GET "${doc}" error message)
egal("${message}" "K n'est pas un tableau")
lancer(1 variables ${travail} --examine NOPE)
string(JSON message GET "${doc}" error message)
egal("${message}" "Pas de variable NOPE à examiner")
lancer(2 variables --examine U --examine K)
lancer(2 variables --no-such-box)

# For a person: the table's columns, then the points.
lancer(0 variables --points 3 --line "U=T*1000" --examine U --no-scalars)
if(NOT doc MATCHES "NOM +TAILLE +GENRE +VALEUR\nT +3 +Temps +Table\\[3\\]\nU +3 +calculée +Table\\[3\\]\n")
  message(FATAL_ERROR "table missing from:\n${doc}")
endif()
if(NOT doc MATCHES "Valeur de la variable U    \\[3 points\\]\nMin 0   Max 0.40\n n° 1  0 +n° 2  0.20\n n° 3  0.40\n")
  message(FATAL_ERROR "points missing from:\n${doc}")
endif()

# Listed by --help with its options.
lancer(0 --help)
if(NOT doc MATCHES "pelavorine-cli variables \\[FICHIER\\] \\[options de run\\] \\[--no-scalars\\] \\[--no-tables\\]")
  message(FATAL_ERROR "variables missing from the usage text:\n${doc}")
endif()
