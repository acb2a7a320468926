#!/bin/sh
# The MCP panel beside the demo flight: once the simulator serves its socket
# ($FS98MAIN_SOCKET), the simulated panel and MCPR19 (without a screen, on the
# ZOMA aircraft's library) run against it with a display client, and a picture of
# MCPR19's main window is left in the demo folder.
set -u
build=$1
out=$build/demo
here=$(dirname "$0")
i=0
while [ ! -S "$FS98MAIN_SOCKET" ] && [ $i -lt 1200 ]; do sleep 0.1; i=$((i + 1)); done
if [ ! -S "$FS98MAIN_SOCKET" ]; then
  echo "panel demo: the simulator never served $FS98MAIN_SOCKET"
  exit 1
fi
"$build/bin/mcp_panel_sim" --link "$out/mcp-panel" --script "$here/demo_panel.txt" &
panel=$!
sleep 0.3
# A PFD/ND display client beside it, on a port of the demo's own.
display_port=52140
"$build/bin/display_client" --port $display_port --kind PFDND1 --seconds 13 > "$out/display_client.txt" &
client=$!
QT_QPA_PLATFORM=offscreen "$build/bin/MCPR19" --com "2=$out/mcp-panel" --mode 4 --ini-folder "$out" --folder "$build/simroot/Pelbrook MCPR19" --run-seconds 14 \
  --display-port $display_port --screenshot "$out/mcpr19_main_window.png" 2>/dev/null
wait $panel $client
echo "panel demo: $(tail -n 1 "$out/display_client.txt")"
echo "panel demo: MCPR19's main window in $out/mcpr19_main_window.png"
