# Values that are no numbers a run can use are refused with a French message, never run with
# NaN or infinities, and nothing is cut silently.
include(${CMAKE_CURRENT_LIST_DIR}/commun.cmake)
set(ENV{PELAVORINE_CONFIG_DIR} ${WORK}/config-valeurs)

string(REPEAT "b" 130 longue)
# Each case: the status expected, then the arguments, "~" between them.
set(cas
  "2|run~--tbase~inf"
  "2|run~--tbase~nan"
  "2|run~--points~12~--tbase~-1e-3"
  "2|model~--line~U=T~--y~U~--formula~a*X~--start~a=NaN"
  "2|model~--line~U=T~--y~U~--formula~a*X+${longue}"
  "2|vectors~--line~X=T~--line~Y=T~--x~X~--y~Y~--t~T~--interval~-1"
  "2|vectors~--line~X=T~--line~Y=T~--x~X~--y~Y~--t~T~--interval~inf")
foreach(c ${cas})
  string(REPLACE "~" ";" parties "${c}")
  string(REPLACE "|" ";" parties "${parties}")
  list(POP_FRONT parties statut)
  lancer(${statut} ${parties})
endforeach()

# A ramp from -1e308 to 1e308 steps by more than a double holds.
lancer(1 process --op ramp --dest R --first -1e308 --last 1e308 --json)
string(JSON m GET "${doc}" error message)
egal("${m}" "Dépassement de capacité de calcul")
# A figure into a folder that does not exist says so in French.
lancer(1 plot --line "Y=T" --out ${WORK}/nulle/part/f.png --json)
string(JSON m GET "${doc}" error message)
egal("${m}" "Impossible d'écrire le fichier ${WORK}/nulle/part/f.png : le dossier ${WORK}/nulle/part n'existe pas")
