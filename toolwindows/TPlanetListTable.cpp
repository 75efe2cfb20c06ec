/*
 * Keeps the solar-system bodies as a one-column tree whose rows hold just a body's id and whether
 * it is above the horizon. Ids are turned into objects at each use: FindStoredPlanet gives the
 * stored data, the active situation the body in the sky. Rows have two numbers, a wide one that
 * also counts rows hidden under collapsed parents and an exposed one for rows that can be seen, 0
 * for a hidden row; cell data goes by the first, selection and redrawing by the second. Clicks on
 * the icon columns change the bodies at once, but the situation hears of most changes only after a
 * short delay, through IdleTick.
 */
#include "toolwindows/TPlanetListTable.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TStaticPlanet.h"
#include "core/UDebugging.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TPlanetDataInterface.h"
#include "layers/TSkyViewHost.h"
#include "skyview/TPickHost.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "toolbox/TbKeys.h"
#include "toolbox/TbTime.h"
#include "toolkit/LControlPane.h"
#include "toolkit/LNodeArrayTree.h"
#include "toolkit/LTableGeometry.h"
#include "toolkit/LTableSelector.h"
#include "toolkit/LTableStorage.h"
#include "toolkit/LWindow.h"

#include <algorithm>

namespace {

constexpr SInt16 kPathToggledSound = 9025;
constexpr SInt16 kOrbitToggledSound = 9033;
// The floater's buttons that a double click carries out.
constexpr SInt32 kCentreButton = FourCharCode("Cntr");
constexpr SInt32 kGoThereButton = FourCharCode("GoTh");
// The part of a push button that presses it.
constexpr SInt16 kButtonPart = 10;
// A stored body's name and the ids met when an ancestor is searched for
// the row to redraw.
constexpr int kRedrawAncestorTries = 5;

// Columns count from the right edge of a row, starting at 1, as HandleClick works them out.
// DrawIconMarks places its marks in the same order, so the two must stay in step.
enum EIconColumn : SInt16 {
    kCelestialPathColumn = 1,
    kLocalPathColumn = 2,
    kOrbitColumn = 3,
    kLockColumn = 4,
};

void PlayListSound(SInt16 sound)
{
    if (gPickHost != nullptr)
        gPickHost->PlaySound(sound);
}

SInt32 StampOf(const TSituation& situation)
{
    return situation.fChangeCount;
}

} // namespace

// Asked afresh at each use instead of being kept, so the list works on the view that is active
// now. The list's own fSituation serves only to settle a pending display change.
TSituation* ActivePlanetListSituation()
{
    return TScene::sActiveScene != nullptr ? TScene::sActiveScene->fSituation : nullptr;
}

// The search starts at the stored Sun and takes in the Sun itself. The result is null without
// planet data, for an unknown id and for a node that is not a TStaticPlanet.
TStaticPlanet* FindStoredPlanet(SInt32 id)
{
    TLayerHandlerList* handlers = GetApplicationHandlerList();
    if (handlers == nullptr || handlers->fPlanetDI == nullptr || handlers->fPlanetDI->GetSun() == nullptr)
        return nullptr;
    return dynamic_cast<TStaticPlanet*>(handlers->fPlanetDI->GetSun()->FindPlanetByID(id));
}

TPlanetListTable::TPlanetListTable(LStream& stream)
    : LHierarchyTable(stream)
{
    SInt16 width = 0, height = 0;
    GetFrameDimensions(width, height);
    InstallGeometry(new LTableMonoGeometry(this, UInt16(width), kRowHeight));
    InstallSelector(new LTableSingleSelector(this));
    // Each cell has room for exactly one TPlanetListElement, the size GetElement insists on.
    // Geometry, selector and storage have to be in place before the column and the rows are added.
    InstallStorage(new LTableArrayStorage(this, sizeof(TPlanetListElement)));
    AddColumns(1, 0, nullptr, 0, false);
    // The triangle fits a row of 13 pixels.
    mDisclosureBox = QDRect{0, 1, 12, 13};
    RebuildPlanetList();
    JoinIdleQueue();
}

TPlanetListTable::~TPlanetListTable()
{
    // Leaving the queue first keeps an idle tick from reaching a list that is being taken apart.
    LeaveIdleQueue();
}

