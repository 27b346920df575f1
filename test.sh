#!/usr/bin/env bash
# Installs what is missing, builds Tamvex with its tests and runs them all.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
bash scripts/build.sh
cd build
ctest --output-on-failure -j "$(nproc)" --timeout 600
