#pragma once

#include <cstdint>

// The integer types of the window-message interface, so that handlers keep their signatures.
using UINT = unsigned int;
using UINT_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
// A window handle is a number that stays unique for the run; 0 is no window.
using HWND = std::uintptr_t;
