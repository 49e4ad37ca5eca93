#!/usr/bin/env bash
# Installs the Debian packages that the build, the programs and the tests need, when missing.
# Safe to run again: it installs nothing when everything is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  freeglut3-dev libglu1-mesa-dev libgl-dev libgl1-mesa-dri libegl-dev libx11-dev
  libxdamage-dev libpng-dev zlib1g-dev liblzf-dev libgtest-dev libgmock-dev
  x11-common console-data console-setup-linux unifont unicode-data crrcsim-data
  xvfb xauth xdotool x11-utils netpbm imagemagick povray
  python3-skimage clang-14 libclang-rt-14-dev valgrind
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
# sudo -n fails where sudo would ask for a password: such a user runs `sudo ./setup.sh` once.
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo -n)
# One setup at a time: apt-get update does not wait for apt's lists lock, so a second setup would
# fail; DPkg::Lock::Timeout waits for anything else that installs.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive flock /run/lock/zel-setup.lock sh -c \
  'apt-get update -q && apt-get install -y -q --no-install-recommends \
     -o DPkg::Lock::Timeout=600 "$@"' setup "${missing[@]}" </dev/null
