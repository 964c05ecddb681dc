#pragma once
// The program's own window messages and the keys they carry, each number defined once here;
// the classes that send or handle them name these.
#include "platform/ui/windows/WinDefs.h"

#include <cstdint>

namespace appmsg {

// To the view: show a step, or (with kDestroySheet and the like) drop the current sheet.
inline constexpr UINT kViewStep = WM_USER + 100;       // 1124
// From a sheet to the main window: go to a step, select a mode, mark a step, print.
inline constexpr UINT kGoToStep = WM_USER + 101;       // 1125
inline constexpr UINT kSelectMode = WM_USER + 102;     // 1126
inline constexpr UINT kStepMarker = WM_USER + 104;     // 1128
inline constexpr UINT kPrintRequest = WM_USER + 111;   // 1135
// From the drivers and the scheduler's timer to the main window, the key in lParam.
inline constexpr UINT kSchedulerData = WM_USER + 210;  // 1234
inline constexpr UINT kSchedulerEvent = WM_USER + 212; // 1236

// Keys of kSchedulerData.
inline constexpr int32_t kKeyNewData = 4;       // new samples in the channels' buffers
inline constexpr int32_t kKeyCaptureDone = 8;   // capture target count reached (before a 4)

} // namespace appmsg
