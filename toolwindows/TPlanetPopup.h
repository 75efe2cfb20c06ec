// The pop-up of the Viewing Location dialog that chooses the kind of
// location: its layout's fixed items (1 a point fixed in space, 2 a space
// ship), then one item per body of the situation, satellites indented
// under their planet.
#pragma once

#include "toolkit/w_LNativePopupMenu.h"

#include <vector>

class TDynamicPlanet;
class TLocation;
class TSituation;

class TPlanetPopup : public LNativePopupMenu {
public:
    static constexpr OSType kClassID = FourCharCode("PlPo");

    explicit TPlanetPopup(LStream& stream) : LNativePopupMenu(stream) {}
    ~TPlanetPopup() override;

    void FillPopup(TSituation* situation, TLocation* location);
    void AppendPlanets(TSituation* situation);
    // Nil for the fixed items.
    TDynamicPlanet* GetSelectedPlanet() const;
    // 1 a place on a body, 2 fixed in space, 3 a space ship.
    UInt8 GetSelectedKind() const;
    void SelectLocationItem(TLocation* location);
    void RemovePlanetItems();

private:
    std::vector<TDynamicPlanet*> fPlanetList;   // the situation's
    Boolean fHasPlanets = false;
    SInt16 fFixedCount = 0;
};
