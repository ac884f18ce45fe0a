# Programs under wine, for .ci/windows.sh and .ci/release.sh (sourced).
#
# Wine itself fails to start a program about once in a thousand runs: it
# prints "wine client error", or the run ends with status 1 and no output
# at all. A run that fails that way is run once more, and the retry is
# printed; the second run's result stands, so any other difference still
# fails, and so does a second failure of the same kind.

# Debian's wine64 keeps its loader outside PATH.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

# start_wine FOLDER: a fresh wine prefix in FOLDER and one server for all
# the runs that follow, so that each wine start is quick.
start_wine() {
  export WINEPREFIX=$1 WINEDEBUG=-all
  mkdir -p "$WINEPREFIX"
  "$wineserver" -p 60
  wine_run /dev/null "$WINEPREFIX/boot.out" "$WINEPREFIX/boot.err" \
    wineboot --init
}

stop_wine() { "$wineserver" -k 2>/dev/null || true; }

# wine_failed_to_start STATUS OUT ERR: whether a run that ended with STATUS
# and wrote the files OUT and ERR is one that wine did not start.
wine_failed_to_start() {
  grep -qs 'wine client error' "$2" "$3" && return 0
  [ "$1" = 1 ] && [ ! -s "$2" ] && [ ! -s "$3" ]
}

# wine_run STDIN OUT ERR PROGRAM [ARG...]: PROGRAM under wine, its console
# input from the file STDIN and its output in the files OUT and ERR, run
# once more when wine did not start it; returns the status of the last run.
wine_run() {
  local stdin=$1 out=$2 err=$3 status
  shift 3
  for attempt in first second; do
    status=0
    "$wine" "$@" <"$stdin" >"$out" 2>"$err" || status=$?
    wine_failed_to_start "$status" "$out" "$err" || return $status
    if [ $attempt = first ]; then
      echo "wine did not start $* (status $status); running it once more"
    else
      echo "wine did not start $* again (status $status)"
    fi
  done
  return $status
}
