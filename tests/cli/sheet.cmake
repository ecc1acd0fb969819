# "pelavorine-cli sheet": the spreadsheet's operations after run's steps.
include(${CMAKE_CURRENT_LIST_DIR}/commun.cmake)
cmake_policy(SET CMP0054 NEW)

file(REMOVE_RECURSE ${WORK}/tableur)
file(MAKE_DIRECTORY ${WORK}/tableur)
set(ENV{PELAVORINE_CONFIG_DIR} ${WORK}/tableur/config)
set(blocs ${DATA}/tableur)

# The points of a variable as the document writes them (cmake would rewrite the reals).
function(points nom sortie)
  if(NOT doc MATCHES "\"${nom}\":{[^}]*\"points\":(\\[[^]]*\\])")
    message(FATAL_ERROR "no points of ${nom} in\n${doc}")
  endif()
  set(${sortie} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# A value of the document; an array of names written without blanks.
function(json sortie)
  string(JSON v GET "${doc}" ${ARGN})
  string(JSON genre TYPE "${doc}" ${ARGN})
  if(genre STREQUAL "ARRAY")
    string(REGEX REPLACE "[ \n]" "" v "${v}")
  endif()
  set(${sortie} "${v}" PARENT_SCOPE)
endfunction()

# A block as a spreadsheet program copies it, pasted at point 3: points 1 and 2 become 0.
lancer(0 sheet --columns X,Y --paste ${blocs}/bloc_en.txt --at 3 --json --show X,Y)
points(X x)
points(Y y)
json(premier pasted 0 first)
json(dernier pasted 0 last)
json(colonne columns 1 name)
string(JSON avertissement TYPE "${doc}" pasted 0 warning)
egal("${x}" "[0,0,1.5,3,-0.5]")
egal("${y}" "[0,0,2,-4.25,1000]")
egal("${premier}/${dernier}/${colonne}/${avertissement}" "3/5/Y/NULL")

# The French one (CR LF, "," decimals, an empty cell, a thousands separator) over Y = 9: the
# empty cell keeps its 9.
file(WRITE ${WORK}/tableur/neufs.txt "9\t9\t9\n9\t9\t9\n9\t9\t9\n")
lancer(0 sheet --columns X,Y,Z --paste ${WORK}/tableur/neufs.txt --paste ${blocs}/bloc_fr.txt
  --json --show X,Y,Z)
points(X x)
points(Y y)
points(Z z)
egal("${x}|${y}|${z}" "[0,0.1,0.2]|[1.5,9,1234.5]|[0.25,0.5,0.75]")

# A calculated column is never written and what was left is said, without failing the run.
file(WRITE ${WORK}/tableur/trois.txt "1\t2\t3\n4\t5\t6\n")
lancer(0 sheet --points 4 --line "C=T*0+7" --columns X,C --paste ${WORK}/tableur/trois.txt
  --json --show X,C)
points(X x)
points(C c)
json(avertissement pasted 0 warning)
json(modifiable columns 1 modifiable)
egal("${x}|${c}|${modifiable}" "[1,4]|[7,7,7,7]|OFF")
egal("${avertissement}" "4 valeurs n'ont pas été collées : colonnes non modifiables, au-delà de la dernière colonne.")

# An unreadable field stops the paste: the points before it stay, the run fails.
file(WRITE ${WORK}/tableur/lettres.txt "1\t2\nA\tB\n5\t6\n")
lancer(1 sheet --columns X,Y --paste ${WORK}/tableur/lettres.txt --json --show X)
json(message error message)
points(X x)
egal("${message}|${x}" "Format des données incorrect|[1]")

# As new variables: the header names them (a unit in brackets dropped), they become the
# columns; then sorted by Courant, descending, the other columns following.
lancer(0 sheet --paste-new ${blocs}/bloc_fr.txt --sort Courant,desc --json --show Temps,Courant)
json(noms pasted 0 variables)
points(Temps temps)
points(Courant courant)
egal("${noms}" "[\"Temps\",\"TensionU\",\"Courant\"]")
egal("${temps}|${courant}" "[0.2,0.1,0]|[0.75,0.5,0.25]")

# Fill forms over the whole column, the statistics, and the copied text; the work file keeps
# the columns.
lancer(0 sheet --points 5 --columns X,Y --fill X,ramp,1,5 --fill Y,constant,2 --fill Y,add,0.5
  --fill Y,multiply,2 --stats X --copy --save ${WORK}/tableur/feuille.PL2 --json --show X,Y)
points(X x)
points(Y y)
json(moyenne statistics X mean)
json(ecart statistics X deviation)
json(copie copy)
egal("${x}|${y}|${moyenne}" "[1,2,3,4,5]|[5,5,5,5,5]|3")
if(NOT ecart MATCHES "^1\\.414213562")
  message(FATAL_ERROR "deviation ${ecart}, expected sqrt(2)")
endif()
string(REPLACE "\r\n" "|" copie "${copie}")
egal("${copie}" "X\tY|1\t5|2\t5|3\t5|4\t5|5\t5")
lancer(0 sheet ${WORK}/tableur/feuille.PL2 --json)
json(colonnes columns)
string(JSON n LENGTH "${colonnes}")
json(premiere columns 0 name)
egal("${n}/${premiere}" "2/X")

# Errors of the operations and of the options.
lancer(1 sheet --columns X --stats Y --json)
json(message error message)
egal("${message}" "Y n'est pas une colonne du tableur (--columns pour la montrer)")
lancer(1 sheet --columns X --paste ${WORK}/tableur/absent.txt --json)
lancer(1 sheet --columns X --sort Y --json)
lancer(2 sheet --at 3)
lancer(2 sheet --fill X,rien,1)
lancer(2 sheet --sort X,bas)