// --- Rows ----------------------------------------------------------------------------

Boolean TPlanetListTable::GetElement(UInt32 wide, TPlanetListElement& outElement) const
{
    // The size goes in as the room available and comes back as the length found. A row without
    // data fails quietly, since callers use this as a test; another length means damaged rows and
    // is signalled. The row number is a wide one.
    UInt32 size = sizeof outElement;
    FetchCellData(TableCell{wide, 1}, &outElement, size);
    if (size == 0)
        return false;
    if (size != sizeof outElement) {
        SignalString_("!(dataSize == sizeof(TPlanetListElement))");
        return false;
    }
    return true;
}

// The selection is carried over by body id, because row numbers do not outlast DeleteAllRows. It
// is lost without a message if the body's row is gone or hidden afterwards, so callers must bring
// anything that depends on it up to date.
void TPlanetListTable::RebuildPlanetList()
{
    if (GetApplicationHandlerList() == nullptr) {
        SignalString_("Strange");
        return;
    }
    SInt32 selectedID = 0;
    const Boolean hadSelection = GetSelectedPlanetID(selectedID);
    DeleteAllRows(false);
    // Without planet data there is nothing to list.
    TStaticPlanet* storedSun = FindStoredPlanet(kSunID);
    if (storedSun != nullptr) {
        TSituation* situation = ActivePlanetListSituation();
        TDynamicPlanet* sun = situation != nullptr ? situation->GetPlanetByID(kSunID) : nullptr;
        const TPlanetListElement element{kSunID, sun != nullptr ? sun->IsAboveHorizon(StampOf(*situation)) : true};
        const UInt32 sunRow = AddSiblingRows(1, 0, &element, sizeof element, true, false);
        if (sunRow != 0) {
            // The base class versions are called on purpose: the list's own CollapseRowFully would
            // write false into fExpanded just before the next line reads it.
            LHierarchyTable::CollapseRowFully(sunRow);
            if (storedSun->fExpanded)
                LHierarchyTable::ExpandRowAt(sunRow);
            AddChildBodyRows(sunRow);
        }
    }
    // The rows were filled without asking whether the observer's place has a horizon at all; this
    // pass sets the flags back to true where it has none.
    RefreshHorizonFlags();
    if (hadSelection)
        ReselectPlanetRow(selectedID);
    InvalidateFrame();
}

// Needs no sky view, only a selected row. The selected cell carries an exposed row number, which
// is translated before the data is read; outID stays untouched on failure.
Boolean TPlanetListTable::GetSelectedPlanetID(SInt32& outID) const
{
    const TableCell cell = EarliestSelectedCell();
    TPlanetListElement element{};
    if (!CellExists(cell) || !GetElement(mNodeTree->WideFromExposed(cell.row), element))
        return false;
    outID = element.planetID;
    return true;
}

void TPlanetListTable::ReselectPlanetRow(SInt32 id)
{
    UInt32 rows = 0, cols = 0;
    GetFullTableSize(rows, cols);
    for (UInt32 wide = 1; wide <= rows; ++wide) {
        TPlanetListElement element{};
        if (!GetElement(wide, element) || element.planetID != id)
            continue;
        // A row hidden under a collapsed parent has no exposed number and stays unselected. The
        // base class call avoids the selection message that the list's own ChooseCell sends.
        if (const UInt32 exposed = mNodeTree->ExposedFromWide(wide))
            LHierarchyTable::ChooseCell(TableCell{exposed, 1});
        return;
    }
}

