#include "skyview/SceneTools.h"

#include "core/UKeyState.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "renderer/TProjector.h"
#include "skyview/TScene.h"
#include "toolbox/w_TbCursors.h"

#include <windows.h>

namespace {

// The cursor of each tool; the magnifier's depends on the zoom left.
constexpr SInt16 kToolCursors[] = {312, 311, kOpenHandCursor, 310, 300, 304, 302, 302};
constexpr SInt16 kZoomOutCursor = 301;
constexpr SInt16 kNoZoomCursor = 307;

SInt16 MagnifierCursor(const TScene* scene)
{
    const TProjector* projector = scene->fProjector;
    if (projector == nullptr)
        return kToolCursors[kMagnifierTool];
    if (IsControlKeyDown())
        return projector->fScale <= projector->GetMinimumScale() ? kNoZoomCursor : kZoomOutCursor;
    return projector->fScale >= kLargestScale ? kNoZoomCursor : kToolCursors[kMagnifierTool];
}

} // namespace

const TPreferences& CurrentPreferences()
{
    static const TPreferences kDefaults;
    return gSkyViewHost != nullptr ? gSkyViewHost->GetPreferences() : kDefaults;
}

UInt8 GetEffectiveTool()
{
    const bool space = IsKeyDown(VK_SPACE);
    const UInt8 chosen = CurrentPreferences().fCurrentTool;
    if (IsShiftKeyDown())
        return space ? kLocationTool : kMagnifierTool;
    if (IsControlKeyDown() && chosen != kMagnifierTool)
        return space ? kConstellationSelectTool : kArrowTool;
    if (space)
        return kHandTool;
    return chosen;
}

void SetToolCursor(TScene* scene)
{
    const UInt8 tool = GetEffectiveTool();
    SInt16 cursor = kToolCursors[kArrowTool];
    if (tool == kMagnifierTool)
        cursor = MagnifierCursor(scene);
    else if (tool < std::size(kToolCursors))
        cursor = kToolCursors[tool];
    TbSetCursor(TbGetCursor(cursor));
}
