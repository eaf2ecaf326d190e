#!/usr/bin/env bash
# The media-session ABI table's generator: the checked-in table passes; each kind of fault in a
# copy of it fails with its message; the stand-in's vtables get a thunk per named slot and a
# logging stub for each slot between.
set -uo pipefail
root=$1
generator=$root/src/player/session/generate-abi-header.py
table=$root/src/player/session/MediaSessionAbi.tsv
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

python3 "$generator" "$table" "$work/ok.h" || { echo "the checked-in table fails"; failed=1; }
grep -q 'X(Session, 24, TryChangePlaybackPositionAsync, (INT64, AsyncOperationBoolean\*\*))' "$work/ok.h" \
  || { echo "the header lacks a slot with its parameters"; failed=1; }

# name | sed expression applied to a copy | message the generator must give
while IFS='|' read -r name edit message; do
  sed "$edit" "$table" >"$work/table.tsv"
  if output=$(python3 "$generator" "$work/table.tsv" "$work/bad.h" 2>&1); then
    echo "$name: accepted"; failed=1
  elif ! grep -q -- "$message" <<<"$output"; then
    echo "$name: '$output' does not say '$message'"; failed=1
  fi
done <<'CASES'
a generic IID off by one digit|s/^iid\tVectorViewSession\t9b2672da/iid\tVectorViewSession\t9b2672db/|IID is 9b2672da-5088-5a1d-acd9-a3fc5ef1cfa4 by its signature
a slot number used twice|s/^slot\tSession\t17\t/slot\tSession\t16\t/|given twice
a slot before its interface|s/^iid\tManager\t/iid\tManagerX\t/|no iid row before it
a row of too few cells|s/^slot\tSession\t10\tTryPlayAsync\t.*/slot\tSession\t10\tTryPlayAsync/|not an iid row
CASES

python3 "$generator" --stand-in "$table" "$work/stand-in.h" || { echo "the stand-in's vtables fail"; failed=1; }
for expected in 'SessionThunk_TryPlayAsync' 'LogCall("Session.slot13")' 'kSessionVtbl' \
  'CallAsyncOperationBooleanHandler_Invoke'; do
  grep -qF "$expected" "$work/stand-in.h" || { echo "the stand-in's vtables lack $expected"; failed=1; }
done
exit $failed
