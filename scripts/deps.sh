#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need (only what is missing).
# ccache and mold make builds quicker (cmake/KvBuildTools.cmake); KV_WITH_X=1 adds a virtual X
# server (scripts/run.sh), KV_WITH_FUZZ=1 the clang tools of scripts/fuzz.sh. poppler-utils reads
# the text of the PDFs that kvtool writes, for the paperwork tests. libxlsxwriter writes the
# workbook export (its pkg-config file, found through pkgconf, links zlib, which the workbook
# tests also read it back with).
set -euo pipefail
packages=(build-essential cmake ninja-build ccache mold qt6-base-dev libgl-dev libgtest-dev
          libgmock-dev libbenchmark-dev libjpeg-dev fonts-liberation2 fontconfig
          desktop-file-utils appstream shared-mime-info poppler-utils
          pkgconf libxlsxwriter-dev zlib1g-dev)
if [ "${KV_WITH_X:-0}" = 1 ]; then packages+=(xvfb xauth); fi
if [ "${KV_WITH_FUZZ:-0}" = 1 ]; then packages+=(clang-14 libfuzzer-14-dev); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
