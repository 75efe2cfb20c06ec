// A selection of a layer object that can be stored in a document,
// identified by a number: for the tests of the records that hold
// selections. Register its class (kTestSelectionClassID, Create) first.
#pragma once

#include "core/LStream.h"
#include "core/UDebugging.h"
#include "layers/TSelection.h"

namespace SkyViewTests {

// A selection of a layer object, identified by a number; one stored with a
// negative number fails its own reading after reading all of it.
constexpr OSType kTestSelectionClassID = FourCharCode("TsSe");

class TTestSelection : public TSelection {
public:
    explicit TTestSelection(SInt32 number) : TSelection(7, 6000, 0), fNumber(number)
    {
        fClassID = kTestSelectionClassID;
    }
    explicit TTestSelection(LStream* stream) : TSelection(stream), fNumber(stream->ReadInt32())
    {
        fClassID = kTestSelectionClassID;
        if (fNumber < 0)
            Throw_(err_AssertionFailed);
    }
    static void* Create(LStream* stream) { return new TTestSelection(stream); }

    TSelection* Clone() const override { return new TTestSelection(fNumber); }
    void Write(LStream* stream) const override
    {
        TSelection::Write(stream);
        stream->WriteInt32(fNumber);
    }
    void GetPosition(TLayerSituation*, TFixedVector& outPosition, double) override { outPosition = TFixedVector{0, 0, 0}; }
    SInt32 GetIdentifier() const override { return fNumber; }
    Boolean Equals(const TSelection& other) const override
    {
        return other.GetClassID() == kTestSelectionClassID && other.GetIdentifier() == fNumber;
    }

    SInt32 fNumber;
};

} // namespace SkyViewTests
