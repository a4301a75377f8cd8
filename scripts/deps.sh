#!/bin/sh
# Installs every package Tarnwick needs to build, run and test on Debian 12 (run as root).
set -eu
PACKAGES="
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools
  libqt6opengl6-dev libgl1-mesa-dri libqt6sql6-sqlite
  libarchive-dev libjpeg62-turbo-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth openbox
  clang libclang-rt-14-dev
  zip p7zip-full
  dbus-daemon
  qt6-translations-l10n
  desktop-file-utils appstream shared-mime-info dpkg-dev lintian man-db
"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  if [ "$(id -u)" != 0 ]; then
    echo "deps.sh: missing packages:$missing (run as root)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing
fi
