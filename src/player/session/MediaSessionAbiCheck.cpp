// Compiles the media-session declarations, and with them their check against the ABI table, in
// every Windows build.
#include "player/session/MediaSessionInterfaces.h"
