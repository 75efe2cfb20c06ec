// How the planet list draws its rows: the khaki row with its icon columns,
// the marks of the paths, the orbit and the lock, and the body's name in
// black, or in grey while the body is below the horizon.
#include "toolwindows/TPlanetListTable.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TStaticPlanet.h"
#include "core/DrawingColours.h"
#include "core/UPascalString.h"
#include "layers/TPlanetSelection.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "toolkit/LNodeArrayTree.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UScreenDepth.h"
#include "toolkit/UTextTraits.h"

namespace {

// At this depth and below the list is drawn in black and white.
constexpr SInt16 kFewColoursDepth = 4;
constexpr RGBColor kBelowHorizonText = kGrey4E20;
constexpr SInt16 kLockedIcon = 7700;
constexpr SInt16 kLockedBelowIcon = 7702;
constexpr SInt16 kObserverIcon = 8070;
// The name keeps clear of the icon columns and the lock icon.
constexpr SInt16 kNameRightMargin = 44;
constexpr SInt16 kNameGap = 2;
constexpr SInt16 kBaselineBelowBox = 9;
// The icons are drawn small enough to stay inside a row.
constexpr SInt16 kRowIconSize = 10;

Boolean FewColours()
{
    return CurrentScreenDepth() <= kFewColoursDepth;
}

void DrawMark(SInt32 h, SInt32 v, unsigned char mark)
{
    gGDI.MovePenTo(h, v);
    gGDI.DrawCharAtPen(mark);
}

// A line of every other pixel: the grey pattern of the outer separators.
void DrawDottedLine(SInt16 h, SInt16 top, SInt16 bottom)
{
    for (SInt16 v = SInt16(top + ((h + top) & 1)); v < bottom; v = SInt16(v + 2))
        gGDI.FillRectWithPen(QDRect{v, h, SInt16(v + 1), SInt16(h + 1)});
}

// The body the view is locked on; 0 for none or an object that is not a
// body.
SInt32 LockedPlanetID()
{
    TScene* scene = TScene::sActiveScene;
    if (scene == nullptr || scene->fLockedObject == nullptr || !scene->fLockedObject->IsPlanetSelection())
        return 0;
    return static_cast<TPlanetSelection*>(scene->fLockedObject)->fPlanetID;
}

} // namespace

void TPlanetListTable::DrawContent()
{
    const QDRect revealed = LocalRevealedBounds();
    DrawRowBackground(revealed, false);
    LHierarchyTable::DrawContent();
}

void TPlanetListTable::DrawCellContent(const TableCell& cell, const QDRect& rect)
{
    DrawPlanetCell(cell, rect, false);
}

void TPlanetListTable::ShowCellSelectedActive(const TableCell& cell, Boolean show)
{
    HighlightCell(cell, show);
}

void TPlanetListTable::ShowCellSelectedInactive(const TableCell& cell, Boolean show)
{
    HighlightCell(cell, show);
}

void TPlanetListTable::HighlightCell(const TableCell& cell, Boolean highlighted)
{
    QDRect rect{};
    if (!CellRectInLocal(cell, rect) || !FocusIfExposed(false))
        return;
    UTextTraits::ApplyTextTraits(mTextTraitsID);
    DrawPlanetCell(cell, rect, highlighted);
}

void TPlanetListTable::DrawRowBackground(const QDRect& rect, Boolean highlighted)
{
    if (FewColours()) {
        gGDI.EraseRectToBackground(rect);
    } else {
        gGDI.SetForegroundColor(highlighted ? kDrab6318 : kKhaki9999);
        gGDI.FillRectWithPen(rect);
    }
    const SInt16 right = rect.right;
    gGDI.SetForegroundColor(kBlack2);
    DrawDottedLine(SInt16(right - 11), rect.top, rect.bottom);
    DrawDottedLine(SInt16(right - 31), rect.top, rect.bottom);
    gGDI.FillRectWithPen(QDRect{rect.top, SInt16(right - 21), rect.bottom, SInt16(right - 20)});
}

