#!/usr/bin/env bash
# Installs the Debian packages Velmora needs to build, test and run, only those missing.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libxi-dev libx11-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
  # a Japanese system font: characters the interface font lacks are drawn from it
  fonts-ipafont-gothic
  libpng-dev libjpeg62-turbo-dev libtiff-dev zlib1g-dev uuid-dev libre2-dev
  libavformat-dev libavcodec-dev libavdevice-dev libswscale-dev libswresample-dev
  # movies written by other programs, and ours read back by them, in the tests
  ffmpeg
  # scanners and cameras (libsane1 brings the test device the tests use)
  libsane-dev
  # references the benchmarks compare with; the program does not link them
  libpixman-1-dev libavfilter-dev liblz4-dev libgif-dev libopencv-core-dev libopencv-imgproc-dev libvips-dev
  # image files written by other programs for the round-trip tests
  imagemagick python3-pil
  # the desktop tests: an X server, a window manager, input from outside (XTest)
  xvfb openbox libxtst-dev
  # the sanitizer build of make test and the fuzz harnesses; llvm-symbolizer for
  # the file and line of each frame of a report
  clang libclang-rt-14-dev llvm lld
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
