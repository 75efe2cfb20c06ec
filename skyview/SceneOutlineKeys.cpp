#include "skyview/SceneOutlineKeys.h"

#include "layers/MessierEditing.h"
#include "layers/TMessierOptions.h"
#include "layers/TMessierSelection.h"
#include "renderer/TProjector.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "toolbox/TbEventRecord.h"
#include "toolbox/TbKeys.h"

Boolean HandleOutlineKey(TScene& scene, const EventRecord& event)
{
    if (!gPictureEditMode || scene.fSituation == nullptr || scene.fProjector == nullptr)
        return false;
    TSelection* single = scene.fSituation->GetSingleSelection();
    if (single == nullptr || single->GetClassID() != kMessierSelectionClassID)
        return false;
    TMessierObject* object = static_cast<TMessierSelection*>(single)->GetMessierRecord();
    if (object == nullptr)
        return false;
    QDRect sky;
    scene.GetSkyRect(sky);
    const SMessierEditView view{scene.fProjector->fScale, QDRectExtent(sky, true)};
    const Boolean used = EditMessierObject(*object, UInt8(event.message & 0xFF),
                                           (event.modifiers & cmdKey) != 0, view);   // cmdKey is Alt
    scene.InvalidateFrame();
    return used;
}
