#pragma once
// The player's window-message interface: its window class, command ids and query ids.
// Platform-free numbers, shared by Mirrowen and the demo player.
#include <cstdint>

namespace mirrowen {

inline constexpr const char* kPlayerWindowClass = "Winamp v1.x";

// Commands: WM_COMMAND (0x0111), wParam = id, lParam = 0.
inline constexpr std::uint32_t kPlayerCommandMessage = 0x0111;
inline constexpr std::uint32_t PC_PREVIOUS = 40044;
inline constexpr std::uint32_t PC_PLAY = 40045;
inline constexpr std::uint32_t PC_PAUSE = 40046;
inline constexpr std::uint32_t PC_STOP = 40047;
inline constexpr std::uint32_t PC_NEXT = 40048;
inline constexpr std::uint32_t PC_OPENFILES = 40029;
inline constexpr std::uint32_t PC_VOLUMEUP = 40058;
inline constexpr std::uint32_t PC_VOLUMEDOWN = 40059;

// Queries: WM_USER (0x0400), wParam = argument, lParam = id; the result is a signed 32-bit answer.
inline constexpr std::uint32_t kPlayerQueryMessage = 0x0400;
inline constexpr std::int32_t PQ_STATUS = 104;      // 0: 1 playing, 3 paused, 0 stopped
inline constexpr std::int32_t PQ_TIME = 105;        // 0: position in ms; 1: length in s; -1 none
inline constexpr std::int32_t PQ_LISTLENGTH = 124;  // 0: playlist entries
inline constexpr std::int32_t PQ_LISTPOS = 125;     // 0: current entry, from 0
inline constexpr std::int32_t PQ_INFO = 126;        // 0: sample rate kHz; 1: bit rate kbps; 2: channels

inline constexpr std::int32_t kStatusPlaying = 1;
inline constexpr std::int32_t kStatusPaused = 3;
inline constexpr std::int32_t kStatusStopped = 0;

}  // namespace mirrowen
