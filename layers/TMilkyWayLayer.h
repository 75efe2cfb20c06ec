// The Milky Way: filled polygons of its outline, read from a chunked data
// file (kind 4) so that only the parts in view are loaded and projected. A
// second file (kind 5) gives a second, independent layer drawn just after
// the first in its own colour, with no menu item and no stored options.
#pragma once

#include "layers/TChunkedLayer.h"
#include "layers/TLayerHandler.h"
#include "renderer/UDirectionBlock.h"
#include "renderer/UPolygonFill.h"

#include <memory>
#include <vector>

class LFileStream;
class TChunkedData;
class TMilkyWayOptions;
class TMilkyWayPolygon;

// The layer is drawn only under a sky darker than this (hundredths of a
// magnitude: stars fainter than 8.00 visible).
constexpr SInt16 kMilkyWaySkyLimit = 800;

class TMilkyWayLayerHandler : public TLayerHandler {
public:
    // Opens the file as the reader of the kind; a damaged file is refused
    // (err_DamagedChunkedFile) and no handler is made.
    TMilkyWayLayerHandler(std::unique_ptr<LFileStream> file, UInt8 kind);
    ~TMilkyWayLayerHandler() override;

    TLayer* MakeLayer(TLayerSituation* situation) override;
    Boolean AddToDisplayMenu(SInt16 position) override;
    // A fresh record of the handler's options class.
    virtual TMilkyWayOptions* NewOptions() const;

    TChunkedData* GetData() const { return fData.get(); }

private:
    std::unique_ptr<TChunkedData> fData;
};

class TSecondMilkyWayLayerHandler : public TMilkyWayLayerHandler {
public:
    explicit TSecondMilkyWayLayerHandler(std::unique_ptr<LFileStream> file);

    Boolean AddToDisplayMenu(SInt16 position) override;
    TMilkyWayOptions* NewOptions() const override;
};

class TMilkyWayLayer : public TChunkedLayer {
public:
    TMilkyWayLayer(TLayerSituation* situation, TMilkyWayLayerHandler* handler);

    void Draw(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect, Boolean moving) override;
    // Shown, under a sky dark enough, and (with the hide flag) in a view
    // wider than 25 degrees.
    Boolean IsVisible(Boolean moving) override;
    void DrawChunks(TLookupChunkPicker* picker, TLayerCanvas* scene, const VRect& rect) override;
    void DrawRemainingChunks(TLookupChunkPicker* picker, TLayerCanvas* scene, const VRect& rect) override;

    TMilkyWayOptions& Options() const;

private:
    void DrawChunk(const UInt8* records, SInt32 size);
    // The polygon recorded through the drawing layer and filled there.
    void DrawThroughLayer(const TMilkyWayPolygon& polygon);
    // The polygon projected a block of points at a time, clipped as the
    // drawing layer would record it, and its pixels gathered.
    void CoverDirectly(const TMilkyWayPolygon& polygon);

    // A pass in direct colour gathers its polygons' pixels within the
    // pass's area, turning points by the pass's transform, and fills them
    // in the pixels of this target (nil: through the drawing layer) with
    // this value once all are gathered.
    TScreenEnvironment* fDirectTarget = nullptr;
    UInt32 fFillPixel = 0;
    VRect fFillClip{};
    TFixedMatrix fTransform{};
    TPolygonFiller fFiller;
    TRowCoverage fCoverage;
    UDirectionBlock fDirections;
    UProjectedBlock fProjected;
    std::vector<VPoint> fFillPoints;
};
