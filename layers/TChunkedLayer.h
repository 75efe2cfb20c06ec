// The base of the layers that draw from chunked data: one chunk picker per
// data object, kept brightest data first. A drawing lets each picker mark
// the chunks in view, walks what is already in memory, frees memory under
// the budget, then walks (and loads) the rest. The layer itself draws
// nothing: its derived layers say what a chunk's records look like.
#pragma once

#include "layers/TLayerHandler.h"

#include <memory>
#include <vector>

class TChunkedData;
class TLookupChunkPicker;

class TChunkedLayer : public TLayer {
public:
    TChunkedLayer(TLayerSituation* situation, TLayerHandler* handler, UInt8 frameKind, Boolean hitTestable);
    ~TChunkedLayer() override;

    void Draw(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect, Boolean moving) override;

    // The faintest magnitude code visible against the sky background.
    virtual SInt16 GetSkyMagnitudeLimit();
    // Draws the objects of the picker's visible chunks already in memory,
    // adding to fBytesToLoad what its walk left for later.
    virtual void DrawChunks(TLookupChunkPicker* picker, TLayerCanvas* scene, const VRect& rect) = 0;
    // The second walk, after memory has been released; nothing here.
    virtual void DrawRemainingChunks(TLookupChunkPicker* picker, TLayerCanvas* scene, const VRect& rect);

    // Takes the picker; the one of a brighter data object comes first. A
    // picker without data goes last.
    void AddPicker(TLookupChunkPicker* picker);
    // A picker for the data, with its grid and tables, added to the list.
    TLookupChunkPicker* AddPickerFor(TChunkedData* data);

    SInt32 GetPickerCountForTesting() const { return SInt32(fPickers.size()); }
    TLookupChunkPicker* GetPickerForTesting(SInt32 index) const { return fPickers[size_t(index)].get(); }
    SInt64 GetBytesToLoadForTesting() const { return fBytesToLoad; }

protected:
    static TChunkedData* DataOf(const TLookupChunkPicker& picker);
    // Files whose brightest object is too faint for the sky are neither
    // walked nor kept.
    static Boolean IsTooFaint(const TLookupChunkPicker& picker, SInt16 limit);
    void ReleaseMemory(const std::vector<Boolean>& skipped, Boolean moving);

    TScreenEnvironment* fEnvironment = nullptr;
    UInt8 fFrameKind;
    std::vector<std::unique_ptr<TLookupChunkPicker>> fPickers;
    Boolean fHitTestable;
    SInt64 fBytesToLoad = 0;
    Boolean fGridCache = false;
};
