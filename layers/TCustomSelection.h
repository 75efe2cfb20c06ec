// The selection of one object of a custom catalogue, 'USel': the object's
// 24-byte record as the file stores it (big-endian), the catalogue it
// belongs to, and the object's description, when the catalogue names a
// description field.
//
// Stream record after the selection record: the object record as stored,
// reordered as 12 bytes vector, 2 magnitude, 4 number, 1 kind, 1 symbol,
// 4 text reference.
#pragma once

#include "layers/TCustomCatalogueData.h"
#include "layers/TSelection.h"

#include <string>

constexpr OSType kCustomSelectionClassID = FourCharCode("USel");

class TCustomSelection : public TSelection {
public:
    // The record is copied; the catalogue is not owned. The order is
    // raised to the least drawing order of stored selections.
    TCustomSelection(TCustomCatalogueData* data, const TCustomRecord& record, SInt32 serial, SInt32 order);
    TCustomSelection(const TCustomSelection& other) = default;
    // Refused (thrown) when no loaded catalogue has the stored serial.
    explicit TCustomSelection(LStream* stream);

    TSelection* Clone() const override;
    void Write(LStream* stream) const override;
    void GetPosition(TLayerSituation* situation, TFixedVector& outPosition, double parameter) override;
    // -10000 for an object without a magnitude.
    double GetMagnitude() override;
    void GetName(StringPtr outName, TLayerSituation* situation) override;
    // The name of the object's symbol.
    void GetKindName(StringPtr outName) override;
    SInt32 GetIdentifier() const override;
    Boolean GetDescription(StringPtr outText) override;
    Boolean Equals(const TSelection& other) const override;

    const TCustomRecord& GetRecord() const { return fRecord; }
    TCustomCatalogueData* GetData() const { return fData; }

private:
    void BuildDescription();

    TCustomRecord fRecord{};
    TCustomCatalogueData* fData = nullptr;   // not owned
    Boolean fHasDescription = false;
    std::string fDescription;
};

// Writes and reads the record in the selection's stored order.
void WriteObjectRecord(const TCustomRecord& record, LStream& stream);
void ReadObjectRecord(TCustomRecord& record, LStream& stream);

void* CreateCustomSelectionStream(LStream* stream);
