// A custom catalogue: one kind per catalogue file, with the serial number
// and order its header gives and a Display-menu command of its own. The
// handler keeps the catalogue's data and its option records for the whole
// run; each situation gets a layer of it (TCustomLayer).
#pragma once

#include "layers/TCustomCatalogueData.h"
#include "layers/TCustomCatalogueHeader.h"
#include "layers/TLayerHandler.h"

#include <memory>

class LFileStream;

// Where a custom catalogue file's header keeps the catalogue's identity.
constexpr SInt32 kCustomSerialOffset = 106;
constexpr SInt32 kCustomOrderOffset = 110;
constexpr SInt32 kCustomHeaderSize = kCustomCatalogueHeaderSize;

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

// The data of a custom catalogue file, whose extra texts must lie within it
// too; a damaged file is refused, named in the damaged-files list
// (err_DamagedChunkedFile).
std::unique_ptr<TCustomCatalogueData> OpenCustomCatalogue(std::unique_ptr<LFileStream> file);

class TCustomLayerHandler : public TLayerHandler {
public:
    // Takes the data; the serial and order are the catalogue's, the name
    // its header's.
    TCustomLayerHandler(std::unique_ptr<TCustomCatalogueData> data, CommandT command);
    ~TCustomLayerHandler() override;
    TLayer* MakeLayer(TLayerSituation* situation) override;
    // The catalogue's name with its command, in the Display menu and the
    // display toggles.
    Boolean AddToDisplayMenu(SInt16 position) override;
    // The catalogue's name as a kind of the Find window.
    void AppendToFindMenu(Handle menu) override;

    CommandT GetDisplayCommand() const { return fCommand; }
    CommandT GetDisplayCommandForTesting() const { return fCommand; }
    TCustomCatalogueData* GetData() const { return fData.get(); }

private:
    std::unique_ptr<TCustomCatalogueData> fData;
    CommandT fCommand;
};
