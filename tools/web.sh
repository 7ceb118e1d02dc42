#!/usr/bin/env bash
# The web build: the same game compiled with emscripten, played in a browser.
#
#   tools/web.sh          install what is missing, build, serve on http://127.0.0.1:8080/
#   tools/web.sh build    install what is missing and build (build-web/)
#   tools/web.sh test     build, then play the first customer in headless Chromium
#
# SDL2, SDL2_image, SDL2_ttf, SDL2_mixer and freetype are built from Debian's
# own source packages with emscripten (its bundled ports would download) and
# kept in ${XDG_CACHE_HOME:-~/.cache}/teller-day/web-libs-<versions>, so a
# second run skips them. As root it installs the Debian packages it needs and
# adds deb-src lines for the mirrors already configured; otherwise it prints
# the command to run. WEB_PORT picks the port (default 8080).
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-serve}"
case "$mode" in build | serve | test) ;; *)
  echo "usage: tools/web.sh [build|serve|test]" >&2
  exit 2
  ;;
esac
JOBS=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export DEBIAN_FRONTEND=noninteractive
# Debian's emscripten finds its JavaScript helpers (acorn) here.
export NODE_PATH=/usr/share/nodejs
stamp() { printf '[web %(%H:%M:%S)T] %s\n' -1 "$*"; }

# ---------------------------------------------------------------- packages
# (the page's own text wants a font)
# (fonttools cuts the fonts down for the web, librsvg2-bin draws the page's
# icons, gzip and brotli precompress what is served)
packages=(emscripten dpkg-dev cmake ninja-build python3 nlohmann-json3-dev fonts-dejavu-core ca-certificates
  fonttools librsvg2-bin brotli)
