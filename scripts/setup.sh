#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs (only those missing) and
# configures the build for the given preset (default: release).
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-release}"
packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libglm-dev libbullet-dev nlohmann-json3-dev libspdlog-dev libcli11-dev libstb-dev libspng-dev
  fonts-comfortaa fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
)
# Only the clang builds need clang; the fuzz targets also need its sanitizer and libFuzzer runtimes.
# CI (the sanitize build) also checks the formatting.
case "$preset" in
  sanitize) packages+=(clang-format) ;;
  clang) packages+=(clang) ;;
  fuzz) packages+=(clang libclang-rt-14-dev) ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake --preset "$preset" >/dev/null
