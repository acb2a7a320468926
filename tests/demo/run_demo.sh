#!/usr/bin/env bash
# The main job, one path for `make demo` and for ctest: the configuration
# manager's pictures, then the flight of tests/scenarios/demo.scn with the
# simulator serving FSUIPC, and beside it the simulated MCP panel on its
# pseudo-terminal, MCPR19 and a display client (panelinterface/simpanel/
# panel_demo.sh). Nothing needs a display.
#   run_demo.sh BUILD OUT
# Everything printed is also in OUT/demo.log. The status is 0 only when every
# expect passed, the panel acted, and MCPR19, the display client and the panel
# all ended well.
set -u -o pipefail
if [ $# -ne 2 ]; then
  echo "usage: run_demo.sh BUILD OUT" >&2
  exit 2
fi
build=$(cd "$1" && pwd) || exit 2
mkdir -p "$2" && out=$(cd "$2" && pwd) || exit 2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
socket=$out/FS98MAIN.sock
log=$out/demo.log

main_job() {
  if ! SIMROOT=$build/simroot QT_QPA_PLATFORM=offscreen "$build/bin/configmanager_widget_tests" \
      --gtest_filter='Screenshots.*' > "$out/configmanager.txt" 2>&1; then
    tail -n 20 "$out/configmanager.txt"
    echo "demo: the configuration manager's pictures failed"
    return 1
  fi
  echo "configuration manager pictures in $build/demo/configmanager_*.png"
  rm -f "$socket"
  FS98MAIN_SOCKET=$socket "$source_dir/panelinterface/simpanel/panel_demo.sh" "$build" "$out" &
  local panel=$!
  FS98MAIN_SOCKET=$socket "$build/bin/flightsim" --root "$build/simroot" \
    --script "$source_dir/tests/scenarios/demo.scn" --out "$out"
  local flight=$?
  # The programs beside it end well before the flight does; a flight that never
  # served leaves the panel's side waiting for the simulator.
  local i=0
  while kill -0 $panel 2>/dev/null && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
  if kill -0 $panel 2>/dev/null; then
    echo "demo: the programs beside the simulator did not end"
    kill $panel
  fi
  wait $panel
  local beside=$?
  [ $flight -eq 0 ] || echo "demo: the flight ended with status $flight"
  [ $beside -eq 0 ] || echo "demo: the programs beside the simulator ended in error"
  [ $flight -eq 0 ] && [ $beside -eq 0 ]
}

main_job 2>&1 | tee "$log"
status=$?
if ! grep -q "^panel: turn hdg" "$log"; then
  echo "demo: the panel never acted (no \"panel: turn hdg\" in $log)" | tee -a "$log"
  status=1
fi
exit $status
