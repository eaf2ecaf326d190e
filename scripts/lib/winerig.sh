# Shared by the scripts: a private X display and a private Wine prefix, and their teardown.
# Source it, then call rig_start; rig_stop ends exactly what rig_start began.

RIG_XVFB_PID=""
RIG_PREFIX=""
RIG_OWN_DISPLAY=0

# 64-bit programs go straight to the 64-bit loader: with wine32 present, Debian's wine wrapper
# would start every program through the 32-bit one, under QEMU. A 32-bit program started from a
# 64-bit one finds its own loader beside WINELOADER.
RIG_WINE64=/usr/lib/wine/wine64
[ -x "$RIG_WINE64" ] || RIG_WINE64=$(command -v wine64 || command -v wine)
export WINELOADER=$RIG_WINE64
# QEMU reserves the guest's address space up front: 32-bit Wine then starts in seconds, not minutes.
export QEMU_RESERVED_VA=${QEMU_RESERVED_VA:-0x90000000}
# RIG_I686=1: the prefix gets its 32-bit half too, for 32-bit programs.
RIG_I686=${RIG_I686:-0}

rig_wine() { "$RIG_WINE64" "$@"; }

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
  # With wine32 present, wineboot also sets up the prefix's 32-bit half, its 32-bit steps under
  # QEMU (about two minutes). Without RIG_I686 they are made to fail at once: an unknown CPU model
  # stops QEMU in this process tree alone, and the machine's i386 entry stays as it is.
  local skip32=()
  [ "$RIG_I686" = 1 ] || skip32=(env QEMU_CPU=none-wanted)
  if ! "${skip32[@]}" "$RIG_WINE64" wineboot -i >"$RIG_PREFIX.boot.log" 2>&1 || ! wineserver -w; then
    cat "$RIG_PREFIX.boot.log" >&2
    echo "rig: wineboot failed" >&2
    return 1
  fi
  if [ "$RIG_I686" = 1 ] && [ -z "$(ls "$WINEPREFIX/drive_c/windows/syswow64" 2>/dev/null)" ]; then
    cat "$RIG_PREFIX.boot.log" >&2
    echo "rig: the prefix has no 32-bit half (is i386 registered with binfmt_misc?)" >&2
    return 1
  fi
  rm -f "$RIG_PREFIX.boot.log"
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  # Wine's Tahoma lacks CJK (and Greek in some prefixes): link Debian's faces to it, as Windows
  # links its East Asian faces, so that titles in those scripts draw with glyphs.
  cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/wqy/wqy-microhei.ttc \
    "$WINEPREFIX/drive_c/windows/Fonts/" \
    || { echo "rig: the fonts of fonts-dejavu-core and fonts-wqy-microhei are missing" >&2; return 1; }
  rig_wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v Tahoma \
    /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei\0DejaVuSans.ttf,DejaVu Sans' /f >/dev/null \
    || { echo "rig: cannot link fonts to Tahoma" >&2; return 1; }
  # Unmanaged windows close without the 2 s stall of bare Xvfb; a crash must never wait for a click.
  rig_wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null \
    || { echo "rig: cannot switch off managed windows" >&2; return 1; }
  rig_wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null \
    || { echo "rig: cannot switch off the crash dialog" >&2; return 1; }
  wineserver -w
}

rig_start() {
  rig_display "${1:-}" || return 1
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
