// What the planet data tests share: a scratch folder that is also the
// temporary folder (where pasted pictures wait), planet data files written
// by hand or copied from the built one, and a save dialog that answers as
// told.
#pragma once

#include "astronomy/TStaticPlanet.h"
#include "core/LFileStream.h"
#include "core/w_UFileChooser.h"
#include "layers/TPlanetDataInterface.h"
#include "support/big_endian_bytes.h"

#include <memory>
#include <string>
#include <vector>

namespace PlanetDataTests {

using Bytes = std::vector<UInt8>;

// The solar-system data file the build writes (Windows path).
std::string BuiltPlanetFilePath();
Bytes ReadWholeFile(const std::string& path);

using TestSupport::GetInt32;
using TestSupport::PutInt32;

// A new folder under the temporary folder, made the temporary folder of the
// process while it lives (TMP and TEMP), removed with its contents at the
// end. The temporary picture file is closed first.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string Path(const std::string& name) const;
    void Write(const std::string& name, const Bytes& bytes) const;
    Bytes Read(const std::string& name) const;
    // A stream on the file, its data part open read-only.
    LFileStream* Open(const std::string& name) const;

private:
    std::string fFolder;
    std::string fSavedTmp;
    std::string fSavedTemp;
};

// A planet data file of the class with the records given, each a kind byte,
// a length and a body.
Bytes PlanetFile(SInt32 fileClass, const std::vector<Bytes>& records);
// The record of body as the planet data files hold it (kind as given).
Bytes BodyRecord(TStaticPlanet& body, PlanetKind kind);
// A plain body with a small-body orbit, named, of the kind given.
std::unique_ptr<TStaticPlanet> PlainBody(SInt32 id, SInt32 parentID, const char* name,
                                         PlanetKind kind = kUserBodyKind);
std::string NameOf(const TStaticPlanet& body);

// The offset of record n (from 1) in a planet data file's bytes.
size_t RecordOffset(const Bytes& file, SInt32 n);

// Planet data that remembers failures shown instead of showing dialog 3057.
class QuietPlanetData : public TPlanetDataInterface {
public:
    int fFailuresShown = 0;

protected:
    void ShowSaveFailure() override { ++fFailuresShown; }
};

// Answers the save dialog with a path (empty: cancelled) and remembers
// what it was asked.
class AnsweringChooser : public UFileChooser {
public:
    AnsweringChooser() : fPrevious(Install(this)) {}
    ~AnsweringChooser() override { Install(fPrevious); }
    bool Choose(OPENFILENAMEA& block, bool open, DWORD& outError) override;
    void TellUser(const char*) override {}

    std::string fAnswer;
    int fAsked = 0;
    std::string fTitle;
    std::string fSuggested;
    std::string fFolder;

private:
    UFileChooser* fPrevious;
};

} // namespace PlanetDataTests
