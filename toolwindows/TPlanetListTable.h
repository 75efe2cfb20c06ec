// The list of the planet floater: one row per solar-system body, the Sun at
// the top and every body nested under the body it orbits. Four narrow icon
// columns at the right edge show and switch, for the row's body, its
// celestial path, its local path, its orbit and the view's lock on it.
// Bodies below the observer's horizon are listed in a dimmer colour, the
// observer's own body is marked, and whether a row is expanded is kept in
// the body's stored description. The list reads the bodies of the active
// sky view; without one it still shows the stored tree.
//
// Each row holds one TPlanetListElement. Clicks in the icon columns change
// what the sky shows; the sky views redraw once, 60 ticks after the last
// of a burst of such clicks.
#pragma once

#include "core/LCommander.h"
#include "core/LIdler.h"
#include "core/LSender.h"
#include "toolkit/LHierarchyTable.h"

class TDynamicPlanet;
class TScene;
class TSituation;
class TStaticPlanet;

struct TPlanetListElement {
    SInt32 planetID;
    // True when the body stands above the observer's horizon, or when the
    // situation does not stand on a body.
    Boolean aboveHorizon;
};

// Sent to the list's receivers with the selected TDynamicPlanet (nil for
// none) after a click, a chosen cell and the loss of the target.
constexpr SInt32 msg_PlanetListSelection = 8000;

class TPlanetListTable : public LHierarchyTable, public LSender, public LCommander, public LIdler {
public:
    static constexpr OSType kClassID = FourCharCode("Plst");
    static constexpr UInt16 kRowHeight = 13;
    // A burst of icon-column clicks redraws the sky views this long after
    // the last of them.
    static constexpr UInt32 kRedrawDelayTicks = 60;
    // The icon columns: each this wide, four of them at the right edge.
    static constexpr SInt16 kIconColumnWidth = 10;
    static constexpr SInt16 kIconColumns = 4;

    explicit TPlanetListTable(LStream& stream);
    ~TPlanetListTable() override;

    // Every row removed and the list built again from the planet tree; the
    // selected body's row stays selected when it is listed and shown again.
    void RebuildPlanetList();
    // Each row's above-horizon flag recomputed; rows that change redrawn.
    void RefreshHorizonFlags();
    // The situation the list follows; a display change still pending for
    // the one it followed is told at once.
    void SetListSituation(TSituation* situation);
    TSituation* GetListSituation() const { return fSituation; }
    // The run-time body of the selected row in the active sky view; nil
    // without a sky view or a selection.
    TDynamicPlanet* GetSelectedPlanet() const;
    // The cell (by wide-open row) of the body, else of the last row whose
    // body has it among its descendants; false when there is neither.
    Boolean FindPlanetCell(TDynamicPlanet* body, TableCell& outCell) const;
    // Redraws the body's row (or the nearest shown ancestor's, at most five
    // levels up) so that its marks are current; neither selects nor expands.
    void RedrawPlanetRow(TDynamicPlanet* body);
    // Makes the body's row (or the nearest listed ancestor's) shown and
    // selected.
    void SelectPlanetRow(TDynamicPlanet* body);

    // The body operations of the floater's buttons.
    void GoThere();
    void CentreOnSelectedPlanet();
    void ToggleLockOnPlanet(TDynamicPlanet* body);
    void ToggleLockOnSelectedPlanet();

    // The sky views are to redraw once the clicks have stopped for a while.
    void NoteDisplayChanged();
    Boolean IsDisplayChangePending() const { return fDisplayChangePending; }

    // The stored element of a wide-open row; false when none came back.
    Boolean GetElement(UInt32 wide, TPlanetListElement& outElement) const;

    // --- Overrides ---
    void GrowFrame(SInt32 dw, SInt32 dh, Boolean refresh) override;
    void CollapseRowAt(UInt32 wide) override;
    void CollapseRowFully(UInt32 wide) override;
    void ExpandRowAt(UInt32 wide) override;
    void ExpandRowFully(UInt32 wide) override;
    void ChooseCell(const TableCell& cell) override;
    void HandleClick(const SClickRecord& click) override;
    void DrawContent() override;
    void DrawCellContent(const TableCell& cell, const QDRect& rect) override;
    QDRect DisclosureBoxRect(const TableCell& cell) const override;
    void IdleTick(const EventRecord& event) override;

protected:
    void ShowCellSelectedActive(const TableCell& cell, Boolean show) override;
    void ShowCellSelectedInactive(const TableCell& cell, Boolean show) override;
    void TargetLost() override;

private:
    // Adds the rows of the children of the body of the row under it.
    void AddChildBodyRows(UInt32 wide);
    // The body id of the selected row; false without a selection.
    Boolean GetSelectedPlanetID(SInt32& outID) const;
    // Selects the shown row of exactly that body, telling no one: the
    // selection is the one it was before the rows were built again.
    void ReselectPlanetRow(SInt32 id);
    // The stored description of the row's body; its expanded flag follows
    // the row.
    void StoreExpanded(UInt32 wide, Boolean expanded);
    // The sky-view side of a click in the icon columns.
    void ClickIconColumn(UInt32 wide, SInt16 column, Boolean alt);
    // Flashes the floater's button, which then does its work.
    void FlashFloaterButton(SInt32 paneID);
    void SendSelection();

    // Drawing (TPlanetListDrawing.cpp).
    void DrawPlanetCell(const TableCell& cell, const QDRect& rect, Boolean highlighted);
    void DrawRowBackground(const QDRect& rect, Boolean highlighted);
    void DrawIconMarks(const QDRect& rect, SInt32 id, TDynamicPlanet* body, Boolean observer);
    void DrawName(const TableCell& cell, UInt32 wide, const QDRect& rect, TDynamicPlanet* body,
                  SInt32 id, Boolean observer);
    void DrawLockIcon(UInt32 wide, const QDRect& rect, SInt32 id);
    void HighlightCell(const TableCell& cell, Boolean highlighted);

    // Centre and lock: whether the move may go on when the body is below
    // the shown horizon (TPlanetListMoves.cpp).
    Boolean MayMoveBelowHorizon(TScene& scene, TDynamicPlanet& body);

    TSituation* fSituation = nullptr;
    Boolean fDisplayChangePending = false;
    UInt32 fDisplayChangeTick = 0;
};

// The situation of the active sky view; nil without one.
TSituation* ActivePlanetListSituation();
// The stored description of the id in the application's planet tree; nil
// when the tree or the body is missing.
TStaticPlanet* FindStoredPlanet(SInt32 id);
