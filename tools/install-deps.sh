#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
set -euo pipefail
# The benchmarks' anchors come with the rest: pugixml (the XML bench compares the parser with it)
# and wrk (the HTTP bench's client).
pkgs=(g++ cmake ninja-build lld pkg-config zlib1g-dev libminizip-dev libcivetweb-dev libpng-dev
      libfreetype-dev fonts-dejavu-core fonts-wqy-zenhei chromium nodejs
      libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev wrk "$@")
missing=()
# npm comes with some builds of nodejs; the Debian package only where the command is missing.
command -v npm >/dev/null 2>&1 || pkgs+=(npm)
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
