# Shared by the scripts: a private X display and a private Wine prefix, and their teardown.
# Source it, then call rig_start; rig_stop ends exactly what rig_start began.

RIG_XVFB_PID=""
RIG_PREFIX=""
RIG_OWN_DISPLAY=0

# rig_display [use-existing]: sets DISPLAY to a private Xvfb, or keeps $DISPLAY when asked and present.
rig_display() {
  if [ "${1:-}" = use-existing ] && [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  local fifo number
  fifo=$(mktemp -u /tmp/mirrowen-xvfb.XXXXXX)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  RIG_XVFB_PID=$!
  RIG_OWN_DISPLAY=1
  read -r -t 20 number <"$fifo" || { rm -f "$fifo"; echo "Xvfb did not start" >&2; return 1; }
  rm -f "$fifo"
  export DISPLAY=":$number"
}

# rig_prefix: a fresh Wine prefix set up for quiet, unattended runs.
rig_prefix() {
  RIG_PREFIX=$(mktemp -d /tmp/mirrowen-wine.XXXXXX)
  export WINEPREFIX=$RIG_PREFIX
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  wineboot -i >/dev/null 2>&1
  wineserver -w
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  # Unmanaged windows close without the 2 s stall of bare Xvfb; a crash must never wait for a click.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wineserver -w
}

rig_start() {
  rig_display "${1:-}"
  rig_prefix
}

rig_stop() {
  if [ -n "$RIG_PREFIX" ]; then
    WINEPREFIX=$RIG_PREFIX wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX=$RIG_PREFIX wineserver -w >/dev/null 2>&1 || true
    rm -rf "$RIG_PREFIX"
    RIG_PREFIX=""
  fi
  if [ -n "$RIG_XVFB_PID" ]; then
    kill "$RIG_XVFB_PID" 2>/dev/null || true
    wait "$RIG_XVFB_PID" 2>/dev/null || true
    RIG_XVFB_PID=""
  fi
}