[[ $mode == test ]] && packages+=(chromium)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
updated=0
apt_update() { ((updated)) || { apt-get update -qq && updated=1; }; }
if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages. Run this, then try again:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
  stamp "installing: ${missing[*]}"
  apt_update
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# ----------------------------------------------------- libraries from source
srcpkgs=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer)
# Source lines for the Debian mirrors already configured (deb822 and one-line forms).
add_deb_src() {
  local f out=/etc/apt/sources.list.d/teller-day-src.sources line list=/etc/apt/sources.list.d/teller-day-src.list
  : >"$out.new"
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -e $f && $f != "$out" ]] || continue
    grep -q '^Types:.*deb-src' "$f" && continue
    sed 's/^Types: deb$/Types: deb-src/' "$f" >>"$out.new"
    echo >>"$out.new"
  done
  : >"$list.new"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -e $f && $f != "$list" ]] || continue
    while read -r line; do
      [[ $line == "deb "* ]] && echo "deb-src ${line#deb }" >>"$list.new"
    done <"$f"
  done
  mv "$out.new" "$out"
  mv "$list.new" "$list"
  [[ -s $out ]] || rm -f "$out"
  [[ -s $list ]] || rm -f "$list"
  updated=0
  apt_update
}
source_version() { apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2; exit }'; }
if [[ -z $(source_version libsdl2) ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "No Debian source packages are listed: add deb-src lines for your mirrors (or run as root)." >&2
    exit 1
  fi
  stamp "adding deb-src lines for the configured mirrors"
  add_deb_src
fi
emver=$(dpkg-query -W -f='${Version}' emscripten)
key="em$emver"
for p in "${srcpkgs[@]}"; do
  v=$(source_version "$p")
  [[ -n $v ]] || { echo "no source package $p" >&2; exit 1; }
  key+="_$p-$v"
done
# The recipe below is part of the key: change it, bump this.
key+="_r1"
key=$(printf '%s' "$key" | tr -c 'A-Za-z0-9._-' '_')
CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/teller-day"
LIBS="$CACHE/web-libs-$(printf '%s' "$key" | sha1sum | cut -c1-16)"

build_libs() {
  local work prefix
  work=$(mktemp -d)
  prefix="$LIBS.partial"
  rm -rf "$prefix"
  mkdir -p "$CACHE"
  trap 'rm -rf "$work"' RETURN
  (cd "$work" && apt-get source -qq --download-only "${srcpkgs[@]}" >/dev/null 2>&1) ||
    (cd "$work" && apt-get source --download-only "${srcpkgs[@]}")
  local d
  for d in "$work"/*.dsc; do (cd "$work" && dpkg-source -q -x --no-check "$d" >/dev/null); done
  src() { find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }
  cfg() { # cfg NAME SOURCE ARGS...: configure, build and install one library
    local name=$1 s=$2
    shift 2
    stamp "building $name"
    emcmake cmake -S "$s" -B "$work/b-$name" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 || { cat "$work/$name.log"; return 1; }
    cmake --build "$work/b-$name" -j "$JOBS" >>"$work/$name.log" 2>&1 || { tail -50 "$work/$name.log"; return 1; }
    cmake --install "$work/b-$name" >>"$work/$name.log" 2>&1 || { tail -20 "$work/$name.log"; return 1; }
  }
  cfg SDL2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  cfg freetype "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cfg SDL2_ttf "$(src libsdl2-ttf)" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIR_ft2build="$prefix/include/freetype2" \
    -DFREETYPE_INCLUDE_DIR_freetype2="$prefix/include/freetype2"
  # Pictures are SVG (nanosvg) and PNG (stb_image); nothing else is needed.
  local off=()
  for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do off+=("-DSDL2IMAGE_$f=OFF"); done
  cfg SDL2_image "$(src libsdl2-image)" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_PNG=ON "${off[@]}"
  # Sounds are OGG Vorbis: the stb_vorbis decoder inside SDL2_mixer.
  off=()
  for f in CMD FLAC GME MOD MIDI MP3 OPUS WAVPACK; do off+=("-DSDL2MIXER_$f=OFF"); done
  cfg SDL2_mixer "$(src libsdl2-mixer)" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON "${off[@]}"
  printf '%s\n' "$key" >"$prefix/KEY"
  rm -rf "$LIBS"
  mv "$prefix" "$LIBS"
}

t0=$SECONDS
if [[ -f $LIBS/KEY ]]; then
  stamp "libraries: cached in $LIBS"
else
  stamp "libraries: building into $LIBS"
  build_libs
  stamp "libraries built in $((SECONDS - t0)) s"
fi

# ------------------------------------------------------------------ the game
OUT=build-web
stamp "building the game"
emcmake cmake -S . -B "$OUT" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release -DBANK_TESTS=OFF -DBANK_BENCH=OFF \
  -DBANK_WEB_LIBS="$LIBS" >"$OUT.configure.log" 2>&1 || { cat "$OUT.configure.log"; exit 1; }
rm -f "$OUT.configure.log"
cmake --build "$OUT" -j "$JOBS"
SITE="$OUT/site"
rm -rf "$SITE"
mkdir -p "$SITE"
for f in bank-game.js bank-game.wasm bank-game.data; do cp "$OUT/$f" "$SITE/"; done
# The packager names each data package with a random id (for a cache the
# page does not use): the data's own digest instead, so that the same
# sources make the same site.
data_id=$(sha256sum "$SITE/bank-game.data" | cut -c1-32)
sed -i "s/\"package_uuid\":\"[^\"]*\"/\"package_uuid\":\"$data_id\"/" "$SITE/bank-game.js"
# The remote settings the game ships with, served beside the page.
cp assets/data/remote_settings.json "$SITE/"
# The app's icons, from the game's own.
cp assets/icon/icon.svg "$SITE/icon.svg"
for s in 192 512; do rsvg-convert -w "$s" -h "$s" assets/icon/icon.svg -o "$SITE/icon-$s.png"; done
rsvg-convert -w 32 -h 32 assets/icon/icon.svg -o "$SITE/favicon.png"
# A home screen tile has no see-through corners.
rsvg-convert -w 180 -h 180 -b '#1F5F6B' assets/icon/icon.svg -o "$SITE/apple-touch-icon.png"
cp web/manifest.webmanifest "$SITE/"
# The build's key names this build's files (the page asks for them with it)
# and the service worker's cache.
build=$( (cat "$SITE"/bank-game.* "$OUT/bank-game.html" web/sw.js "$SITE"/*.png "$SITE/manifest.webmanifest") | sha256sum | cut -c1-16)
sed -e "s/@BUILD@/$build/g" -e "s/@WASM_SIZE@/$(stat -c %s "$SITE/bank-game.wasm")/" \
  -e "s/@DATA_SIZE@/$(stat -c %s "$SITE/bank-game.data")/" "$OUT/bank-game.html" >"$SITE/index.html"
files="[\"./\""
for f in bank-game.js bank-game.wasm bank-game.data; do files+=", \"$f?v=$build\""; done
for f in manifest.webmanifest icon.svg icon-192.png icon-512.png favicon.png apple-touch-icon.png; do files+=", \"$f\""; done
files+="]"
sed -e "s/@BUILD@/$build/g" -e "s|@FILES@|$files|" web/sw.js >"$SITE/sw.js"
# Precompressed copies: the server sends brotli where the browser asks for
# it, else gzip.
squeezed=(index.html bank-game.js bank-game.wasm bank-game.data sw.js manifest.webmanifest icon.svg remote_settings.json)
for f in "${squeezed[@]}"; do
  gzip -9 -n -k -f "$SITE/$f" &
  brotli -q 11 -f -k "$SITE/$f" &
done
wait
# What a phone downloads on its first visit, as sent: the table below goes
# into the README as it is printed.
size_table() {
  local f s z b t=0 tz=0 tb=0
  echo "| file | size | gzip | brotli |"
  echo "|---|---|---|---|"
  for f in index.html bank-game.js bank-game.wasm bank-game.data sw.js manifest.webmanifest icon.svg \
    remote_settings.json icon-192.png icon-512.png favicon.png apple-touch-icon.png; do
    s=$(stat -c %s "$SITE/$f")
    z=$s b=$s
    [[ -f $SITE/$f.gz ]] && z=$(stat -c %s "$SITE/$f.gz")
    [[ -f $SITE/$f.br ]] && b=$(stat -c %s "$SITE/$f.br")
    t=$((t + s)) tz=$((tz + z)) tb=$((tb + b))
    printf '| %s | %s | %s | %s |\n' "$f" "$(commas "$s")" "$(commas "$z")" "$(commas "$b")"
  done
  printf '| total | %s | %s | %s |\n' "$(commas "$t")" "$(commas "$tz")" "$(commas "$tb")"
  echo "web download (bytes): raw=$t gzip=$tz brotli=$tb (goal: brotli under 2,000,000)" >"$OUT/size.txt"
  ((tb < 2000000)) || echo "web download: over the goal" >>"$OUT/size.txt"
}
commas() { sed ':a;s/\B[0-9]\{3\}\>/,&/;ta' <<<"$1"; }
table=$(size_table)
echo "$table"
cat "$OUT/size.txt"
# The README's copy of the table is this one.
python3 - "$table" <<'PY'
import re, sys
table = sys.argv[1].strip()
with open("README.md", encoding="utf-8") as f:
    text = f.read()
start, end = "<!-- web size: written by tools/web.sh -->", "<!-- end of web size -->"
i, j = text.find(start), text.find(end)
if i >= 0 and j > i:
    new = text[: i + len(start)] + "\n" + table + "\n" + text[j:]
    if new != text:
        with open("README.md", "w", encoding="utf-8") as f:
            f.write(new)
        print("README.md: the web size table is brought up to date")
PY
stamp "built $SITE in $((SECONDS - t0)) s"

case "$mode" in
  build) ;;
  serve)
    exec node web/serve.mjs "$SITE" "${WEB_PORT:-8080}"
    ;;
  test)
    # What a phone downloads stays under 2 MB as sent.
    if grep -q "over the goal" "$OUT/size.txt"; then
      echo "web: FAILED: the download is over 2,000,000 bytes brotli-compressed" >&2
      exit 1
    fi
    stamp "the browser test"
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    # The desktop build draws the same scenes for the test to compare with.
    desktop="${BANK_DESKTOP:-build/bank-game}"
    if [[ ! -x $desktop ]]; then
      tools/setup.sh game
      desktop=build-game/bank-game
    fi
    node tests/web/play.mjs "$SITE" "$OUT/shots" "$desktop"
    stamp "web part done in $((SECONDS - t0)) s"
    ;;
esac
