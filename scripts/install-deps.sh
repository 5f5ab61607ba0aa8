#!/usr/bin/env bash
# Installs the Debian 12 packages Quillmere needs to build, run and test.
# Does nothing when everything is already present; uses sudo when not root.
set -euo pipefail

packages=(
  build-essential
  cmake
  ninja-build
  pkg-config
  qt6-base-dev
  qt6-base-dev-tools
  qt6-svg-dev
  libqt6svg6
  qt6-qpa-plugins
  libgl-dev
  libgtest-dev
  libgmock-dev
  bootstrap-icons
  fonts-dejavu-core
)

# The fuzz targets need clang's libFuzzer runtime (`make fuzz`, and the test
# suite's check that they still build): --fuzz adds them. Screenshots of a real
# window are taken under Xvfb, with Openbox to place and size it as a desktop
# would: --screenshots adds them.
for option in "$@"; do
  case "$option" in
    --fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    --screenshots) packages+=(xvfb xauth openbox) ;;
    *) echo "Unknown option: $option" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
