# "pelavorine-cli sensors": the supplied sensor file is built from its text source, and the
# two files are listed, the user's version of a number first.
include(${CMAKE_CURRENT_LIST_DIR}/commun.cmake)

set(dossier ${WORK}/capteurs)
file(REMOVE_RECURSE ${dossier})
file(MAKE_DIRECTORY ${dossier})
set(ENV{PELAVORINE_CONFIG_DIR} ${dossier}/config)
set(ENV{XDG_DATA_HOME} ${dossier}/xdg)

# The committed supplied file is exactly what its source gives.
lancer(0 sensors ${PROGRAMME}/capteurs/catalogue.txt --catalogue ${dossier}/Pelavorine.cpi --json)
string(JSON nombre GET "${doc}" sensors)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${dossier}/Pelavorine.cpi
                ${PROGRAMME}/Pelavorine.cpi RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "data/Pelavorine.cpi differs from what data/capteurs/catalogue.txt gives: "
          "rebuild it with pelavorine-cli sensors data/capteurs/catalogue.txt --catalogue "
          "data/Pelavorine.cpi")
endif()
if(nombre LESS 15)
  message(FATAL_ERROR "only ${nombre} supplied sensors")
endif()

# A user's file that edits supplied sensor 1 and adds one of its own.
file(WRITE ${dossier}/mien.txt "[capteur 1]\ndescription = Ma thermistance\n"
     "voie = T1 ; °C ; 1 => 0 ; 4 => 100 ; 0 ; 100\n\n"
     "[capteur 40]\ndescription = Capteur de force (atelier)\nvoie = F ; N ; 0 => 0 ; 5 => 10 ; 0 ; 10\n")
lancer(0 sensors ${dossier}/mien.txt --catalogue ${dossier}/mien.cpt)
lancer(0 sensors ${dossier}/mien.cpt --supplied ${PROGRAMME}/Pelavorine.cpi --json)
string(JSON liste LENGTH "${doc}" sensors)
math(EXPR attendu "${nombre} + 1")
egal("${liste}" "${attendu}")
string(JSON premier GET "${doc}" sensors 0)
string(JSON d GET "${premier}" description)
string(JSON f GET "${premier}" file)
string(JSON echelle GET "${premier}" channels 0 scale)
string(JSON decalage GET "${premier}" channels 0 offset)
egal("${d}|${f}|${echelle}|${decalage}" "Ma thermistance|user|33.333333333333336|-33.333333333333336")
# The supplied colorimeter: two channels, the choice offered, an extra-unit list.
string(JSON n LENGTH "${doc}" sensors)
math(EXPR dernier "${n} - 1")
foreach(i RANGE ${dernier})
  string(JSON numero GET "${doc}" sensors ${i} number)
  if(numero EQUAL 21)
    string(JSON voies LENGTH "${doc}" sensors ${i} channels)
    string(JSON choix GET "${doc}" sensors ${i} choice)
    string(JSON nom GET "${doc}" sensors ${i} channels 1 name)
    egal("${voies}|${choix}|${nom}" "2|ON|Transmit")
  endif()
  if(numero EQUAL 40)
    string(JSON id GET "${doc}" sensors ${i} id)
    egal("${id}" "0040")
  endif()
endforeach()

# A damaged file is reported, and nothing is listed from it.
file(WRITE ${dossier}/abime.cpt "tronqué")
lancer(1 sensors ${dossier}/abime.cpt --supplied ${PROGRAMME}/Pelavorine.cpi --json)
string(JSON message GET "${doc}" error message)
string(JSON liste LENGTH "${doc}" sensors)
if(NOT message MATCHES "^Fichier capteur absent ou invalide\\." OR NOT liste EQUAL nombre)
  message(FATAL_ERROR "damaged file not reported: ${doc}")
endif()

# A fault in a source is located by its line, and no file is written.
file(WRITE ${dossier}/faux.txt "[capteur 3]\ndescription = x\nvoie = X ; V ; 1 => 0 ; 1 => 5 ; 0 ; 5\n")
lancer(1 sensors ${dossier}/faux.txt --catalogue ${dossier}/faux.cpi --json)
string(JSON ligne GET "${doc}" error line)
egal("${ligne}" "3")
if(EXISTS ${dossier}/faux.cpi)
  message(FATAL_ERROR "a file was written from a faulty source")
endif()

# --catalogue needs its source.
lancer(2 sensors --catalogue ${dossier}/rien.cpi)