// An open situation may hold an edited copy of a body's description, which
// then decides whether the body is listed and expanded.
void TPlanetListTable::AddChildBodyRows(UInt32 wide)
{
    TPlanetListElement parent{};
    if (!GetElement(wide, parent))
        return;
    TStaticPlanet* stored = FindStoredPlanet(parent.planetID);
    if (stored == nullptr) {
        SignalString_("!(staticPlanet != 0)");
        return;
    }
    TSituation* situation = ActivePlanetListSituation();
    const std::vector<TPlanetNode*> children = stored->GetChildren();
    for (TPlanetNode* node : children) {
        auto* child = dynamic_cast<TStaticPlanet*>(node);
        if (child == nullptr)
            continue;
        TDynamicPlanet* body = situation != nullptr ? situation->GetPlanetByID(child->GetID()) : nullptr;
        const TStaticPlanet* description = body != nullptr && body->fStaticPlanet != nullptr ? body->fStaticPlanet : child;
        // Skipping the body here also skips everything that orbits it, since the recursion below
        // is reached only through its row.
        if (description->fMarkedForDeletion)
            continue;
        const TPlanetListElement element{child->GetID(),
                                         body != nullptr ? body->IsAboveHorizon(StampOf(*situation)) : true};
        const Boolean collapsible = !child->GetChildren().empty();
        const UInt32 row = AppendChildRow(wide, &element, sizeof element, collapsible, false);
        if (row == 0)
            continue;
        // Again the base class version, so that restoring the state does not write it back.
        if (collapsible && !description->fExpanded)
            LHierarchyTable::CollapseRowAt(row);
        AddChildBodyRows(row);
    }
}

// Only rows whose flag has changed are stored and redrawn, which keeps the call cheap when it
// follows each drawing of the sky.
void TPlanetListTable::RefreshHorizonFlags()
{
    UInt32 rows = 0, cols = 0;
    GetFullTableSize(rows, cols);
    if (rows == 0)
        return;
    if (cols != 1) {
        SignalString_("!(cols == 1)");
        return;
    }
    TSituation* situation = ActivePlanetListSituation();
    // Only an observer at a TPlanetLocation has a horizon; from elsewhere each body counts as
    // above it and no name turns grey.
    const Boolean horizonTest = situation != nullptr && dynamic_cast<TPlanetLocation*>(situation->fXLocation) != nullptr;
    for (UInt32 wide = 1; wide <= rows; ++wide) {
        TPlanetListElement element{};
        if (!GetElement(wide, element))
            continue;
        Boolean above = true;
        if (horizonTest) {
            if (TDynamicPlanet* body = situation->GetPlanetByID(element.planetID))
                above = body->IsAboveHorizon(StampOf(*situation));
        }
        if (above == element.aboveHorizon)
            continue;
        element.aboveHorizon = above;
        StoreCellData(TableCell{wide, 1}, &element, sizeof element);
        // A hidden row keeps the new flag for the time it is shown, but there is nothing to redraw
        // now.
        if (const UInt32 exposed = mNodeTree->ExposedFromWide(wide))
            InvalidateCell(TableCell{exposed, 1});
    }
}

// A situation may be gone by the time the list moves on to another one: a
// pending change is told only to a situation that still exists.
void TPlanetListTable::SetListSituation(TSituation* situation)
{
    if (situation == fSituation)
        return;
    if (fDisplayChangePending && fSituation != nullptr) {
        const auto& all = TSituation::GetSituationList();
        if (std::find(all.begin(), all.end(), fSituation) != all.end())
            fSituation->NotifyDisplayChanged();
    }
    // Cleared whether or not anyone was told: the change belonged to the former situation and must
    // not be reported to the new one.
    fDisplayChangePending = false;
    fSituation = situation;
    InvalidateFrame();
}

TDynamicPlanet* TPlanetListTable::GetSelectedPlanet() const
{
    TSituation* situation = ActivePlanetListSituation();
    SInt32 id = 0;
    if (situation == nullptr || !GetSelectedPlanetID(id))
        return nullptr;
    return situation->GetPlanetByID(id);
}

// Gives the wide row, which the caller must translate before selecting or redrawing. If the body
// has no row, the nearest listed ancestor stands in: parents come before their children, so the
// last match is the deepest. For an unlisted moon of Jupiter the Sun's row matches first, then
// Jupiter's replaces it.
Boolean TPlanetListTable::FindPlanetCell(TDynamicPlanet* body, TableCell& outCell) const
{
    if (body == nullptr)
        return false;
    const SInt32 id = body->GetID();
    UInt32 rows = 0, cols = 0;
    GetFullTableSize(rows, cols);
    UInt32 ancestor = 0;
    for (UInt32 wide = 1; wide <= rows; ++wide) {
        TPlanetListElement element{};
        if (!GetElement(wide, element))
            continue;
        if (element.planetID == id) {
            outCell = TableCell{wide, 1};
            return true;
        }
        if (TStaticPlanet* stored = FindStoredPlanet(element.planetID); stored != nullptr && stored->FindPlanetByID(id))
            ancestor = wide;
    }
    if (ancestor == 0)
        return false;
    outCell = TableCell{ancestor, 1};
    return true;
}

