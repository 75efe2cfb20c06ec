// A custom catalogue: one kind per catalogue file, with the serial number
// and order its header gives and a Display-menu command of its own. For now
// the handler keeps the catalogue's chunked data and makes no layer yet.
#pragma once

#include "layers/TLayerHandler.h"

#include <memory>

class LFileStream;
class TChunkedData;

// Where a custom catalogue file's header keeps the catalogue's identity.
constexpr SInt32 kCustomSerialOffset = 106;
constexpr SInt32 kCustomOrderOffset = 110;
constexpr SInt32 kCustomHeaderSize = 2278;

// A catalogue's serial: the low 16 bits of the clock's seconds in the high
// half and those of a second, faster clock in the low half. A serial that
// would be 0 or that of a built-in kind is moved on, so that a new catalogue
// can never take the place of one of them.
SInt32 CatalogueSerialFromClocks(UInt32 seconds, UInt32 ticks);
SInt32 MakeCatalogueSerial();
// 0 and the serials of the kinds the program itself has.
Boolean IsReservedSerial(SInt32 serial);

// Where the header locates the extra texts of the objects.
constexpr SInt32 kCustomAuxLengthOffset = 2262;
constexpr SInt32 kCustomAuxOffsetOffset = 2266;

// The serial and order of the catalogue whose file the stream reads; a file
// too short to hold the header throws.
void ReadCustomCatalogueIdentity(LFileStream& file, SInt32& outSerial, SInt32& outOrder);

// The chunked data of a custom catalogue file, whose extra texts must lie
// within it too; a damaged file is refused, named in the damaged-files list
// (err_DamagedChunkedFile).
std::unique_ptr<TChunkedData> OpenCustomCatalogue(std::unique_ptr<LFileStream> file);

class TCustomLayerHandler : public TLayerHandler {
public:
    // Takes the data.
    TCustomLayerHandler(std::unique_ptr<TChunkedData> data, SInt32 serial, SInt32 order,
                        CommandT command);
    ~TCustomLayerHandler() override;
    TLayer* MakeLayer(TLayerSituation* situation) override;

    CommandT GetDisplayCommandForTesting() const { return fCommand; }
    TChunkedData* GetData() const { return fData.get(); }

private:
    std::unique_ptr<TChunkedData> fData;
    CommandT fCommand;
};
