// The selection of a deep-sky object, 'MSel': its catalogue number, 1 to
// 110, and the deep-sky handler that holds its record.
//
// Stream record after the selection record: the number, unsigned 32-bit.
#pragma once

#include "layers/TSelection.h"

class TMessierLayerHandler;
struct TMessierObject;

constexpr OSType kMessierSelectionClassID = FourCharCode("MSel");
constexpr SInt16 kMessierObjectCode = 2004;

class TMessierSelection : public TSelection {
public:
    explicit TMessierSelection(UInt32 number);
    TMessierSelection(const TMessierSelection& other) = default;
    // A number outside 1 to 110 is brought into range; without a deep-sky
    // handler the record is read and then refused (thrown).
    explicit TMessierSelection(LStream* stream);

    TSelection* Clone() const override;
    void Write(LStream* stream) const override;
    // The next picture load of the object is at full detail.
    void GetTexture() override;
    void GetPosition(TLayerSituation* situation, TFixedVector& outPosition, double parameter) override;
    double GetMagnitude() override;
    double GetAngularSize() override;
    void GetName(StringPtr outName, TLayerSituation* situation) override;
    void GetKindName(StringPtr outName) override;
    // The scale that shows the object's stored field of view across the
    // view's sky.
    double GetZoomFieldOfView(TLayerCanvas* scene) override;
    SInt32 GetIdentifier() const override;
    Boolean Equals(const TSelection& other) const override;

    // The record of the number brought into 1 to 110 (and kept so); nil
    // without a handler.
    TMessierObject* GetMessierRecord();
    UInt32 GetNumberForTesting() const { return fNumber; }

private:
    // The record of the number as it stands, without clamping.
    TMessierObject* Record() const;

    UInt32 fNumber = 1;
    TMessierLayerHandler* fMessierLH = nullptr;   // not owned
};

// The identifier of object n: 'M', 'L' in the upper half, n in the lower.
SInt32 MessierIdentifier(SInt16 number);
// The deep-sky handler of the application's handler list; nil without one.
TMessierLayerHandler* FindMessierHandler();

void* CreateMessierSelectionStream(LStream* stream);
