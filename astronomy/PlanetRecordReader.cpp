/*
 * Turns stored planet records into description objects and writes them back. Reading checks the
 * header, then parses a copy of the body, so the outer stream has already passed the record when
 * parsing starts. Writing puts down a placeholder length and fills it in once the end of the body
 * is known.
 */
#include "astronomy/PlanetRecordReader.h"

#include "astronomy/TDataPlanet.h"
#include "core/LBufferStream.h"
#include "core/LStream.h"
#include "core/UDebugging.h"

#include <string>
#include <vector>

namespace {

TStaticPlanet* MakeDescription(PlanetKind kind, LStream& body, LFileStream* file,
                               SInt16 pictureFile)
{
    if (IsSeriesKind(kind))
        return new TDataPlanet(kind, body, file, pictureFile);
    return new TStaticPlanet(kind, body, pictureFile);
}

} // namespace

TStaticPlanet* ReadPlanetRecord(LStream& stream, LFileStream* file, SInt16 pictureFile)
{
    const PlanetKind kind = stream.ReadUInt8();
    const SInt32 length = stream.ReadInt32();
    // A failed read must stop here, before kind and length decide anything.
    stream.ThrowIfFailed();
    const SInt32 left = stream.GetLength() - stream.GetMarker();
    if (length < 0 || length > left) {
        SignalString_(("Planet record of kind " + std::to_string(kind) + " claims " +
                       std::to_string(length) + " bytes where " + std::to_string(left) +
                       " are left")
                          .c_str());
        Throw_(err_BadPlanetRecord);
    }
    if (kind >= kDeletedPlanetKind) {
        stream.MoveMarker(length, kStreamFromMarker);
        return nullptr;
    }
    // The body is read from its own bytes only, so no field of a damaged
    // record can reach into the next one.
    std::vector<UInt8> bytes(size_t(length) + 1);
    // The buffer has one spare byte, so data() points at real storage even when length is 0.
    stream.ReadExactly(bytes.data(), length);
    LBufferStream body(bytes.data(), length);
    try {
        return MakeDescription(kind, body, file, pictureFile);
    } catch (ExceptionCode code) {
        // A damaged body costs only this record; other codes go on to the caller.
        if (code != err_BadPlanetRecord)
            throw;
    }
    return nullptr;
}

void WritePlanetRecordWithHeader(LStream& stream, TStaticPlanet& description, SInt32 a, SInt32 b)
{
    stream.WriteUInt8(description.GetKind());
    const SInt32 lengthAt = stream.GetMarker();
    stream.WriteInt32(0);
    description.WritePlanetRecord(stream, a, b);
    const SInt32 end = stream.GetMarker();
    stream.MoveMarker(lengthAt, kStreamFromStart);
    // The length field's own 4 bytes don't count: with lengthAt 1 and end 25 the body has 20.
    stream.WriteInt32(end - lengthAt - 4);
    stream.MoveMarker(end, kStreamFromStart);
}
