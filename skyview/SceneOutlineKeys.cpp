/*
 * Sends keys typed in picture-editing mode to the selected deep-sky outline or constellation
 * picture. HandleOutlineKey checks the mode and the selection and picks the editor by class ID;
 * HandleOutlineArrow first checks that a Move command really came from its arrow key, then takes
 * the same path. A result of false leaves the key or command to the caller.
 */
#include "skyview/SceneOutlineKeys.h"

#include "core/UDebugging.h"
#include "layers/MessierEditing.h"
#include "layers/TConstellationData.h"
#include "layers/TConstellationFigure.h"
#include "layers/TConstellationSelection.h"
#include "layers/TMessierOptions.h"
#include "layers/TMessierSelection.h"
#include "renderer/TProjector.h"
#include "skyview/SceneCommands.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "toolbox/TbEventRecord.h"
#include "toolbox/TbEvents.h"
#include "toolbox/TbKeys.h"

namespace {

Boolean IsAltDown(const EventRecord& event)
{
    return (event.modifiers & cmdKey) != 0;   // cmdKey is Alt
}

// The cast relies on HandleOutlineKey having checked the class ID. A selection without a record
// returns false and causes no redraw.
Boolean EditSelectedOutline(TScene& scene, TSelection& selection, const EventRecord& event)
{
    TMessierObject* object = static_cast<TMessierSelection&>(selection).GetMessierRecord();
    if (object == nullptr)
        return false;
    QDRect sky;
    scene.GetSkyRect(sky);
    // The editor gets the projector's scale and the extent of the sky rectangle, so the edit can
    // depend on the current view.
    const SMessierEditView view{scene.fProjector->fScale, QDRectExtent(sky, true)};
    // The low byte of the message holds the character code; the rest is masked off.
    const Boolean used = EditMessierObject(*object, UInt8(event.message & 0xFF), IsAltDown(event), view);
    // Redraws even when the key was not used.
    scene.InvalidateFrame();
    return used;
}

// The picture of the first selected constellation; the view redraws after
// any key, but only the editing keys count as used.
Boolean EditSelectedFigure(TScene& scene, TSelection& selection, const EventRecord& event)
{
    const auto& constellation = static_cast<TConstellationSelection&>(selection);
    TConstellationData* data = constellation.GetData();
    if (data == nullptr)
        return false;
    Boolean used = false;
    const UInt8 number = constellation.GetConstellation();
    // The number is unsigned and indexes the figure table, so one upper bound test is enough. A
    // number out of range is reported and no figure is touched.
    if (number >= kFigureCount) {
        SignalString_("!(inConstellation >= 0 && inConstellation <= VUL)");
    } else if (data->fFigures != nullptr) {
        used = (*data->fFigures)[number].EditFigure(UInt8(event.message & 0xFF), IsAltDown(event),
                                                   scene.fProjector->fScale);
    }
    scene.InvalidateFrame();
    return used;
}

} // namespace

// The edit functions use the projector without testing it, so it is checked here along with the
// situation.
Boolean HandleOutlineKey(TScene& scene, const EventRecord& event)
{
    if (!gPictureEditMode || scene.fSituation == nullptr || scene.fProjector == nullptr ||
        !scene.fSituation->HasSelection())
        return false;
    // Selections are counted from 1, so this is the first one.
    TSelection* first = scene.fSituation->fSelectedList->GetSelection(1);
    if (first == nullptr)
        return false;
    // A deep-sky outline is edited only while its object is the one
    // selected; a constellation's picture while it is the first.
    if (first->GetClassID() == kMessierSelectionClassID && scene.fSituation->CountSelected() == 1)
        return EditSelectedOutline(scene, *first, event);
    if (first->GetClassID() == kConstellationSelectionClassID)
        return EditSelectedFigure(scene, *first, event);
    return false;
}

// Both the command and the character must match one table row. cmd_MoveUp with the up arrow as the
// current key edits the selection; cmd_MoveUp chosen with the mouse does not, and returns false so
// that the view can move.
Boolean HandleOutlineArrow(TScene& scene, CommandT command, const EventRecord& current)
{
    static constexpr struct {
        CommandT command;
        UInt8 arrow;
    } kArrows[] = {{cmd_MoveLeft, kLeftArrowKey},
                   {cmd_MoveRight, kRightArrowKey},
                   {cmd_MoveUp, kUpArrowKey},
                   {cmd_MoveDown, kDownArrowKey}};
    // A held key repeats as autoKey events, which edit just as the first press does.
    if (current.kind != keyDown && current.kind != autoKey)
        return false;
    for (const auto& entry : kArrows) {
        if (entry.command == command && UInt8(current.message & 0xFF) == entry.arrow)
            return HandleOutlineKey(scene, current);
    }
    return false;
}
