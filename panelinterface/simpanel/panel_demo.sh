#!/bin/sh
# The MCP panel beside the demo flight: once the simulator serves its socket
# ($FS98MAIN_SOCKET), the simulated panel and MCPR19 (without a screen, on the
# ZOMA aircraft's library) run against it with a display client, and a picture of
# MCPR19's main window is left in the output folder.
#   panel_demo.sh BUILD [OUT]      (OUT: BUILD/demo)
# The status is not 0 when the simulator never served, or when the panel, MCPR19
# or the display client ended in error.
set -u
build=$1
out=${2:-$build/demo}
here=$(dirname "$0")
# Up to ten minutes for the flight to reach its panel part (a sanitizer build is slow).
i=0
while [ ! -S "$FS98MAIN_SOCKET" ] && [ $i -lt 6000 ]; do sleep 0.1; i=$((i + 1)); done
if [ ! -S "$FS98MAIN_SOCKET" ]; then
  echo "panel demo: the simulator never served $FS98MAIN_SOCKET"
  exit 1
fi
# The display client meets MCPR19 on a port nobody listens on, so that two demos
# at once (two build trees) do not meet each other's.
port_in_use() {
  grep -qi "^ *[0-9]*: [0-9A-F]*:$(printf '%04X' "$1") " /proc/net/tcp /proc/net/tcp6 2>/dev/null
}
display_port=$((52140 + $$ % 800))
while port_in_use $display_port; do display_port=$((display_port + 1)); done
"$build/bin/mcp_panel_sim" --link "$out/mcp-panel" --script "$here/demo_panel.txt" &
panel=$!
sleep 0.3
"$build/bin/display_client" --port $display_port --kind PFDND1 --seconds 13 > "$out/display_client.txt" &
client=$!
QT_QPA_PLATFORM=offscreen "$build/bin/MCPR19" --com "2=$out/mcp-panel" --mode 4 --ini-folder "$out" --folder "$build/simroot/Pelbrook MCPR19" --run-seconds 14 \
  --display-port $display_port --screenshot "$out/mcpr19_main_window.png" 2> "$out/mcpr19.txt"
mcpr19_status=$?
wait $panel
panel_status=$?
wait $client
client_status=$?
echo "panel demo: $(tail -n 1 "$out/display_client.txt")"
echo "panel demo: MCPR19's main window in $out/mcpr19_main_window.png"
status=0
if [ $panel_status -ne 0 ]; then echo "panel demo: the simulated panel ended with status $panel_status"; status=1; fi
if [ $mcpr19_status -ne 0 ]; then
  echo "panel demo: MCPR19 ended with status $mcpr19_status:"
  tail -n 20 "$out/mcpr19.txt"
  status=1
fi
if [ $client_status -ne 0 ]; then echo "panel demo: the display client ended with status $client_status"; status=1; fi
exit $status
