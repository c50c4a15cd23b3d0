#!/usr/bin/env bash
# The card set from 40 photos of 4000 x 3000 (JPEG), from the command line:
# wall time, processor time and peak memory (maximum resident set), medians of
# RUNS runs, with the reference of the same run: the same 40 photos decoded at
# full size and scaled to 256 pixels by ImageMagick, one after the other (what
# a maker that decodes at full size costs). Never run by the tests.
#   benchmarks/photo_cardset.sh <quendo> [photo folder] [runs]
# The folder is filled with 40 generated photos (about 3 MB each) when it has none.
set -euo pipefail
quendo=$1
photos=${2:-/tmp/quendo-bench-photos}
runs=${3:-5}
mkdir -p "$photos"
if ! ls "$photos"/*.jpg > /dev/null 2>&1; then
  for i in $(seq -w 1 40); do
    convert -size 800x600 plasma:fractal -resize 4000x3000! -attenuate 0.4 +noise Gaussian -quality 88 "$photos/p$i.jpg"
  done
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# One line per run: wall seconds, user + system seconds, peak KiB.
measure() {
  local label=$1
  shift
  local lines=()
  for _ in $(seq "$runs"); do
    rm -rf "$home/data"
    lines+=("$(XDG_DATA_HOME=$home/data /usr/bin/time -f '%e %U %S %M' "$@" 2>&1 >/dev/null | tail -1)")
  done
  printf '%s\n' "${lines[@]}" | awk -v label="$label" '
    { wall[NR] = $1; cpu[NR] = $2 + $3; mem[NR] = $4 }
    function median(a, n,   i, j, t) {
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
      return a[int((n + 1) / 2)]
    }
    END { printf "%-34s wall %6.2f s   cpu %6.2f s   peak %6.1f MiB   (median of %d)\n",
          label, median(wall, NR), median(cpu, NR), median(mem, NR) / 1024, NR }'
}
echo "$(ls "$photos"/*.jpg | wc -l) photos in $photos, $(du -sh "$photos" | cut -f1); $(nproc) cores; load $(cut -d' ' -f1-3 /proc/loadavg); $(date -u '+%Y-%m-%d %H:%M UTC')"
measure "quendo, every core" "$quendo" --cardset-from-photos bench "$photos"
measure "quendo, one core (taskset -c 0)" taskset -c 0 "$quendo" --cardset-from-photos bench "$photos"
measure "reference: full decode (ImageMagick)" sh -c "for f in '$photos'/*.jpg; do convert \"\$f\" -resize 256x256^ null:; done"
