// The message record the application-wide hook and the window procedures see.
#pragma once

#include <cstdint>

#include "framework/types.h"

namespace fw {

struct Message {
  WindowHandle hwnd = 0;
  std::uint32_t msg = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
  std::intptr_t result = 0;
  // Set once the message has reached its window (by dialog processing, say), so the loop
  // does not dispatch it a second time.
  bool delivered = false;
};

// Message numbers.
constexpr std::uint32_t WM_PAINT = 15;
constexpr std::uint32_t WM_CLOSE = 16;
constexpr std::uint32_t WM_CONTEXTMENU = 123;
constexpr std::uint32_t WM_NCHITTEST = 132;
constexpr std::uint32_t WM_NCRBUTTONDOWN = 164;
constexpr std::uint32_t WM_NCRBUTTONDBLCLK = 166;
constexpr std::uint32_t WM_KEYDOWN = 256;
constexpr std::uint32_t WM_KEYUP = 257;
constexpr std::uint32_t WM_CHAR = 258;
constexpr std::uint32_t WM_SYSCOMMAND = 274;
constexpr std::uint32_t WM_MOUSEMOVE = 512;
constexpr std::uint32_t WM_LBUTTONDOWN = 513;
constexpr std::uint32_t WM_LBUTTONUP = 514;
constexpr std::uint32_t WM_LBUTTONDBLCLK = 515;
constexpr std::uint32_t WM_RBUTTONDOWN = 516;
constexpr std::uint32_t WM_RBUTTONUP = 517;
constexpr std::uint32_t WM_RBUTTONDBLCLK = 518;

// System commands (WM_SYSCOMMAND wParam).
constexpr std::uintptr_t SC_DRAGMOVE = 0xF012;

// Hit-test answers (WM_NCHITTEST result).
constexpr std::intptr_t HTNOWHERE = 0;
constexpr std::intptr_t HTCLIENT = 1;
constexpr std::intptr_t HTCAPTION = 2;
constexpr std::intptr_t HTLEFT = 10;
constexpr std::intptr_t HTRIGHT = 11;
constexpr std::intptr_t HTTOP = 12;
constexpr std::intptr_t HTTOPLEFT = 13;
constexpr std::intptr_t HTTOPRIGHT = 14;
constexpr std::intptr_t HTBOTTOM = 15;
constexpr std::intptr_t HTBOTTOMLEFT = 16;
constexpr std::intptr_t HTBOTTOMRIGHT = 17;

// Virtual key codes the system tests.
constexpr std::uintptr_t VK_BACK = 8;
constexpr std::uintptr_t VK_RETURN = 13;
constexpr std::uintptr_t VK_SHIFT = 16;
constexpr std::uintptr_t VK_CONTROL = 17;
constexpr std::uintptr_t VK_ESCAPE = 27;
constexpr std::uintptr_t VK_LEFT = 37;
constexpr std::uintptr_t VK_RIGHT = 39;
constexpr std::uintptr_t VK_N = 78;
constexpr std::uintptr_t VK_F5 = 116;
constexpr std::uintptr_t VK_F9 = 120;

// Packs a screen point the way WM_NCHITTEST carries it: x in the low 16 bits, y in the high.
constexpr std::intptr_t MakePointParam(int x, int y) {
  return static_cast<std::intptr_t>(
      static_cast<std::uint32_t>(static_cast<std::uint16_t>(x)) |
      (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16));
}
constexpr int PointParamX(std::intptr_t lParam) {
  return static_cast<std::int16_t>(static_cast<std::uint32_t>(lParam) & 0xFFFF);
}
constexpr int PointParamY(std::intptr_t lParam) {
  return static_cast<std::int16_t>((static_cast<std::uint32_t>(lParam) >> 16) & 0xFFFF);
}

// Bit 31 of a key message's lParam: 0 for a press, 1 for a release.
constexpr bool KeyTransitionBit(std::intptr_t lParam) {
  return (static_cast<std::uint32_t>(lParam) & 0x80000000u) != 0;
}

}  // namespace fw
