#include "layers/TCustomLayerHandler.h"

#include "core/LFileStream.h"
#include "core/UDebugging.h"
#include "layers/TChunkedData.h"
#include "layers/TLayerHandlerList.h"
#include "toolbox/TbTime.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr SInt32 kReservedSerials[] = {
    0,
    kBackgroundSerial,
    kMilkyWaySerial,
    kSecondMilkyWaySerial,
    kLocalGuideSerial,
    kEquatorialGuideSerial,
    kGalacticGuideSerial,
    kConstellationSerial,
    kEclipticGuideSerial,
    kMessierSerial,
    kStarSerial,
    kPlanetSerial,
    kProjectionEdgeSerial,
    kInfoSerial,
};

} // namespace

Boolean IsReservedSerial(SInt32 serial)
{
    return std::find(std::begin(kReservedSerials), std::end(kReservedSerials), serial) !=
           std::end(kReservedSerials);
}

SInt32 CatalogueSerialFromClocks(UInt32 seconds, UInt32 ticks)
{
    UInt32 serial = ((seconds & 0xFFFF) << 16) | (ticks & 0xFFFF);
    // Every reserved serial has an empty high half; a high half of 1 never
    // meets one.
    if (IsReservedSerial(SInt32(serial)))
        serial |= 0x10000;
    return SInt32(serial);
}

SInt32 MakeCatalogueSerial()
{
    UInt32 seconds = 0;
    TbGetDateTime(&seconds);
    return CatalogueSerialFromClocks(seconds, TbTickCount());
}

void ReadCustomCatalogueIdentity(LFileStream& file, SInt32& outSerial, SInt32& outOrder)
{
    if (file.GetLength() < kCustomHeaderSize)
        Throw_(eofErr);
    file.MoveMarker(kCustomSerialOffset, kStreamFromStart);
    outSerial = file.ReadInt32();
    file.MoveMarker(kCustomOrderOffset, kStreamFromStart);
    outOrder = file.ReadInt32();
}

std::unique_ptr<TChunkedData> OpenCustomCatalogue(std::unique_ptr<LFileStream> file)
{
    auto data = std::make_unique<TChunkedData>(std::move(file), dataKind_CustomCatalogue, kCustomHeaderSize);
    LFileStream& stream = data->GetFile();
    stream.MoveMarker(kCustomAuxLengthOffset, kStreamFromStart);
    const SInt64 length = stream.ReadInt32();
    const SInt64 offset = stream.ReadInt32();
    if (length < 0 || offset < 0 || offset + length > data->GetFileLength())
        RefuseChunkedFile(stream, "its extra texts (offset " + std::to_string(offset) + ", " +
                                      std::to_string(length) + " bytes) lie outside the file of " +
                                      std::to_string(data->GetFileLength()) + " bytes");
    return data;
}

TCustomLayerHandler::TCustomLayerHandler(std::unique_ptr<TChunkedData> data, SInt32 serial,
                                         SInt32 order, CommandT command)
    : TLayerHandler(kCustomObjectCode, kCatalogueOptionsCategory, serial, order),
      fData(std::move(data)), fCommand(command)
{
}

TCustomLayerHandler::~TCustomLayerHandler() = default;

TLayer* TCustomLayerHandler::MakeLayer(TLayerSituation* /*situation*/)
{
    return nullptr;
}
