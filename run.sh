#!/usr/bin/env bash
# Installs what is missing, builds Tamvex (Release, in build/) and starts the main program.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
bash scripts/build.sh
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
exec build/bin/tamvex "$@"
