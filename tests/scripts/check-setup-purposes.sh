#!/usr/bin/env bash
# scripts/setup installs per purpose. On a machine where dpkg knows no package (stand-ins on PATH
# note every call), each purpose must install its own packages and nothing more: the release no
# Wine, QEMU or X server and no i386 architecture, scripts/run and the bench the 64-bit Wine alone,
# the tests everything. The release and the 64-bit purposes must not reach binfmt_misc.
# check-setup-purposes.sh SOURCE_DIR
set -uo pipefail
src=$1
work=$(mktemp -d /tmp/mirrowen-setup.XXXXXX)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/fakebin.sh"
fake_bin "$work"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# purpose, packages that must be installed, packages that must not
while IFS='|' read -r purpose wanted unwanted; do
  : >"$calls"
  "$src/scripts/setup" "$purpose" >"$work/out" 2>&1 || fail "$purpose: exit $? ($(tail -n 3 "$work/out"))"
  installs=$(sed -n 's/^apt-get install .*--no-install-recommends //p' "$calls")
  [ -n "$installs" ] || fail "$purpose: no apt-get install"
  for p in $wanted; do
    [[ " $installs " == *" $p "* ]] || fail "$purpose: does not install $p"
  done
  for p in $unwanted; do
    [[ " $installs " == *" $p"[\ :]* ]] && fail "$purpose: installs $p"
  done
  plan=$("$src/scripts/setup" --dry-run "$purpose" | sed -n 's/^packages: //p')
  [ "$plan" = "$installs" ] || fail "$purpose: --dry-run plans '$plan', installs '$installs'"
  adds_i386=$(grep -c '^dpkg --add-architecture i386' "$calls")
  if [ "$purpose" = test ]; then
    [ "$adds_i386" = 1 ] || fail "test: does not add the i386 architecture"
  else
    [ "$adds_i386" = 0 ] && ! grep -qE '^(mount|tee) ' "$calls" \
      || fail "$purpose: touches i386 or binfmt_misc: $(grep -E '^(dpkg --add|mount|tee)' "$calls" | paste -sd';')"
  fi
done <<'CASES'
release|g++-mingw-w64-x86-64 g++-mingw-w64-i686 binutils-mingw-w64 cmake python3 git googletest|wine wine64 wine32 qemu-user-static xvfb xauth x11-utils imagemagick fonts-wine
run|g++-mingw-w64-x86-64 cmake wine wine64 xvfb x11-utils|wine32 qemu-user-static
bench|g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine64 xvfb|wine32 qemu-user-static imagemagick
test|g++ wine64 wine32:i386 qemu-user-static xvfb imagemagick googletest|
CASES
[ $failed = 0 ] && echo "scripts/setup: each purpose installs its own packages; only the tests reach i386 and binfmt_misc"
exit $failed
