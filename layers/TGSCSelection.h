// The selection of a Guide Star Catalog star, 'HSel': the star's whole
// record, named by its region and number.
//
// Stream record after the selection record: the 16 record bytes as stored
// in the file.
#pragma once

#include "layers/TGSCStarData.h"
#include "layers/TStarSelection.h"

constexpr OSType kGSCSelectionClassID = FourCharCode("HSel");

class TGSCSelection : public TStarSelection {
public:
    explicit TGSCSelection(const TGSCStarRecord& record);
    TGSCSelection(const TGSCSelection& other) = default;
    explicit TGSCSelection(LStream* stream);

    TSelection* Clone() const override;
    void Write(LStream* stream) const override;
    void GetPosition(TLayerSituation* situation, TFixedVector& outPosition, double parameter) override;
    double GetMagnitude() override;
    void GetName(StringPtr outName, TLayerSituation* situation) override;
    // The name of the record's object class.
    void GetKindName(StringPtr outName) override;
    SInt32 GetIdentifier() const override;
    // The same star: the same place and the same word of magnitude, class
    // and number.
    Boolean Equals(const TSelection& other) const override;

    const TGSCStarRecord& GetStarRecord() const { return fStarRecord; }

private:
    TGSCStarRecord fStarRecord{};
};

void* CreateGSCSelectionStream(LStream* stream);