void TPlanetListTable::DrawPlanetCell(const TableCell& cell, const QDRect& rect, Boolean highlighted)
{
    DrawRowBackground(rect, highlighted);
    const UInt32 wide = mNodeTree->WideFromExposed(cell.row);
    TPlanetListElement element{};
    if (!GetElement(wide, element))
        return;
    TSituation* situation = ActivePlanetListSituation();
    TDynamicPlanet* body = situation != nullptr ? situation->GetPlanetByID(element.planetID) : nullptr;
    const Boolean observer = body != nullptr && body->IsObserverPlanet();
    gGDI.SetForegroundColor(kBlack2);
    DrawIconMarks(rect, element.planetID, body, observer);
    RGBColor text = kBlack2;
    if (highlighted)
        text = kWhite;
    else if (!FewColours() && !element.aboveHorizon)
        text = kBelowHorizonText;
    gGDI.SetForegroundColor(text);
    DrawName(cell, wide, rect, body, element.planetID, observer);
    gGDI.SetForegroundColor(kBlack2);
}

void TPlanetListTable::DrawIconMarks(const QDRect& rect, SInt32 id, TDynamicPlanet* body, Boolean observer)
{
    const SInt32 right = rect.right;
    const SInt32 crossLine = rect.bottom - 3;
    const SInt32 dashLine = rect.bottom - 1;
    if (body != nullptr && body->fCelestialPath != nullptr)
        DrawMark(right - 9, crossLine, 'x');
    if (observer)
        DrawMark(right - 7, dashLine, '-');
    if (body != nullptr && body->fLocalPath != nullptr)
        DrawMark(right - 19, crossLine, 'x');
    if (observer)
        DrawMark(right - 17, dashLine, '-');
    if (body != nullptr && body->IsOrbitVisible())
        DrawMark(right - 29, crossLine, 'x');
    if (id == kSunID)
        DrawMark(right - 27, dashLine, '-');
}

void TPlanetListTable::DrawName(const TableCell& cell, UInt32 wide, const QDRect& rect, TDynamicPlanet* body,
                                SInt32 id, Boolean observer)
{
    Str255 name{};
    if (body != nullptr && body->fStaticPlanet != nullptr)
        body->fStaticPlanet->GetPlanetName(name);
    else if (TStaticPlanet* stored = FindStoredPlanet(id))
        stored->GetPlanetName(name);
    DrawDisclosureBox(cell, wide);
    const QDRect box = DisclosureBoxRect(cell);
    const SInt16 left = SInt16(box.right + kNameGap);
    const SInt16 baseline = SInt16(box.top + kBaselineBelowBox);
    TruncateToWidth(SInt16(rect.right - kNameRightMargin - left), name);
    gGDI.SetTextFace(0);
    gGDI.MovePenTo(left, baseline);
    gGDI.DrawTextAtPen(name);
    if (observer) {
        const SInt16 iconLeft = SInt16(left + gGDI.MeasureText(name) + kNameGap);
        gGDI.DrawColorIcon(kObserverIcon, QDRect{SInt16(rect.top + 1), iconLeft, SInt16(rect.top + 1 + kRowIconSize),
                                                 SInt16(iconLeft + kRowIconSize)});
    }
    DrawLockIcon(wide, rect, id);
}

// On a collapsed row the lock of a body under it shows as well.
void TPlanetListTable::DrawLockIcon(UInt32 wide, const QDRect& rect, SInt32 id)
{
    const SInt32 locked = LockedPlanetID();
    if (locked == 0)
        return;
    SInt16 icon = 0;
    if (locked == id) {
        icon = kLockedIcon;
    } else if (mNodeTree->CanCollapse(wide) && !mNodeTree->IsNodeOpen(wide)) {
        TStaticPlanet* stored = FindStoredPlanet(id);
        if (stored != nullptr && stored->FindPlanetByID(locked) != nullptr)
            icon = kLockedBelowIcon;
    }
    if (icon == 0)
        return;
    const SInt16 left = SInt16(rect.right - kIconColumns * kIconColumnWidth);
    gGDI.DrawColorIcon(icon, QDRect{SInt16(rect.top + 1), left, SInt16(rect.top + 1 + kRowIconSize),
                                    SInt16(left + kRowIconSize)});
}

// Each nesting level moves the triangle and the name further right.
QDRect TPlanetListTable::DisclosureBoxRect(const TableCell& cell) const
{
    QDRect box = LHierarchyTable::DisclosureBoxRect(cell);
    const SInt16 indent = SInt16(10 * mNodeTree->NodeDepth(mNodeTree->WideFromExposed(cell.row)));
    box.left = SInt16(box.left + indent);
    box.right = SInt16(box.right + indent);
    return box;
}
