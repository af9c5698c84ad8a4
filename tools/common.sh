# Shared by tools/test and tools/run: install what is missing, configure, build.
# Sourced, not run. Needs ROOT set to the clone root.
export DEBIAN_FRONTEND=noninteractive
t0=${t0:-$SECONDS}
log() { printf '[%s %4ss] %s\n' "${LOG_TAG:-qorvort}" "$((SECONDS - t0))" "$*"; }

PKGS=(
  build-essential cmake ninja-build pkg-config ccache python3
  qt6-base-dev qt6-serialport-dev qt6-multimedia-dev qt6-webengine-dev qt6-tools-dev
  qt6-l10n-tools qt6-base-private-dev libssl-dev libxcb1-dev
  libqrencode-dev libxlsxwriter-dev libzip-dev libminizip-dev libjpeg-dev zlib1g-dev
  xvfb xauth xdotool openbox socat poppler-utils fonts-nanum
  breeze-icon-theme libqt6svg6 xdg-utils cups-client python3-pyatspi at-spi2-core dbus-daemon
  qt6-translations-l10n
)

install_packages() {
  local missing=() p
  for p in "${PKGS[@]}" "$@"; do
    [[ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null)" == ii* ]] || missing+=("$p")
  done
  if ((${#missing[@]} == 0)); then
    log "all packages present"
    return 0
  fi
  local SUDO=()
  [[ $(id -u) -ne 0 ]] && SUDO=(sudo)
  log "installing: ${missing[*]}"
  local aptlog; aptlog=$(mktemp)
  apt_install() {
    "${SUDO[@]}" apt-get update -qq &&
    "${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
  } >"$aptlog" 2>&1
  if ! apt_install; then
    log "apt failed once, retrying"; sleep 5
    apt_install || { tail -n 40 "$aptlog"; return 1; }
  fi
  rm -f "$aptlog"
  log "packages ready"
}

build_all() {
  [[ -v BUILD_ARGS ]] || BUILD_ARGS=()
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
  export CCACHE_BASEDIR="$ROOT"
  export CCACHE_NOHASHDIR=true
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
  mkdir -p "$CCACHE_DIR"
  # Each caller keeps its own build folder and type; BUILD_ARGS adds cmake options.
  BUILD="${BUILD:-$ROOT/build}"
  mkdir -p "$BUILD"
  cmake -S "$ROOT" -B "$BUILD" -G Ninja \
    -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}" \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "${BUILD_ARGS[@]}" >"$BUILD/configure.log" 2>&1 \
    || { tail -n 60 "$BUILD/configure.log"; return 1; }
  log "configured"
  # BUILD_TARGETS, when set, limits the build to those targets.
  local targets=()
  [[ -v BUILD_TARGETS ]] && targets=(--target "${BUILD_TARGETS[@]}")
  cmake --build "$BUILD" -j "$(nproc)" "${targets[@]}" >"$BUILD/build.log" 2>&1 \
    || { grep -E -B2 -A8 'error|FAILED' "$BUILD/build.log" | tail -n 150; return 1; }
  log "built"
}
