#!/usr/bin/env bash
# Assembles the benchmark corpus from real HTML pages of Debian documentation
# packages: html-100k.html, html-1m.html and html-10m.html, each made of whole
# pages taken in a fixed order (python3-doc, the nodejs API docs, valgrind's
# manual) until the size is reached. Usage: bench/make-corpus.sh [output folder]
# (default build/bench-corpus). Installs the documentation packages when missing.
set -euo pipefail

out="${1:-$(dirname "$0")/../build/bench-corpus}"
packages=(python3-doc nodejs-doc valgrind)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" || true
fi

mkdir -p "$out"
pages=$(mktemp)
trap 'rm -f "$pages"' EXIT
for dir in /usr/share/doc/python3-doc/html /usr/share/doc/python3.*/html /usr/share/doc/nodejs/api \
           /usr/share/doc/valgrind/html; do
  [ -d "$dir" ] && find -L "$dir" -name '*.html' -size +2k | LC_ALL=C sort
done | awk '!seen[$0]++' >"$pages"
[ -s "$pages" ] || { echo "no documentation pages found" >&2; exit 1; }

assemble() { # name target-bytes: whole pages, within 5 % of the target
  local file="$out/$1" target=$2 size=0 page_size
  : >"$file"
  while IFS= read -r page; do
    page_size=$(stat -L -c %s "$page")
    if ((size + page_size <= target + target / 20)); then
      cat "$page" >>"$file"
      size=$((size + page_size))
    fi
    ((size >= target - target / 20)) && break
  done <"$pages"
  echo "$file: $(stat -c %s "$file") bytes"
}

assemble html-100k.html 100000
assemble html-1m.html 1000000
assemble html-10m.html 10000000
