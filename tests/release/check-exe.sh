#!/usr/bin/env bash
# Fails when the exe imports a DLL that Windows does not ship, or a function that the oldest
# Windows named for it (SYSTEM, a table in EXPORTS) is not shown to export, or lacks ASLR/DEP, or
# carries no manifest with a requested execution level or no version resource.
# With --max-bytes=N, fails too when the exe is larger than N bytes.
# usage: check-exe.sh OBJDUMP [--max-bytes=N] EXE EXPORTS SYSTEM...
set -u
objdump=$1
shift
max_bytes=
case $1 in --max-bytes=*) max_bytes=${1#--max-bytes=}; shift ;; esac
exe=$1 exports=$2
shift 2
headers=$("$objdump" -p "$exe") || { echo "objdump failed on $exe"; exit 1; }
status=0
size=$(stat -c %s "$exe")
if [ -n "$max_bytes" ] && [ "$size" -gt "$max_bytes" ]; then
  echo "$size bytes, more than $max_bytes"
  status=1
fi
allowed='^(kernel32|user32|gdi32|shell32|advapi32|comctl32|msvcrt|ole32|oleaut32|uxtheme|imm32|version|api-ms-win-crt-[a-z0-9-]+)\.dll$'
while read -r dll; do
  lower=$(tr 'A-Z' 'a-z' <<<"$dll")
  if [[ ! $lower =~ $allowed ]]; then
    echo "imports a DLL that Windows does not ship: $dll"
    status=1
  fi
done < <(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
flags=$(sed -n 's/^DllCharacteristics\s*//p' <<<"$headers")
for want in DYNAMIC_BASE NX_COMPAT; do
  grep -q "$want" <<<"$headers" || { echo "missing $want (DllCharacteristics $flags)"; status=1; }
done
if grep -q 'pe-x86-64' <<<"$headers"; then
  grep -q HIGH_ENTROPY_VA <<<"$headers" || { echo "missing HIGH_ENTROPY_VA"; status=1; }
fi
if "$objdump" -h "$exe" | grep -q '\.debug'; then echo "not stripped"; status=1; fi
python3 "$(dirname "$0")/check-imports.py" "$exe" "$exports" "$@" || status=1
python3 "$(dirname "$0")/check-manifest.py" "$exe" || status=1
[ $status -eq 0 ] && echo "$size bytes; imports: $(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr '\n' ' ')"
exit $status
