#!/bin/sh
# flightsim as a program: what it refuses before it runs a line, the mailbox of
# the hub between two commands, and that a script which changes files of the
# simulator folder leaves the folder it was pointed at as it was.
#   flightsim_cli_test.sh FLIGHTSIM SIMROOT WORK_DIR
set -u
flightsim=$1 root=$2 work=$3
rm -rf "$work" && mkdir -p "$work/a-folder" || exit 1
failures=0

# expect_run WANTED_STATUS TEXT_IN_OUTPUT ARGS...
expect_run() {
  wanted=$1 text=$2
  shift 2
  output=$("$flightsim" "$@" 2>&1)
  status=$?
  if [ "$status" -ne "$wanted" ] || ! printf '%s' "$output" | grep -qF -- "$text"; then
    echo "FAIL: flightsim $* gave $status (wanted $wanted, with \"$text\"):"
    printf '%s\n' "$output"
    failures=$((failures + 1))
  fi
}

printf '# nothing but a comment\n\n' > "$work/comments.scn"
printf 'start\r\nrun 1 frames\r\nexpect token 0x01 >= 0\r\n' > "$work/crlf.scn"
printf 'start\ncommand 99999\ncommand 1\n' > "$work/mailbox.scn"
expect_run 2 "cannot read $work/a-folder" --root "$root" --script "$work/a-folder"
expect_run 2 "cannot read $work/none.scn" --root "$root" --script "$work/none.scn"
expect_run 2 "the script holds no command" --root "$root" --script "$work/comments.scn"
expect_run 2 "the simulator folder $work/no-root does not exist" --root "$work/no-root" --script "$work/crlf.scn"
expect_run 0 "1 passed, 0 failed" --root "$root" --script "$work/crlf.scn"
expect_run 1 "mailbox.scn:3: error: command 99999 is still waiting in the hub's mailbox after one second" \
  --root "$root" --script "$work/mailbox.scn"

# The scripts that write add-on files and navigation data, run on a folder of
# our own: afterwards it holds what it held before, byte for byte.
cp -r "$root/." "$work/root" || exit 1
listing() { (cd "$1" && find . -type f -exec cksum {} + | sort); }
before=$(listing "$work/root")
printf 'addon sound ALTLEVEL valid "FROM ADDON"\naddon navdata wpNavFIX.txt "X"\naddon navdata wpNavAID.txt missing\nstart\nrun 1 frames\n' > "$work/writes.scn"
expect_run 0 "0 passed, 0 failed" --root "$work/root" --script "$work/writes.scn"
if [ "$(listing "$work/root")" != "$before" ]; then
  echo "FAIL: the run changed the simulator folder it was given"
  failures=$((failures + 1))
fi

rm -rf "$work"
[ "$failures" -eq 0 ] && echo "flightsim refuses and keeps what it should"
exit "$failures"
