#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the tools need; only those missing.
#   install-deps.sh          everything (the test command's): the game's packages, the tests',
#                            tools' and benchmarks' packages, then the web build's tools
#   install-deps.sh --game   only what building and running the desktop game needs (play.sh)
# The web build's tools come last: where they cannot be installed (outside CI) the script says
# so and the browser test skips; in CI (CI set) that is an error.
set -euo pipefail
cd "$(dirname "$0")/.."

game_only=0
case "${1:-}" in
  --game) game_only=1 ;;
  "") ;;
  *) echo "install-deps: unknown option $1 (--game or nothing)" >&2; exit 2 ;;
esac

# The desktop game and its asset pipeline (which draws with Cairo and encodes Ogg Vorbis).
game_packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev
  libpugixml-dev nlohmann-json3-dev libstb-dev zlib1g-dev
  libpng-dev libjpeg62-turbo-dev
  libcairo2-dev fonts-quicksand fonts-dejavu-core libvorbis-dev libogg-dev
)
# The tests (GoogleTest, the JNI bridge in a JVM, the window tests under Xvfb), the benchmarks
# and the fuzz targets (clang-14).
test_packages=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  openjdk-17-jdk-headless
  xvfb xauth
)
web_packages=(emscripten node-acorn chromium)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
updated=0

apt_install() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "install-deps: installing ${missing[*]}"
  if [ "$updated" = 0 ]; then
    "${sudo_cmd[@]}" apt-get update -qq
    updated=1
  fi
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The libraries the web build links, compiled with emcc from their Debian sources with Debian's
# patches applied (Debian ships them built for the host only): fetched with a private apt state of
# deb-src entries, so the machine's own apt configuration stays as it is, into build-web/src/.
web_sources() {
  local src=build-web/src p missing=()
  for p in pugixml zlib libpng1.6 libjpeg-turbo; do
    [ -f "$src/$p.unpacked" ] || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "install-deps: fetching the Debian sources of ${missing[*]} for the web build"
  local apt_dir=$PWD/$src/apt uri
  mkdir -p "$apt_dir/lists/partial"
  # The mirror the machine already uses: deb822 sources first, then a classic sources.list.
  uri=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources \
    /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -v security | head -1)
  [ -n "$uri" ] || uri=$(awk '$1 == "deb" && !/security/ { for (i = 2; i <= NF; ++i) if ($i !~ /^\[/) { print $i; exit } }' \
    /etc/apt/sources.list 2>/dev/null)
  if [ -z "$uri" ]; then
    echo "install-deps: no Debian mirror found in the apt sources for the web build's sources" >&2
    return 1
  fi
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri bookworm main" \
    > "$apt_dir/sources.list"
  local opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent
    -o "Dir::State::Lists=$apt_dir/lists" -o APT::Sandbox::User=root)
  apt-get "${opts[@]}" update -qq
  for p in "${missing[@]}"; do
    rm -rf "${src:?}/$p" "${src:?}/$p.fetch"
    mkdir -p "$src/$p.fetch"
    (cd "$src/$p.fetch" && apt-get "${opts[@]}" source -qq "$p" >/dev/null)
    mv "$(find "$src/$p.fetch" -mindepth 1 -maxdepth 1 -type d | head -1)" "$src/$p"
    rm -rf "${src:?}/$p.fetch"
    touch "$src/$p.unpacked"
  done
}

# The browser test's node packages, exactly as the lockfile pins them.
web_node_packages() {
  command -v npm >/dev/null || apt_install nodejs npm
  local lock stamp=tests/web/node_modules/.installed-lock
  lock=$(sha256sum tests/web/package-lock.json | cut -d' ' -f1)
  if [ ! -d tests/web/node_modules/puppeteer-core ] || [ "$(cat "$stamp" 2>/dev/null)" != "$lock" ]; then
    echo "install-deps: npm ci (tests/web)"
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
    echo "$lock" > "$stamp"
  fi
}

apt_install "${game_packages[@]}"
if [ "$game_only" = 1 ]; then
  echo "install-deps: done (the desktop game's packages)"
  exit 0
fi
apt_install "${test_packages[@]}"
if ! (apt_install "${web_packages[@]}" && web_sources && web_node_packages); then
  if [ -n "${CI:-}" ]; then
    echo "install-deps: the web build's tools could not be installed" >&2
    exit 1
  fi
  echo "install-deps: the web build's tools could not be installed; the browser test will skip" >&2
fi
echo "install-deps: done"
