// Selections of stars. TStarSelection is what every star selection shares:
// the star layer's code, serial and drawing order, and a screen point that
// on paper and charts moves to the right edge of the star's disc. The SAO
// star selection 'SSel' keeps the star's whole record and its names.
//
// 'SSel' stream record after the selection record: the 36 record bytes as
// stored in the file, then the names as a Pascal string (from version 6 on;
// a writer of an older version writes 65 zero bytes). Older streams are
// refused: their records cannot be read.
#pragma once

#include "layers/TSAOStarData.h"
#include "layers/TSelection.h"

#include <string>

constexpr OSType kSAOSelectionClassID = FourCharCode("SSel");
// Streams before this version hold no names and are refused.
constexpr SInt32 kFirstSAOSelectionVersion = 6;

class TStarSelection : public TSelection {
public:
    TStarSelection();
    TStarSelection(const TStarSelection& other) = default;
    explicit TStarSelection(LStream* stream);

    Boolean GetScreenPoint(TLayerCanvas* scene, QDPoint& outPoint) override;
};

class TSAOSelection : public TStarSelection {
public:
    TSAOSelection(const TSAOStarRecord& record, const std::string& auxText);
    TSAOSelection(const TSAOSelection& other) = default;
    explicit TSAOSelection(LStream* stream);

    TSelection* Clone() const override;
    void Write(LStream* stream) const override;
    void DrawMarker(TLayerCanvas* scene, Boolean invalidateOnly) override;
    void GetPosition(TLayerSituation* situation, TFixedVector& outPosition, double parameter) override;
    double GetMagnitude() override;
    void GetLabel(StringPtr outLabel, TLayerSituation* situation) override;
    void GetName(StringPtr outName, TLayerSituation* situation) override;
    void GetKindName(StringPtr outName) override;
    SInt32 GetIdentifier() const override;
    Boolean Equals(const TSelection& other) const override;

    const TSAOStarRecord& GetStarRecord() const { return fStarRecord; }
    const std::string& GetAuxText() const { return fAuxText; }

private:
    // The label with the Bayer key spelt out as its letter's name.
    void NameWithLetter(std::string label, Boolean bayer, StringPtr out) const;

    TSAOStarRecord fStarRecord{};
    std::string fAuxText;
};

void* CreateSAOSelectionStream(LStream* stream);
