/*
 * Passes picking's questions and requests to the application; sounds count as on only when there
 * are sound files and the preference allows them.
 */
#include "app/PickHost.h"

#include "app/TXApplication.h"
#include "toolwindows/TPlanetFloater.h"

Boolean TApplicationPickHost::AreSoundsOn() const
{
    return fApplication.fHasSoundFiles && fApplication.fPreferences.fUseSound;
}

Boolean TApplicationPickHost::HasSound(SInt16 soundID) const
{
    return fApplication.HasSoundResource(soundID);
}

void TApplicationPickHost::PlaySound(SInt16 soundID)
{
    fApplication.PlaySoundResource(soundID);
}

Boolean TApplicationPickHost::IsOnDuty() const
{
    return fApplication.IsHostOnDuty();
}

void TApplicationPickHost::SelectPlanetRow(TDynamicPlanet* body)
{
    // The cast gives null when the planets window is missing or of another class, and the
    // selection is then skipped.
    if (auto* floater = dynamic_cast<TPlanetFloater*>(fApplication.GetToolWindow(EToolWindow::kPlanets)))
        floater->SelectPlanetRow(body);
}
