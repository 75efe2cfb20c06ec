// The readers of star files, as the star layer sees them: chunked data whose
// chunks the layer walks with one of four visitors (drawing in the plain,
// smooth or printed style, or hit testing), which call back into the layer
// to plot the stars (in blocks for the plain and smooth styles, the reader
// then filling the plug-ins' record and offering the name of each star
// drawn); the star nearest a point; the next star of a Find; and
// the selection of a star record.
#pragma once

#include "astronomy/FixedVectors.h"
#include "layers/TChunkedData.h"
#include "layers/TLayerHandler.h"
#include "layers/TStarBlock.h"

#include <functional>
#include <string>

class LFile;
class TSelection;
class TSkyCanvas;
class TStarLayer;

// What a Find asks: its text in upper case, and the spinner to turn now and
// then during a long search (none when nobody shows one).
struct TStarFindRequest {
    std::string text;
    std::function<void()> animate;
};

class TStarData : public TChunkedData, public TStarBlockSource {
public:
    // As TChunkedData for the kind.
    TStarData(std::unique_ptr<LFileStream> file, UInt8 kind, SInt32 headerSize);

    // The star picked by the last pick, with its distance (kNoHitDistance
    // when none).
    virtual TSelection* GetPickedSelection(TSkyCanvas* scene, SInt32& outDistance) = 0;
    virtual void ResetNameSearch() = 0;
    // The next star matching the request after the last one found; none at
    // the end.
    virtual TSelection* FindNextByName(const TStarFindRequest& request) = 0;
    // Starts a pick at the direction: nothing picked yet.
    virtual void BeginPick(const TFixedVector& direction, TSkyCanvas* scene);
    // The visitors of hit tests and of the printed, plain and smooth styles,
    // for the walks of the star layer.
    virtual ChunkVisitor GetPickFunction(TStarLayer* layer) = 0;
    virtual ChunkVisitor GetDrawFunction(TStarLayer* layer) = 0;
    virtual ChunkVisitor GetFastDrawFunction(TStarLayer* layer) = 0;
    virtual ChunkVisitor GetPluginDrawFunction(TStarLayer* layer) = 0;
    // A new selection of the star of the record.
    virtual TSelection* MakeStarSelection(const UInt8* record) = 0;

    // The low 32 bits of the file's creation time: a second reader of the
    // same file has the same stamp.
    SInt32 GetFileStamp() const { return fFileStamp; }

protected:
    // A pick prefers the star nearer the direction, and of two as near the
    // brighter.
    Boolean IsBetterPick(SInt32 distance, SInt16 code, SInt16 bestCode) const;

    SInt32 fBestDistance = kNoHitDistance;
    TFixedVector fHitDirection{0, 0, 0};
    TSkyCanvas* fHitScene = nullptr;
    SInt32 fFileStamp = 0;
};

// The stamp of the star file: the low 32 bits of its creation time.
SInt32 StarFileStamp(const LFile& file);
