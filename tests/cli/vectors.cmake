# "pelavorine-cli vectors": the velocity and acceleration vectors of a motion after run's steps.
include(${CMAKE_CURRENT_LIST_DIR}/commun.cmake)

file(REMOVE_RECURSE ${WORK}/config-vecteurs)
set(ENV{PELAVORINE_CONFIG_DIR} ${WORK}/config-vecteurs)

# A real near the value written as its exact text: the text itself, or that text followed by
# rounding noise, or the value just below it (…99999…).
function(proche valeur motif)
  if(NOT valeur MATCHES "^(${motif})$")
    message(FATAL_ERROR "got '${valeur}', expected about '${motif}' in\n${doc}")
  endif()
endfunction()

# x = 2t, y = 5t − 4.9t² over 11 points 0.1 s apart: Vx = 2, Vy = 5 − 9.8t, Ay = −9.8.
set(parabole --points 11 --tbase 0.1 --line "XP=2*T" --line "YP=5*T-4.9*T*T")
lancer(0 vectors ${parabole} --x XP --y YP --t T --json)
string(JSON e TYPE "${doc}" error)
egal(${e} NULL)
string(JSON n GET "${doc}" count)
egal(${n} 11)
string(JSON x GET "${doc}" x)
string(JSON t GET "${doc}" t)
egal("${x}/${t}" "XP/T")
string(JSON points LENGTH "${doc}" points)
egal(${points} 11)
# The ends have no vectors.
foreach(i 0 10)
  foreach(champ vx vy v ax ay a)
    string(JSON type TYPE "${doc}" points ${i} ${champ})
    egal(${type} NULL)
  endforeach()
endforeach()
string(JSON t3 GET "${doc}" points 3 t)
string(JSON vx3 GET "${doc}" points 3 vx)
string(JSON vy3 GET "${doc}" points 3 vy)
string(JSON ax3 GET "${doc}" points 3 ax)
string(JSON ay3 GET "${doc}" points 3 ay)
proche(${t3} "0\\.3|0\\.30000[0-9]*|0\\.29999[0-9]*")
proche(${vx3} "2|2\\.00000[0-9]*|1\\.99999[0-9]*")
proche(${vy3} "2\\.06|2\\.06000[0-9]*|2\\.05999[0-9]*") # 5 − 9.8 × 0.3
proche(${ay3} "-9\\.8|-9\\.80000[0-9]*|-9\\.79999[0-9]*")
if(NOT ax3 MATCHES "^-?(0|[0-9.]+e-[0-9]+)$")
  message(FATAL_ERROR "Ax not 0: ${ax3}")
endif()

# A generated time: "TGen"; an interval of 0 becomes 0.1 s.
lancer(0 vectors ${parabole} --x XP --y YP --interval 0 --json)
string(JSON t GET "${doc}" t)
string(JSON pas GET "${doc}" interval)
string(JSON t5 GET "${doc}" points 5 t)
egal(${t} TGen)
proche(${pas} "0\\.1|0\\.10000[0-9]*|0\\.09999[0-9]*")
proche(${t5} "0\\.5|0\\.50000[0-9]*|0\\.49999[0-9]*")

# The relative positions of the pointer are taken when the work holds them.
lancer(0 vectors ${parabole} --line "XP_R=XP-1" --x XP --y YP --json)
string(JSON x GET "${doc}" x)
egal(${x} XP_R)

# For a person: one line per point, "-" where there is no vector.
lancer(0 vectors ${parabole} --x XP --y YP)
if(NOT doc MATCHES "Vecteurs de XP, YP selon T \\(11 points\\)" OR NOT doc MATCHES "\n  1 +0 +0 +0 +- ")
  message(FATAL_ERROR "unexpected text:\n${doc}")
endif()

# A variable that does not exist is an error of the document; --t and --interval exclude each
# other; --x and --y are needed.
lancer(1 vectors ${parabole} --x XP --y NOPE --json)
string(JSON message GET "${doc}" error message)
egal("${message}" "Variable inconnue : NOPE")
lancer(2 vectors ${parabole} --x XP --y YP --t T --interval 0.1)
lancer(2 vectors ${parabole} --x XP)

# The pointed example work: 50 positions of the ball over its time variable, rebuilt without
# a screen; its throw leaves at 1.3 m/s across and 4.0 − 9.81 t m/s up.
get_filename_component(exemples ${CMAKE_CURRENT_LIST_DIR}/../../data/examples ABSOLUTE)
lancer(0 vectors ${exemples}/balle.PL2 --x X --y Y --t Timage --json)
string(JSON n GET "${doc}" count)
egal(${n} 50)
string(JSON t5 GET "${doc}" points 5 t)
string(JSON vx5 GET "${doc}" points 5 vx)
string(JSON vy5 GET "${doc}" points 5 vy)
# Pointed to the pixel at 200 pixels a metre, 40 ms apart: the sixth point (t = 0.2 s) has
# Vx within 1.2..1.4 and Vy (2.04 m/s) within 1.9..2.2.
proche(${t5} "0\\.2|0\\.20000[0-9]*|0\\.19999[0-9]*")
proche(${vx5} "1\\.[23][0-9]*")
proche(${vy5} "1\\.9[0-9]*|2|2\\.[01][0-9]*")
