// The commands a sky view answers itself: the menus, the toolbar, the
// accelerators and the keys typed into the view reach it by these numbers.
#pragma once

#include "core/LCommander.h"

// Copies the sky inside the marquee to the clipboard.
constexpr CommandT cmd_Copy = 113;
constexpr CommandT cmd_GetInfo = 4003;
constexpr CommandT cmd_Find = 4004;
constexpr CommandT cmd_FindAgain = 4005;
constexpr CommandT cmd_CentreSelection = 4008;
constexpr CommandT cmd_LockOnSelection = 4009;
constexpr CommandT cmd_SelectNone = 4014;
constexpr CommandT cmd_GoTo = 4015;
constexpr CommandT cmd_ProjectionMenu = 4800;
constexpr CommandT cmd_FirstProjection = 4801;
constexpr CommandT cmd_LastProjection = 4803;
// Flips the horizontal or the vertical half of the flip in force.
constexpr CommandT cmd_FlipMenu = 5813;
constexpr CommandT cmd_ToggleHorizontalFlip = 5814;
constexpr CommandT cmd_ToggleVerticalFlip = 5815;
constexpr CommandT cmd_ZoomIn = 6100;
constexpr CommandT cmd_ZoomOut = 6101;
constexpr CommandT cmd_StandardField = 6102;
constexpr CommandT cmd_LowerElevation = 6103;
constexpr CommandT cmd_RaiseElevation = 6104;
constexpr CommandT cmd_ReturnHomeView = 6106;
constexpr CommandT cmd_MoveUp = 6107;
constexpr CommandT cmd_MoveDown = 6108;
constexpr CommandT cmd_MoveRight = 6109;
constexpr CommandT cmd_MoveLeft = 6110;
constexpr CommandT cmd_LookNorth = 6111;
constexpr CommandT cmd_LookSouth = 6112;
constexpr CommandT cmd_LookEast = 6113;
constexpr CommandT cmd_LookWest = 6114;
constexpr CommandT cmd_SolarSystemView = 6119;
constexpr CommandT cmd_LookAtZenith = 6124;
constexpr CommandT cmd_SkySurvey = 8002;
