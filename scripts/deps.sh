# Sourced by scripts/play and scripts/test: installs what a fresh Debian machine lacks.
NYLA_PACKAGES="cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libopenal-dev libsndfile1-dev libfontconfig-dev \
fonts-wqy-microhei xvfb"
# CI also builds with clang and checks the formatting.
NYLA_CI_PACKAGES="clang clang-format"

nyla_missing_packages() {
  local missing=""
  for p in $NYLA_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  echo "$missing"
}

nyla_install_deps() {
  local missing
  missing=$(nyla_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ]; then
    echo "Installing:$missing"
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null || return 1
  else
    echo "Missing packages. Run:"
    echo "  sudo apt-get install -y$missing"
    return 1
  fi
}

nyla_build() {
  local dir="$1"; shift
  local gen=""
  command -v ninja >/dev/null && gen="-G Ninja"
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$NYLA_ROOT" -B "$dir" $gen -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" || return 1
  fi
  cmake --build "$dir" -j "$(nproc)" || return 1
}
