/*
 * Chooses the cursor from the tool in force and, for the magnifier, from how much zoom the scene's
 * projector has left, then sets it through the toolbox. The preferences come from the sky view
 * host, or from a default set while there is none.
 */
#include "skyview/ToolCursors.h"

#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "renderer/TProjector.h"
#include "skyview/SceneTools.h"
#include "skyview/TScene.h"
#include "toolbox/TbKeys.h"
#include "toolbox/w_TbCursors.h"

#include <iterator>

namespace {

// The cursor of each tool; the magnifier's depends on the zoom left.
constexpr SInt16 kToolCursors[] = {312, 311, kOpenHandCursor, 310, 300, 304, 302, 302};
constexpr SInt16 kZoomOutCursor = 301;
constexpr SInt16 kNoZoomCursor = 307;

SInt16 MagnifierCursor(const TScene* scene, UInt16 modifiers)
{
    const TProjector* projector = scene->fProjector;
    if (projector == nullptr)
        return kToolCursors[kMagnifierTool];
    if (modifiers & controlKey)
        return projector->fScale <= projector->GetMinimumScale() ? kNoZoomCursor : kZoomOutCursor;
    return projector->fScale >= kLargestScale ? kNoZoomCursor : kToolCursors[kMagnifierTool];
}

} // namespace

const TPreferences& CurrentPreferences()
{
    // Static, because the function hands out a reference that must outlive the call.
    static const TPreferences kDefaults;
    return gSkyViewHost != nullptr ? gSkyViewHost->GetPreferences() : kDefaults;
}

void SetToolCursor(TScene* scene, UInt16 modifiers)
{
    const SInt16 tool = GetEffectiveTool(modifiers);
    // The arrow stays for a tool number outside the table's eight entries, such as -1 or 8.
    SInt16 cursor = kToolCursors[kArrowTool];
    if (tool == kMagnifierTool)
        cursor = MagnifierCursor(scene, modifiers);
    else if (tool >= 0 && tool < SInt16(std::size(kToolCursors)))
        cursor = kToolCursors[tool];
    TbSetCursor(TbGetCursor(cursor));
}
