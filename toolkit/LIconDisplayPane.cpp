/*
 * Reads an icon ID after the pane's record and draws that icon into the local frame, setting a
 * grey foreground first when the user constant asks for it.
 */
#include "toolkit/LIconDisplayPane.h"

#include "core/DrawingColours.h"
#include "core/LStream.h"
#include "toolkit/PelloryGDI.h"

LIconDisplayPane::LIconDisplayPane(LStream& stream) : LPane(stream)
{
    mIconID = stream.ReadInt16();
}

void LIconDisplayPane::SetIconID(SInt16 iconID)
{
    mIconID = iconID;
    InvalidateFrame();
}

void LIconDisplayPane::DrawContent()
{
    QDRect frame{};
    ComputeLocalFrame(frame);
    if (GetUserCon() == kIconPaneGreyUserCon)
        gGDI.SetForegroundColor(kGreyCAA9);
    gGDI.DrawColorIcon(mIconID, frame);
}