void TPlanetListTable::RedrawPlanetRow(TDynamicPlanet* body)
{
    TableCell cell;
    if (!FindPlanetCell(body, cell))
        return;
    UInt32 wide = cell.row;
    // Climbs from a hidden row to the first ancestor that can be seen. For a moon under a
    // collapsed planet the first try fails and the second redraws the planet's row, which also
    // shows the lock of a body below it.
    for (int tries = 0; tries < kRedrawAncestorTries && wide != 0; ++tries) {
        if (const UInt32 exposed = mNodeTree->ExposedFromWide(wide)) {
            InvalidateCell(TableCell{exposed, 1});
            return;
        }
        wide = mNodeTree->ParentWideIndex(wide);
    }
    SignalString_("!(false)");
}

void TPlanetListTable::SelectPlanetRow(TDynamicPlanet* body)
{
    TableCell cell;
    if (!FindPlanetCell(body, cell))
        return;
    // The parents are opened first, since a hidden row has no exposed number and opening rows
    // shifts the numbers of those below.
    ExposeRow(cell.row);
    const UInt32 exposed = mNodeTree->ExposedFromWide(cell.row);
    if (exposed == 0)
        return;
    const TableCell shown{exposed, 1};
    // A cell already selected is not chosen again, which would send the selection message once
    // more.
    if (!IsSelectedCell(shown))
        ChooseCell(shown);
    ScrollToCell(shown);
}

// Each call starts the delay anew, so several quick clicks end in a single notification.
void TPlanetListTable::NoteDisplayChanged()
{
    fDisplayChangePending = true;
    fDisplayChangeTick = TbTickCount();
}

// --- Overrides -----------------------------------------------------------------------

void TPlanetListTable::GrowFrame(SInt32 dw, SInt32 dh, Boolean refresh)
{
    // The single column follows the width of the frame, which keeps the icon columns at its right
    // edge. The limit matters because the width is unsigned: 100 with a change of -120 would
    // otherwise become 65516.
    const SInt32 width = SInt32(ColumnWidthAt(1)) + dw;
    ChangeColumnWidth(UInt16(std::max<SInt32>(width, 0)), 1, 1);
    LHierarchyTable::GrowFrame(dw, dh, refresh);
}

// The open or closed state is kept with the stored body, because a rebuild throws the rows away.
void TPlanetListTable::StoreExpanded(UInt32 wide, Boolean expanded)
{
    TPlanetListElement element{};
    if (!GetElement(wide, element))
        return;
    TStaticPlanet* stored = FindStoredPlanet(element.planetID);
    if (stored == nullptr) {
        SignalString_("staticPlanet == NULL");
        return;
    }
    stored->fExpanded = expanded;
}

void TPlanetListTable::CollapseRowAt(UInt32 wide)
{
    LHierarchyTable::CollapseRowAt(wide);
    StoreExpanded(wide, false);
}

void TPlanetListTable::CollapseRowFully(UInt32 wide)
{
    LHierarchyTable::CollapseRowFully(wide);
    StoreExpanded(wide, false);
}

void TPlanetListTable::ExpandRowAt(UInt32 wide)
{
    LHierarchyTable::ExpandRowAt(wide);
    StoreExpanded(wide, true);
}

void TPlanetListTable::ExpandRowFully(UInt32 wide)
{
    LHierarchyTable::ExpandRowFully(wide);
    StoreExpanded(wide, true);
}

// Choosing through this override tells the receivers; code that must stay silent calls the base
// class directly.
void TPlanetListTable::ChooseCell(const TableCell& cell)
{
    LHierarchyTable::ChooseCell(cell);
    SendSelection();
}

void TPlanetListTable::SendSelection()
{
    NotifyReceivers(msg_PlanetListSelection, GetSelectedPlanet());
}

void TPlanetListTable::TargetLost()
{
    // The cells must be deselected before the message goes out: the floater ignores the parameter
    // and asks the list for its selection.
    DeselectAllCells();
    NotifyReceivers(msg_PlanetListSelection, nullptr);
}

