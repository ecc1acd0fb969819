# "pelavorine-cli run FILE.PH2": a sectioned text file read into the work, its points listed;
# a damaged one reports the read error.
set(W ${WORK}/gravimod)
file(REMOVE_RECURSE ${W})
file(MAKE_DIRECTORY ${W})

include(${CMAKE_CURRENT_LIST_DIR}/commun.cmake)

set(entete "PROGRAMME 2.5\n4\n[DONNEES]\nU 1 3 2 0 2 0 0 0 1 0 T\n \nU\nV\ndt=1\n")
file(WRITE ${W}/essai.PH2 "${entete}1.5\n2.5\n3.5\n[CALCULS]\n1\nW=U*2\n[NOTES]\n1\nlu\n")
lancer(0 run ${W}/essai.PH2 --show U,W --json)
string(JSON e TYPE "${doc}" error)
egal(${e} NULL)
string(JSON u0 GET "${doc}" variables U points 0)
string(JSON u2 GET "${doc}" variables U points 2)
string(JSON w2 GET "${doc}" variables W points 2)
egal("${u0}/${u2}/${w2}" "1.5/3.5/7")

# The third point is missing: nothing is read and the run reports the read error.
file(WRITE ${W}/abime.PH2 "${entete}1.5\n2.5\n")
lancer(1 run ${W}/abime.PH2 --json)
string(JSON k GET "${doc}" error code)
string(JSON m GET "${doc}" error message)
egal("${k}/${m}" "1/Erreur en lecture")
