#!/usr/bin/env bash
# kill -9 during a save: the work file and the text table on the disk are always a whole
# earlier one or a whole new one, never a cut one. Half of the kills come the moment the file
# under its own name is seen emptied (a writer that truncates it in place is caught there),
# the others at random moments of the run's end, where the file is written.
set -u
cli=$1
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
base=(run --points 10000 --line "Y=sin(T*3000)" --line "Z=cos(T*3000)*T" --show Y,Z)

for extension in TXT PL2; do
  ref="$dossier/ref.$extension"
  cible="$dossier/mesures.$extension"
  "$cli" "${base[@]}" --save "$ref" >/dev/null || { echo "no reference $extension"; exit 1; }
  # The same steps write the same bytes: any whole file equals the reference.
  "$cli" "${base[@]}" --save "$cible" >/dev/null
  cmp -s "$ref" "$cible" || { echo "two runs wrote different $extension files"; exit 1; }
  debut=$(date +%s%N)
  "$cli" "${base[@]}" --save "$cible" >/dev/null
  duree_us=$(( ($(date +%s%N) - debut) / 1000 ))
  for essai in $(seq 1 20); do
    "$cli" "${base[@]}" --save "$cible" >/dev/null 2>&1 &
    pid=$!
    if (( essai % 2 )); then
      # Shell built-ins only, so the loop turns fast enough to see a truncation.
      while kill -0 "$pid" 2>/dev/null && [ -s "$cible" ]; do :; done
    else
      attente_us=$(( duree_us * 6 / 10 + RANDOM * duree_us * 4 / 10 / 32768 ))
      sleep "$(printf '%d.%06d' $(( attente_us / 1000000 )) $(( attente_us % 1000000 )))"
    fi
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    cmp -s "$ref" "$cible" || { echo "$extension cut by kill -9 (essai $essai)"; exit 1; }
  done
done
echo "every file whole after 40 kills"
