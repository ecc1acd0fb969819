# "pelavorine-cli plot": a curve window drawn headless into a PNG or SVG figure.
include(${CMAKE_CURRENT_LIST_DIR}/commun.cmake)

set(ENV{PELAVORINE_INTERFACES} ${INTERFACES})
set(ENV{PELAVORINE_SIMULATION_FAST} 1)
file(REMOVE_RECURSE ${WORK}/config-plot ${WORK}/plot)
file(MAKE_DIRECTORY ${WORK}/plot)
set(ENV{PELAVORINE_CONFIG_DIR} ${WORK}/config-plot)
# The tool chooses the offscreen platform itself.
unset(ENV{QT_QPA_PLATFORM})

# The x coordinates of the longest polyline of an SVG figure: its first, its smallest and its
# largest, in "premier;min;max".
function(abscisses_trace svg resultat)
  string(REGEX MATCHALL "<polyline[^>]*points=\"[^\"]*\"" traits "${svg}")
  set(meilleur "")
  set(nmax 0)
  foreach(t IN LISTS traits)
    string(REGEX MATCHALL "[0-9.]+,[0-9.]+" sommets "${t}")
    list(LENGTH sommets n)
    if(n GREATER nmax)
      set(nmax ${n})
      set(meilleur "${sommets}")
    endif()
  endforeach()
  if(nmax LESS 100)
    message(FATAL_ERROR "no polyline of a curve in the SVG figure")
  endif()
  set(mini 100000)
  set(maxi -1)
  set(premier "")
  foreach(s IN LISTS meilleur)
    string(REGEX REPLACE ",.*" "" x "${s}")
    string(REGEX REPLACE "\\..*" "" x "${x}")
    if(premier STREQUAL "")
      set(premier ${x})
    endif()
    if(x LESS mini)
      set(mini ${x})
    endif()
    if(x GREATER maxi)
      set(maxi ${x})
    endif()
  endforeach()
  set(${resultat} "${premier};${mini};${maxi}" PARENT_SCOPE)
endfunction()

# Fails unless mini <= valeur <= maxi (the JSON numbers come back with all their digits).
function(entre nom valeur mini maxi)
  if(valeur LESS mini OR valeur GREATER maxi)
    message(FATAL_ERROR "${nom} is ${valeur}, expected from ${mini} to ${maxi}")
  endif()
endfunction()

# run's options first: EA0 acquired over 5 s, shown in window 1. After run's steps the window's
# axes are resolved as on the desk: the time axis follows T, from 0 to 4.995 s.
set(acquisition --points 1000 --tbase 0.005 --inputs EA0 --acquire)

lancer(0 plot ${acquisition} --out ${WORK}/plot/f.svg --json)
string(JSON error TYPE "${doc}" error)
string(JSON format GET "${doc}" format)
string(JSON largeur GET "${doc}" width)
string(JSON hauteur GET "${doc}" height)
string(JSON fenetre GET "${doc}" window)
string(JSON courbe GET "${doc}" curves 0)
string(JSON chemin GET "${doc}" path)
string(JSON xmin GET "${doc}" xmin)
string(JSON xmax GET "${doc}" xmax)
egal("${error}|${format}|${largeur}x${hauteur}|${fenetre}|${courbe}|${chemin}|${xmin}"
  "NULL|svg|1600x900|1|EA0|${WORK}/plot/f.svg|0")
entre(xmax "${xmax}" 4.9949 4.9951)
file(READ ${WORK}/plot/f.svg svg)
# The curve as a polyline across the whole plot, the legend and the abscissa label as text.
abscisses_trace("${svg}" x)
list(GET x 1 gauche)
list(GET x 2 droite)
if(gauche GREATER 120 OR droite LESS 1500)
  message(FATAL_ERROR "the curve spans only columns ${gauche} to ${droite} of 1600")
endif()
foreach(texte "EA0(V)" "Temps (s)")
  string(FIND "${svg}" ">${texte}</text>" i)
  if(i LESS 0)
    message(FATAL_ERROR "no text '${texte}' in the SVG figure")
  endif()
endforeach()

# A PNG at the size asked: its header holds width and height.
lancer(0 plot ${acquisition} --window 1 --size 320x200 --out ${WORK}/plot/f.png --json)
file(READ ${WORK}/plot/f.png entete LIMIT 24 HEX)
string(SUBSTRING "${entete}" 0 16 signature)
string(SUBSTRING "${entete}" 32 16 dimensions)
egal("${signature}|${dimensions}" "89504e470d0a1a0a|00000140000000c8")

