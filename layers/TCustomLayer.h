// The layer of one custom catalogue in one situation: draws the objects of
// the visible chunks with their symbols (patterns of pixels in the symbol
// colours, stars, or the catalogue's own pictures), names the brightest of
// them, and answers hit tests and the Find window.
#pragma once

#include "layers/ObjectDrawRecord.h"
#include "layers/TChunkedLayer.h"
#include "layers/TCustomCatalogueData.h"
#include "layers/TStarNameList.h"
#include "renderer/TScreenEnvironment.h"
#include "renderer/UDirectionBlock.h"

#include <array>
#include <memory>

class TCustomLayerHandler;
class TCustomOptions;

// A click finds objects within this many pixels.
constexpr SInt32 kCustomHitPixels = 4;
// A symbol picture scaled beyond this many pixels is left for its pattern.
constexpr double kLargestSymbolPicture = 3000.0;
// The smallest side of a scaled symbol picture, in pixels.
constexpr double kSmallestSymbolPicture = 2.01;

// Where a symbol picture of width x height pixels goes around the point
// (1/256 pixel): at its own size when scaleFactor is 0, else scaled so that
// its 30 pixels cover the catalogue's picture scale at pixelsPerRadian.
// False when the scaled picture would be too large to draw.
Boolean SymbolPictureRect(SInt32 width, SInt32 height, double scaleFactor, double pixelsPerRadian,
                          const VPoint& sub, VRect& outRect);

// The pattern of symbol s mod 8, as offsets (right, down) from the point;
// none reaches further than reach either way.
using TSymbolPixel = TPixelOffset;
struct TSymbolPattern {
    const TSymbolPixel* pixels;
    SInt32 count;
    SInt32 reach;
};
TSymbolPattern SymbolPattern(UInt8 symbol);

// Calls visit(record, magnitude) for each record of a chunk (size bytes,
// brightest first), the magnitude with the default in place of none. When
// limited, the first stored magnitude beyond the limit ends the chunk, and
// a record whose magnitude with the default is beyond it is passed over
// (those without a magnitude lead the chunk).
template <class Visit>
void ForEachCustomRecord(const UInt8* records, SInt32 size, Boolean limited, SInt16 limit,
                         SInt16 defaultMagnitude, Visit visit)
{
    for (SInt32 i = 0; i < size / kCustomRecordSize; ++i) {
        const UInt8* record = records + size_t(i) * kCustomRecordSize;
        const SInt16 stored = CustomRecord::Magnitude(record);
        const SInt16 magnitude = stored == kNoCustomMagnitude ? defaultMagnitude : stored;
        if (limited) {
            if (stored > limit)
                break;
            if (magnitude > limit)
                continue;
        }
        visit(record, magnitude);
    }
}

class TCustomLayer : public TChunkedLayer {
public:
    TCustomLayer(TLayerSituation* situation, TCustomLayerHandler* handler);
    ~TCustomLayer() override;

    void Draw(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect, Boolean moving) override;
    SInt16 GetDotSize(TLayerCanvas* scene, SInt16 magnitude) override;
    // Shown, not hidden while moving, and holding something brighter than
    // the sky lets through.
    Boolean IsVisible(Boolean moving) override;
    SInt16 GetSkyMagnitudeLimit() override;
    // The nearest object within a few pixels; of two at the same distance
    // the brighter.
    TSelection* FindObjectAt(TLayerCanvas* scene, const QDPoint& point, SInt32& outDistance) override;
    void ResetSearch() override;
    TSelection* FindNext(TFindRequest& request) override;
    Boolean IsSearchable() override;
    void DrawChunks(TLookupChunkPicker* picker, TLayerCanvas* scene, const VRect& rect) override;
    void DrawRemainingChunks(TLookupChunkPicker* picker, TLayerCanvas* scene, const VRect& rect) override;

    TCustomOptions* GetOptions() const;
    TCustomCatalogueData* GetData() const { return fData; }
    const TStarNameList* GetNameList() const { return fNameList.get(); }
    SInt16 GetMagnitudeLimitForTesting() const { return fMagnitudeLimit; }

private:
    void ComputeLimits(TLayerCanvas* scene);
    void PrepareSymbolPixels(TLayerCanvas* scene);
    void StartNameList();
    void WalkChunks(TLookupChunkPicker* picker, Boolean remaining);
    void DrawRecords(const UInt8* records, SInt32 size);
    SInt32 PlainMagnitudeFrom() const;
    void DrawBlock();
    void DrawProjected(const UInt8* record, SInt16 magnitude, const VPoint& sub);
    void DrawObject(const UInt8* record, SInt16 magnitude, const VPoint& sub);
    void OfferToPlugins(const UInt8* record, SInt16 magnitude, QDPoint point);
    void DrawPattern(UInt8 symbol, SInt32 h, SInt32 v);
    void StorePatterns();
    void LoadSymbolPictures();
    void ReleaseSymbolPictures();
    Boolean DrawSymbolPicture(UInt8 symbol, const VPoint& sub);
    void DrawChartStar(SInt16 magnitude, SInt32 h, SInt32 v);
    void PickRecords(const UInt8* records, SInt32 size);
    template <class Visit>
    void ForEachRecordWithinLimit(const UInt8* records, SInt32 size, Visit visit) const
    {
        ForEachCustomRecord(records, size, LimitsByMagnitude(), fMagnitudeLimit, fData->GetDefaultMagnitude(), visit);
    }
    Boolean LimitsByMagnitude() const;
    SInt16 BackgroundSkyLimit() const;

    TCustomCatalogueData* fData;   // the handler's
    // The symbols whose pictures are loaded for this drawing.
    std::array<Boolean, kCustomSymbols> fPictureLoaded{};
    TCustomRecord fFoundRecord{};
    SInt32 fBestDistance = kNoHitDistance;
    TFixedVector fClickVector;
    SInt16 fDotLimit = 600;
    SInt16 fMagnitudeLimit = 32767;
    QDRect fDrawRect{0, 0, 0, 0};
    Boolean fMarksActive = false;
    TObjectDrawRecord fDrawRecord{};
    TFixedMatrix fTransform;
    // The records of a chunk are turned and projected a block at a time.
    UDirectionBlock fBlock;
    std::array<const UInt8*, kDirectionBlockSize> fBlockRecords{};
    std::array<SInt16, kDirectionBlockSize> fBlockMagnitudes{};
    UDirectionBlock fViewDirections;
    UProjectedBlock fProjected;
    // Where the block's symbol patterns not yet stored go, in drawing order.
    std::array<TPatternPlace, kDirectionBlockSize> fPatterns{};
    size_t fPatternCount = 0;
    // Each plain symbol's pattern in its pixel value for this drawing.
    std::array<TPixelPattern, kPredefinedSymbols> fPlainPatterns{};
    std::unique_ptr<TStarNameList> fNameList;
    Boolean fCollectNames = false;
    SInt16 fLabelThreshold = -32767;
    Boolean fChart = false;
};
