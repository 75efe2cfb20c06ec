// Helpers of the run-time planet tests: stored bodies made from values, a
// situation with the run-time tree of a stored tree hung on it, and a
// planet data file in the temporary folder that series bodies load their
// terms from.
#pragma once

#include "astronomy/PlanetRecordReader.h"
#include "astronomy/TDataPlanet.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TStaticPlanet.h"
#include "core/LFileStream.h"
#include "core/LHandleStream.h"
#include "core/UClassRegistry.h"
#include "skyview/TSituation.h"

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace DynamicTreeSupport {

using Bytes = std::vector<UInt8>;

// A stored body of the kind with a radius (AU); kinds 2 to 7 are data
// descriptions.
inline TStaticPlanet* NewStoredBody(PlanetKind kind, SInt32 id, SInt32 parentID,
                                    double radius = 0.0)
{
    TStaticPlanet* body = IsSeriesKind(kind) ? new TDataPlanet(kind, id, parentID)
                                             : new TStaticPlanet(kind, id, parentID);
    body->fRadius = radius;
    body->fRadiusSquared = radius * radius;
    body->fDiameter = 2 * radius;
    body->fReach = radius;
    body->fBodyType = 1;
    return body;
}

// Hangs child under parent in a stored tree.
inline TStaticPlanet* Under(TStaticPlanet* parent, TStaticPlanet* child)
{
    child->SetParent(parent);
    return child;
}

// A situation at a Julian date (UT) with the run-time tree of a stored
// tree. Declare it after the stored tree, which must outlive it.
class TTestSky {
public:
    TTestSky(TStaticPlanet& storedRoot, double julianDate) : fSituation(new TSituation)
    {
        fSituation->fTime->SetJulianDate(julianDate, false);
        std::vector<TDynamicPlanet*> bodies;
        storedRoot.BuildDynamicTree(bodies, fSituation->fTime, fSituation.get());
        for (TDynamicPlanet* body : bodies) {
            if (body != bodies.front())
                body->SetParent(bodies.front()->FindPlanetByID(body->GetParentID()));
        }
        fSituation->fPlanetStore = bodies.front();
        bodies.front()->AttachSettings();
    }

    TSituation* Situation() const { return fSituation.get(); }
    TDynamicPlanet& Body(SInt32 id) const { return *fSituation->GetPlanetByID(id); }
    TPlanetOptions& Options() const { return fSituation->fSituationSettings.fPlanetOptions; }

private:
    std::unique_ptr<TSituation> fSituation;
};

// A file in the temporary folder with the bytes given, open for reading,
// removed at the end.
class ScratchPlanetFile {
public:
    explicit ScratchPlanetFile(const Bytes& contents)
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        fPath = std::string(temp) + "corvanel-planets-" + std::to_string(GetCurrentProcessId()) +
                "-" + std::to_string(++sCount) + ".dat";
        FILE* out = std::fopen(fPath.c_str(), "wb");
        std::fwrite(contents.data(), 1, contents.size(), out);
        std::fclose(out);
        FileSpec location;
        MakeFileSpecFromPath(fPath, location);
        fStream = std::make_unique<LFileStream>(location);
        fStream->OpenDataFile(kFileReadPermission);
    }
    ~ScratchPlanetFile()
    {
        fStream.reset();
        std::error_code ignored;
        std::filesystem::remove(fPath, ignored);
    }

    LFileStream& Stream() { return *fStream; }

private:
    static inline int sCount = 0;
    std::string fPath;
    std::unique_ptr<LFileStream> fStream;
};

// The whole contents of a handle stream.
inline Bytes StreamBytes(LHandleStream& stream)
{
    Bytes bytes(size_t(stream.GetLength()));
    stream.MoveMarker(0, kStreamFromStart);
    stream.ReadExactly(bytes.data(), SInt32(bytes.size()));
    return bytes;
}

// A planet data file holding one series body: a header of 9 bytes, the
// data block, then the body's record; the body is read back from it, as
// the planet layer reads it, so that it loads its block from the file.
class TSeriesBodyFile {
public:
    TSeriesBodyFile(TDataPlanet& body, const Bytes& block)
    {
        RegisterOrbitalElementClasses();
        Bytes image(9, 0);
        body.fDataOffset = SInt32(image.size());
        body.fDataLength = SInt32(block.size());
        image.insert(image.end(), block.begin(), block.end());
        LHandleStream record;
        WritePlanetRecordWithHeader(record, body, 0, 0);
        const Bytes recordBytes = StreamBytes(record);
        image.insert(image.end(), recordBytes.begin(), recordBytes.end());
        fFile = std::make_unique<ScratchPlanetFile>(image);
        fFile->Stream().MoveMarker(SInt32(9 + block.size()), kStreamFromStart);
        fBody.reset(static_cast<TDataPlanet*>(
            ReadPlanetRecord(fFile->Stream(), &fFile->Stream(), 0)));
    }

    // The body as read; its run-time planets read the block through it.
    TDataPlanet& Body() const { return *fBody; }
    // Hands the body over to a stored tree, which deletes it.
    TDataPlanet* Release() { return fBody.release(); }

private:
    std::unique_ptr<ScratchPlanetFile> fFile;
    std::unique_ptr<TDataPlanet> fBody;
};

} // namespace DynamicTreeSupport
