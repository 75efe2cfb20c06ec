// The handler of the solar-system layer: one for the run, made when the
// first planet data file of the data folder is found. It owns the planet
// data of the run (the handler list keeps it too, as its fPlanetDI) and the
// current and saved planet, horizon and comet records; its base records
// are the planet records.
#pragma once

#include "layers/THorizonOptions.h"
#include "layers/TLayerHandler.h"
#include "layers/TPlanetDataInterface.h"
#include "layers/TPlanetOptionRecords.h"

#include <memory>

constexpr SInt32 kPlanetLayerOrder = 10000;
// Item of the kinds' name list.
constexpr SInt16 kPlanetLayerNameItem = 11;

class TPlanetLayerHandler : public TLayerHandler {
public:
    TPlanetLayerHandler();
    ~TPlanetLayerHandler() override;

    TLayer* MakeLayer(TLayerSituation* situation) override;
    // The three kinds of records at once.
    void RestoreOptions() override;
    void SaveOptions() override;
    // Categories 0 and 3 give the planet records, 4 the horizon records.
    void GetOptions(UInt8 category, TOption*& outCurrent, TOption*& outSaved) override;
    // The planets (5204) at the position and the comets (5206) after it.
    Boolean AddToDisplayMenu(SInt16 position) override;
    // The planets' item of the Find window's kind pop-up.
    void AppendToFindMenu(Handle menu) override;

    TPlanetDataInterface* GetPlanetDI() const { return fPlanetDI.get(); }
    // The comet settings, which the options dialog asks for apart.
    void GetCometOptions(TCometOptionRecord*& outCurrent, TCometOptionRecord*& outSaved);
    TPlanetOptionRecord& CurrentPlanetOptions() const
    {
        return *static_cast<TPlanetOptionRecord*>(fCurrentOptions);
    }

    THorizonOptions fCurrentHorizonOptions;
    THorizonOptions fSavedHorizonOptions;
    TCometOptionRecord fCurrentCometOptions;
    TCometOptionRecord fSavedCometOptions;
    Boolean fHorizonHideWhileMoving = false;
    Boolean fCometHideWhileMoving = false;

private:
    std::unique_ptr<TPlanetDataInterface> fPlanetDI;
};