# A calculated curve, the window's only one with --curves. The time axis follows T (0 to
# 49.9 ms): the sine runs from the left of the plot to its right; the Y scale, manual on a
# fresh window, keeps the input range widened (±12 V) as on the desk.
set(sinus --points 500 --tbase 0.0001 --line "Y=SIN(2*PI*200*T)" --line "Z=2*Y")
lancer(0 plot ${sinus} --curves " y " --out ${WORK}/plot/sinus.svg --json)
string(JSON n LENGTH "${doc}" curves)
string(JSON courbe GET "${doc}" curves 0)
string(JSON xmin GET "${doc}" xmin)
string(JSON xmax GET "${doc}" xmax)
string(JSON ymin GET "${doc}" ymin)
string(JSON ymax GET "${doc}" ymax)
egal("${n}|${courbe}|${xmin}|${ymin}:${ymax}" "1|Y|0|-12:12")
entre(xmax "${xmax}" 0.04989 0.04991)
file(READ ${WORK}/plot/sinus.svg svg)
abscisses_trace("${svg}" x)
list(GET x 0 premier)
list(GET x 2 droite)
if(premier GREATER 120 OR droite LESS 1500)
  message(FATAL_ERROR "the sine spans only columns ${premier} to ${droite} of 1600")
endif()
foreach(texte "Y" "Temps (ms)")
  string(FIND "${svg}" ">${texte}</text>" i)
  if(i LESS 0)
    message(FATAL_ERROR "no text '${texte}' in the SVG figure")
  endif()
endforeach()
string(FIND "${svg}" ">EA0(V)</text>" i)
if(NOT i LESS 0)
  message(FATAL_ERROR "EA0 is still drawn beside the curves asked for")
endif()
# Two curves, and the window keeps them in a saved work.
lancer(0 plot ${sinus} --curves Z,Y --out ${WORK}/plot/deux.png --save ${WORK}/plot/deux.pl2
  --json)
string(JSON c0 GET "${doc}" curves 0)
string(JSON c1 GET "${doc}" curves 1)
egal("${c0},${c1}" "Y,Z")
lancer(0 plot ${WORK}/plot/deux.pl2 --out ${WORK}/plot/relu.png --json)
string(JSON n LENGTH "${doc}" curves)
egal("${n}" "2")
# --calibrate sets both scales on the curves shown, as "Calibrage global" does on the desk: Y
# from Z's -2 to 2, widened.
lancer(0 plot ${sinus} --curves Y,Z --calibrate --out ${WORK}/plot/cal.png --json)
string(JSON ymin GET "${doc}" ymin)
string(JSON ymax GET "${doc}" ymax)
entre(ymin "${ymin}" -2.5 -2.0001)
entre(ymax "${ymax}" 2.0001 2.5)

# A name that is no curve once run's steps are done (unknown, the time, a scalar) is a usage
# error naming them: status 2, nothing written.
file(WRITE ${WORK}/plot/garde.svg "garde")
execute_process(COMMAND ${CLI} plot ${sinus} --curves Y,NOPE,T,TBASE
  --out ${WORK}/plot/garde.svg --json
  RESULT_VARIABLE rc OUTPUT_VARIABLE doc ERROR_VARIABLE err)
egal("${rc}|${doc}" "2|")
string(FIND "${err}" "Courbe inconnue : NOPE, T, TBASE" i)
if(i LESS 0)
  message(FATAL_ERROR "no message naming the unknown curves in: ${err}")
endif()
file(READ ${WORK}/plot/garde.svg garde)
egal("${garde}" "garde")

# Usage errors: a bad size, an empty --curves, an unknown extension, no --out, a window out
# of range.
foreach(faux "--size;10x10;--out;${WORK}/plot/garde.svg" "--size;grand;--out;${WORK}/plot/garde.svg"
    "--curves;,;--out;${WORK}/plot/garde.svg"
    "--out;${WORK}/plot/f.bmp" "--window;1" "--window;17;--out;${WORK}/plot/garde.svg")
  lancer(2 plot ${faux})
endforeach()
# A window that is not open: run's document with the error, status 1, the file kept.
lancer(1 plot --window 5 --out ${WORK}/plot/garde.svg --json)
string(JSON message GET "${doc}" error message)
egal("${message}" "La fenêtre n° 5 n'est pas ouverte")
file(READ ${WORK}/plot/garde.svg garde)
egal("${garde}" "garde")
if(EXISTS ${WORK}/plot/f.bmp)
  message(FATAL_ERROR "a figure was written with an unknown extension")
endif()
