#!/usr/bin/env bash
# Each script answers -h and --help with its usage on stdout and exit 0, and an unknown option
# with the usage on stderr and exit 2, and does nothing else: no build folder, no call to an
# installer or a build tool. check-options.sh SOURCE_DIR
set -uo pipefail
src=$1
work=$(mktemp -d /tmp/mirrowen-options.XXXXXX)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/fakebin.sh"
fake_bin "$work"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

for script in run test release bench setup; do
  for args in -h --help --no-such-option; do
    build=$work/build-$script$args
    MIRROWEN_BUILD_ROOT=$build timeout 60 "$src/scripts/$script" "$args" >"$work/out" 2>"$work/err"
    code=$?
    what="scripts/$script $args"
    if [ "$args" = --no-such-option ]; then
      [ $code = 2 ] || fail "$what: exit $code, not 2"
      [ -s "$work/out" ] && fail "$what: wrote to stdout: $(head -c 200 "$work/out")"
      grep -q '^usage: scripts/'"$script" "$work/err" || fail "$what: no usage on stderr"
    else
      [ $code = 0 ] || fail "$what: exit $code, not 0"
      [ -s "$work/err" ] && fail "$what: wrote to stderr: $(head -c 200 "$work/err")"
      head -n 1 "$work/out" | grep -q '^usage: scripts/'"$script" || fail "$what: stdout does not start with its usage"
    fi
    [ -e "$build" ] && fail "$what: made $build"
    [ -s "$calls" ] && fail "$what: called $(paste -sd';' "$calls" | head -c 300)"
    : >"$calls"
  done
done
[ $failed = 0 ] && echo "every script: usage on -h and --help, exit 2 on an unknown option, nothing done"
exit $failed
