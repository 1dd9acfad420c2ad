#!/usr/bin/env bash
# Checks an assets root against tools/asset_manifest.tsv: every file is there, every
# sound decodes, every French voice holds more than silence, every image has the size
# the scenes show it at, and its @2x and @4x variants twice and four times that, every
# font is a font file. A variant may be missing where real art of its image is there,
# as the generator then writes none.
#   tools/check_assets.sh <assets root>
set -euo pipefail

if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: $0 <assets root>" >&2
  exit 2
fi
root=$(cd "$1" && pwd)
tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
for tool in python3 sox identify; do
  command -v "$tool" >/dev/null || { echo "check_assets: $tool is missing (see tools/asset-packages.txt)" >&2; exit 2; }
done

# Whether one of the files named (comma-separated) is there and not written by the generator.
has_real_art() {
  local root=$1 files file
  IFS=, read -r -a files <<<"$2"
  for file in "${files[@]}"; do
    if [ -e "$root/$file" ] && ! grep -q -F "$file	" "$root/.generated" 2>/dev/null; then
      return 0
    fi
  done
  return 1
}
export -f has_real_art

# One file; prints a line starting with FAIL for each fault. image is, for a variant,
# every file of the image it belongs to (comma-separated), or - for a file the manifest names.
check_row() {
  local root=$1 name=$2 kind=$3 width=$4 height=$5 role=$6 lang=$7 image=$8
  local file="$root/$name"
  if [ ! -s "$file" ]; then
    if [ "$image" != - ] && has_real_art "$root" "$image"; then
      return
    fi
    echo "FAIL $name: missing or empty"
    return
  fi
  case "$kind" in
    image)
      local size
      if ! size=$(identify -format '%w %h' "${file}[0]" 2>/dev/null); then
        echo "FAIL $name: not a readable image"
      elif [ "$size" != "$width $height" ]; then
        echo "FAIL $name: ${size/ /x}, the scenes show it at ${width}x${height}"
      fi
      ;;
    sound | stream)
      local stat length
      if ! stat=$(sox "$file" -n stat 2>&1); then
        echo "FAIL $name: does not decode: $(echo "$stat" | tail -n 1)"
        return
      fi
      length=$(echo "$stat" | awk '/^Length/ { print $3 }')
      if ! awk -v l="$length" 'BEGIN { exit !(l > 0.05) }'; then
        echo "FAIL $name: only ${length:-0} s long"
      fi
      if [ "$role" = voice ] && [[ "$lang" == fr* ]]; then
        # Strip silence from both ends; even a one-syllable word leaves more than 0.15 s.
        local voiced
        voiced=$(sox "$file" -n silence 1 0.02 1% reverse silence 1 0.02 1% reverse stat 2>&1 |
          awk '/^Length/ { print $3 }')
        if ! awk -v l="${voiced:-0}" 'BEGIN { exit !(l > 0.15) }'; then
          echo "FAIL $name: only ${voiced:-0} s of it is louder than silence"
        fi
      fi
      ;;
    font)
      local magic
      magic=$(head -c 4 "$file" | od -An -tx1 | tr -d ' \n')
      case "$magic" in
        00010000 | 74727565 | 4f54544f) ;;
        *) echo "FAIL $name: not a TrueType or OpenType font" ;;
      esac
      ;;
    *) echo "FAIL $name: unknown kind $kind" ;;
  esac
}
export -f check_row

# The files the generator writes, as it names and sizes them: each manifest row, and each
# image's @2x and @4x variants.
rows=$(python3 - "$tools" <<'EOF'
import sys
sys.path.insert(0, sys.argv[1])
import generate_assets as gen
files = gen.file_rows(gen.read_manifest())
groups = {}
for f in files:
    groups.setdefault(f["name"], []).append(f["file"])
for f in files:
    group = groups[f["name"]] if f["scale"] != 1 else ["-"]
    size = [str(v * f["scale"]) if v else "-" for v in (f["width"], f["height"])]
    print("\t".join([f["file"], f["kind"], *size, f["role"], f["lang"] or "-", ",".join(group)]))
EOF
)
total=$(echo "$rows" | wc -l)
# shellcheck disable=SC2016 # the inner shell expands these
report=$(echo "$rows" |
  awk -F'\t' -v root="$root" '{ printf "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", root, $1, $2, $3, $4, $5, $6, $7 }' |
  xargs -d '\n' -P "$(nproc)" -n 1 bash -c 'IFS=$'"'"'\t'"'"' read -r -a f <<<"$1"; check_row "${f[@]}"' _)

failed=$( (echo -n "$report" | grep '^FAIL' || true) | cut -d: -f1 | sort -u | wc -l)
if [ -n "$report" ]; then echo "$report" | sort; fi
echo "check_assets: $((total - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
