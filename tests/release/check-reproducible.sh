#!/usr/bin/env bash
# Fails unless two releases of one commit give the same bytes: scripts/release run in two clean
# clones in different folders, at different times, under another time zone, locale and umask, must
# write the same zips and SHA256SUMS from the same exes. Given TESTED (scripts/test's build root)
# and a work tree with nothing uncommitted, the released exes must also be the ones tested there.
# usage: check-reproducible.sh REPO [TESTED]
set -u
repo=$1 tested=${2:-}
commit=$(git -C "$repo" rev-parse HEAD) || exit 1
scratch=$(mktemp -d /tmp/mirrowen-repro.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

release() {  # release CLONE TZ LOCALE UMASK
  local clone=$1 started=$SECONDS
  git clone -q --no-checkout "$repo" "$clone" && git -C "$clone" checkout -q "$commit" || return 1
  if ! (cd "$clone" && umask "$4" && env -u MIRROWEN_BUILD_ROOT TZ="$2" LC_ALL="$3" scripts/release \
          >"$clone.log" 2>&1); then
    tail -n 30 "$clone.log"
    echo "scripts/release failed in $clone"
    return 1
  fi
  echo "release in $clone: $((SECONDS - started)) s"
}
# What each release is made of, by name: the zips, SHA256SUMS and the exes packed into them.
hashes() {
  (cd "$1" && sha256sum dist/* build/release/win64/bin/mirrowen.exe build/release/win32/bin/mirrowen.exe \
    build/release/win64/bin/mirrowenctl.exe build/release/win32/bin/mirrowenctl.exe)
}

one=$scratch/a/mirrowen
two=$scratch/second-folder/deeper/mirrowen-clone
release "$one" UTC C 022 || exit 1
release "$two" Pacific/Kiritimati C.UTF-8 077 || exit 1
status=0
if diff <(hashes "$one") <(hashes "$two"); then
  hashes "$one"
else
  echo "two releases of $commit differ (< $one, > $two)"
  status=1
fi

if [ -n "$tested" ]; then
  if [ -n "$(git -C "$repo" status --porcelain)" ]; then
    echo "the work tree has uncommitted changes: its tested exes are not compared with the release"
  else
    for preset in win64 win32; do
      for exe in mirrowen.exe mirrowenctl.exe; do
        if ! cmp "$tested/$preset/bin/$exe" "$one/build/release/$preset/bin/$exe"; then
          echo "the $preset $exe tested in $tested is not the released one"
          status=1
        fi
      done
    done
  fi
fi
[ $status -eq 0 ] && echo "reproducible: $commit"
exit $status
