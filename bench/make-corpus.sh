#!/usr/bin/env bash
# Assembles the benchmark corpus: html-100k.html, html-1m.html and
# html-10m.html, each made of whole real pages of Debian documentation
# packages taken in a fixed order (python3-doc, the nodejs API docs, valgrind's
# manual) until the size is reached, and style-1m.css, whole unminified style
# sheets of the bootstrap package from the npm registry (the style-sheet
# colouring runs on it), style-10m.css (the same and normalize.css, repeated; the
# style-sheet editor opens it) and postcss in tools/. Usage: bench/make-corpus.sh [output folder] (default
# build/bench-corpus). The documentation packages are downloaded and unpacked
# into the output folder, never installed: nodejs-doc conflicts with other
# builds of nodejs. It also installs kate-syntax-highlighter (Debian's
# libkf5syntaxhighlighting-tools), the colouriser benchmark's peer.
set -euo pipefail

# The colouriser benchmark's peer (bench_colorizer --peer).
command -v kate-syntax-highlighter >/dev/null ||
  apt-get install -y --no-install-recommends libkf5syntaxhighlighting-tools

out="${1:-$(dirname "$0")/../build/bench-corpus}"
mkdir -p "$out"
out=$(cd "$out" && pwd)
docs="$out/packages"
if [ ! -d "$docs/usr/share/doc" ]; then
  mkdir -p "$docs/debs"
  (cd "$docs/debs" && apt-get download python3-doc python3.11-doc nodejs-doc valgrind)
  for deb in "$docs"/debs/*.deb; do dpkg-deb -x "$deb" "$docs"; done
  rm -rf "$docs/debs"
fi

pages=$(mktemp)
css_work=$(mktemp -d)
trap 'rm -f "$pages"; rm -rf "$css_work"' EXIT
for dir in "$docs"/usr/share/doc/python3-doc/html "$docs"/usr/share/doc/python3.*/html \
           "$docs"/usr/share/doc/nodejs/api "$docs"/usr/share/doc/valgrind/html; do
  [ -d "$dir" ] && find -L "$dir" -name '*.html' -size +2k | LC_ALL=C sort
done | awk '!seen[$0]++' >"$pages"
[ -s "$pages" ] || { echo "no documentation pages found" >&2; exit 1; }

assemble() { # name target-bytes: whole files from $pages, within 5 % of the target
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

(cd "$css_work" && npm pack --silent bootstrap@5.3.3 >/dev/null && tar -xzf bootstrap-5.3.3.tgz)
find "$css_work/package/dist/css" -name '*.css' ! -name '*.min.css' | LC_ALL=C sort >"$pages"
assemble style-1m.css 1000000

# style-10m.css: those sheets and normalize.css, whole, in that order, again
# and again until about 10 MB (bench_style_sheet_open opens it).
(mkdir -p "$css_work/normalize" && cd "$css_work/normalize" &&
  npm pack --silent normalize.css@8.0.1 >/dev/null && tar -xzf normalize.css-8.0.1.tgz)
sheets=$(cat "$pages"; echo "$css_work/normalize/package/normalize.css")
for _ in $(seq 1 40); do echo "$sheets"; done >"$pages"
assemble style-10m.css 10000000

# postcss, the peer that bench_style_sheet_open times beside tinycss2.
[ -d "$out/tools/node_modules/postcss" ] || npm install --silent --prefix "$out/tools" postcss@8 >/dev/null
