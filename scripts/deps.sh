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

# Jobs: one a core, but no more than a gigabyte of free memory each (a sanitizer build of a test
# file takes about half of one, and the machine may be shared); NYLA_JOBS caps them further.
nyla_build_jobs() {
  local free_gb cores jobs
  free_gb=$(awk '/MemAvailable/ { print int($2 / 1048576) }' /proc/meminfo)
  cores=$(nproc)
  [ "$free_gb" -lt 1 ] && free_gb=1
  jobs=$((free_gb < cores ? free_gb : cores))
  case "${NYLA_JOBS:-}" in
    '' | *[!0-9]* | 0) ;;
    *) [ "$NYLA_JOBS" -lt "$jobs" ] && jobs=$NYLA_JOBS ;;
  esac
  echo "$jobs"
}

# The options both scripts configure build/ with, so that one builds on what the other built.
NYLA_CMAKE_ARGS=(-DNYLA_WERROR=ON)

# nyla_build DIR TARGETS [CMAKE-ARG...]: configures DIR when it is new or when arguments are
# given (cmake keeps the rest of the cache), then builds TARGETS ("all", or a space-separated
# list such as "nyla").
nyla_build() {
  local dir="$1" targets="$2"; shift 2
  local gen=""
  command -v ninja >/dev/null && gen="-G Ninja"
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$NYLA_ROOT" -B "$dir" $gen -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null || return 1
  elif [ $# -gt 0 ]; then
    cmake -S "$NYLA_ROOT" -B "$dir" "$@" >/dev/null || return 1
  fi
  # shellcheck disable=SC2086
  cmake --build "$dir" -j "$(nyla_build_jobs)" --target $targets || return 1
}
