// A constellation as a sky object 'CSel': its number and the constellation
// data it is drawn and named from. Stream record after the selection
// record: the number as one byte. A record read while there is no
// constellation handler, or naming no constellation, is refused.
#pragma once

#include "layers/TSelection.h"

class TConstellationData;

constexpr OSType kConstellationSelectionClassID = FourCharCode("CSel");

class TConstellationSelection : public TSelection {
public:
    TConstellationSelection(UInt8 constellation, TConstellationData* data);
    TConstellationSelection(const TConstellationSelection& other) = default;
    explicit TConstellationSelection(LStream* stream);

    TSelection* Clone() const override;
    void Write(LStream* stream) const override;
    void DrawMarker(TLayerCanvas* scene, Boolean invalidateOnly) override;
    void DrawSelection(TLayerCanvas* scene) override;
    void GetPosition(TLayerSituation* situation, TFixedVector& outPosition, double parameter) override;
    void GetName(StringPtr outName, TLayerSituation* situation) override;
    void GetKindName(StringPtr outName) override;
    SInt32 GetIdentifier() const override;
    Boolean Equals(const TSelection& other) const override;
    // The common name, for the constellation information window.
    void GetCommonName(StringPtr outName) const;

    UInt8 GetConstellation() const { return fConstellation; }
    TConstellationData* GetData() const { return fData; }

private:
    void DrawInLayer(TLayerCanvas* scene, Boolean highlight);

    UInt8 fConstellation;
    TConstellationData* fData;   // the handler's, not owned; nil without it
};

// The class-ID creator: nil (the record refused) without constellation
// data or for a number above the last constellation.
void* CreateConstellationSelectionStream(LStream* stream);
