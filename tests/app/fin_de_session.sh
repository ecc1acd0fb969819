#!/usr/bin/env bash
# The session ends (SIGTERM) while the work holds a table sent by another program: the work
# is in the emergency save, which the next start offers. A work left as it was read leaves
# no emergency save behind.
set -u
bureau=$1
cli=$2

lancer() { # $1: folder of the run; sets pid
  local d=$1
  mkdir -p "$d/config/Quandrel" "$d/runtime" && chmod 700 "$d/runtime"
  printf '[Systeme]\nLogiciel=PELAVORINE 2003\nVersion=5.11\nAcquisition=\n' \
    | tee "$d/config/Pelavorine2003.ini" >"$d/config/Quandrel/Pelavorine2003.ini"
  HOME=$d PELAVORINE_CONFIG_DIR=$d/config XDG_RUNTIME_DIR=$d/runtime XDG_STATE_HOME=$d/state \
    XDG_CONFIG_HOME=$d/xdg XDG_CACHE_HOME=$d/cache QT_QPA_PLATFORM=offscreen \
    ASAN_OPTIONS=detect_leaks=0 "$bureau" >"$d/bureau.log" 2>&1 &
  pid=$!
}

attendre_socket() { # $1: folder; waits until the desk listens
  for _ in $(seq 1 600); do
    compgen -G "$1/runtime/pelavorine-*" >/dev/null && return 0
    sleep 0.05
  done
  echo "the desk never listened: $(cat "$1/bureau.log")"; exit 1
}

envoyer() { # $1: socket, $2: message
  python3 - "$1" "$2" <<'PY'
import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.connect(sys.argv[1])
s.sendall(sys.argv[2].encode())
s.close()
PY
}

racine=$(mktemp -d)
trap 'rm -rf "$racine"' EXIT

# A work changed by a table the desk received, then SIGTERM.
d=$racine/modifie
lancer "$d"
attendre_socket "$d"
sleep 1
envoyer "$(compgen -G "$d/runtime/pelavorine-*")" $'MODE 1\n/DATA_TXT/TENSION\n1.5\n2.5\n3.5\n'
sleep 2
kill -TERM "$pid"
wait "$pid"
secours=$d/state/pelavorine/Sauve.PL2
[ -f "$secours" ] || { echo "no emergency save after SIGTERM: $(cat "$d/bureau.log")"; exit 1; }
HOME=$d PELAVORINE_CONFIG_DIR=$d/config "$cli" info "$secours" | grep -q "^TENSION (3 points)" \
  || { echo "the emergency save lacks the table"; "$cli" info "$secours"; exit 1; }

# A work left as it was: nothing saved, nothing to offer.
d=$racine/intact
lancer "$d"
attendre_socket "$d"
sleep 1
kill -TERM "$pid"
wait "$pid"
[ ! -e "$d/state/pelavorine/Sauve.PL2" ] || { echo "emergency save of an unchanged work"; exit 1; }
echo "SIGTERM keeps a changed work, and only a changed one"