void TPlanetListTable::FlashFloaterButton(SInt32 paneID)
{
    LWindow* window = GetContainingWindow();
    if (auto* button = window != nullptr ? dynamic_cast<LControlPane*>(window->FindPaneWithID(paneID)) : nullptr)
        button->FlashPress(kButtonPart);
}

// Without a sky view the icon columns do nothing; the rows still select.
void TPlanetListTable::HandleClick(const SClickRecord& click)
{
    if (ActivePlanetListSituation() != nullptr) {
        LCommander::ChangeTarget(this);
        FocusForDrawing();
        TableCell cell;
        QDRect rect{};
        if (CellAtLocalPoint(click.localPoint, cell) && CellRectInLocal(cell, rect)) {
            const Boolean alt = (click.macEvent.modifiers & optionKey) != 0;
            const SInt32 fromRight = rect.right - click.localPoint.h;
            // The double click is tested before the columns, so the second click on an icon
            // centres the view, or goes there with the option key, instead of toggling the icon
            // back.
            if (gClickCount >= 2) {
                FlashFloaterButton(alt ? kGoThereButton : kCentreButton);
            } else if (fromRight >= 0 && fromRight < kIconColumns * kIconColumnWidth) {
                // With columns 10 pixels wide, a click 25 pixels from the right edge gives 25 / 10
                // + 1 = 3, the orbit column.
                ClickIconColumn(mNodeTree->WideFromExposed(cell.row), SInt16(fromRight / kIconColumnWidth + 1), alt);
                InvalidateCell(cell);
            }
        }
    }
    // Runs for each click, also after an icon was hit, so the row becomes selected as well. The
    // message follows it, to report the selection as the click has left it.
    LHierarchyTable::HandleClick(click);
    SendSelection();
}

void TPlanetListTable::ClickIconColumn(UInt32 wide, SInt16 column, Boolean alt)
{
    TSituation* situation = ActivePlanetListSituation();
    TPlanetListElement element{};
    if (situation == nullptr || !GetElement(wide, element))
        return;
    TDynamicPlanet* body = situation->GetPlanetByID(element.planetID);
    TDynamicPlanet* root = situation->fPlanetStore;
    if (body == nullptr || root == nullptr)
        return;
    switch (column) {
    case kCelestialPathColumn:
    case kLocalPathColumn: {
        const Boolean celestial = column == kCelestialPathColumn;
        PlayListSound(kPathToggledSound);
        // With the option key the click works from the root and clears the paths of all bodies, so
        // the whole list is redrawn. Otherwise only this row's body changes, and HandleClick
        // redraws its cell.
        if (alt) {
            celestial ? root->RemoveAllCelestialPaths() : root->RemoveAllLocalPaths();
            InvalidateFrame();
            NoteDisplayChanged();
        } else if (!body->IsObserverPlanet()) {
            // The body the observer stands on is left out; its row shows dashes in both path
            // columns.
            celestial ? body->ToggleCelestialPath() : body->ToggleLocalPath();
            // A new path is drawn as points come; one taken away must go now.
            if ((celestial ? body->fCelestialPath : body->fLocalPath) == nullptr)
                NoteDisplayChanged();
        }
        break;
    }
    case kOrbitColumn:
        PlayListSound(kOrbitToggledSound);
        if (alt) {
            root->HideAllOrbits();
            InvalidateFrame();
        } else {
            body->fOrbitShown = !body->fOrbitShown;
        }
        NoteDisplayChanged();
        break;
    case kLockColumn:
        ToggleLockOnPlanet(body);
        // The lock may have left another row, so the whole list is redrawn. Nothing is noted for
        // IdleTick, as ToggleLockOnPlanet works on the view itself.
        InvalidateFrame();
        break;
    default:
        break;
    }
}

void TPlanetListTable::IdleTick(const EventRecord&)
{
    if (!fDisplayChangePending || TbTickCount() - fDisplayChangeTick < kRedrawDelayTicks)
        return;
    // Cleared before the situation is told, so a change noted during that call is kept for a later
    // tick.
    fDisplayChangePending = false;
    if (TSituation* situation = ActivePlanetListSituation())
        situation->NotifyDisplayChanged();
}
