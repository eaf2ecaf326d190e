# Sourced by the script checks: a folder of stand-ins, first on PATH, for the programs through which
# a script would install or build; each notes its call in $calls and does nothing else.
fake_bin() {  # fake_bin DIR
  local dir=$1 tool
  mkdir -p "$dir/bin"
  calls=$dir/calls
  : >"$calls"
  for tool in apt-get apt dpkg dpkg-query cmake ctest make Xvfb wine wine64 wineserver mount tee sudo git; do
    cat >"$dir/bin/$tool" <<FAKE
#!/bin/sh
echo "$tool \$*" >>"$calls"
exit 0
FAKE
    # tee takes what is piped to it.
    [ "$tool" = tee ] && sed -i 's/^exit 0$/cat >\/dev\/null; exit 0/' "$dir/bin/$tool"
    chmod +x "$dir/bin/$tool"
  done
  PATH=$dir/bin:$PATH
}
