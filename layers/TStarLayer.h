// The stars of every star file of the data folder. One handler keeps the
// files' readers for the whole run; each situation has one layer, which
// decides per drawing how faint a star may be and how large a dot each
// magnitude gets, draws the visible chunks in one of three styles (plain
// dots written straight into the pixels, smooth anti-aliased coloured dots,
// discs on paper and charts), names the brightest stars drawn, answers hit
// tests with the nearest star and passes Find requests to the readers.
#pragma once

#include "layers/ObjectDrawRecord.h"
#include "layers/TChunkedLayer.h"
#include "layers/TStarBlock.h"
#include "layers/TStarData.h"
#include "layers/TStarNameList.h"
#include "renderer/TScreenEnvironment.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

class TStarOptions;

// Star colours run from index 0 (bluish white) to this (reddish white).
constexpr SInt32 kMostStarColourIndex = 80;

class TStarLayerHandler : public TLayerHandler {
public:
    TStarLayerHandler();
    ~TStarLayerHandler() override;

    TLayer* MakeLayer(TLayerSituation* situation) override;
    Boolean AddToDisplayMenu(SInt16 position) override;
    void AppendToFindMenu(Handle menu) override;

    // The handler takes the reader.
    void AddStarData(std::unique_ptr<TStarData> data);
    // True when a reader of the list has the file's stamp.
    Boolean HasStarFile(const LFile& file) const;
    const std::vector<std::unique_ptr<TStarData>>& GetStarData() const { return fStarData; }

private:
    std::vector<std::unique_ptr<TStarData>> fStarData;
};

class TStarLayer : public TChunkedLayer {
public:
    TStarLayer(TLayerSituation* situation, TStarLayerHandler* handler);
    ~TStarLayer() override;

    void Draw(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect, Boolean moving) override;
    SInt16 GetDotSize(TLayerCanvas* scene, SInt16 magnitude) override;
    // The moving flag is not consulted: hiding while moving lowers the
    // limit instead.
    Boolean IsVisible(Boolean moving) override;
    TSelection* FindObjectAt(TLayerCanvas* scene, const QDPoint& point, SInt32& outDistance) override;
    void ResetSearch() override;
    TSelection* FindNext(TFindRequest& request) override;
    // The next star of the request, from the reader the search is in on.
    TSelection* FindNext(const TStarFindRequest& request, SInt16 chosenKind);
    Boolean IsSearchable() override;
    void SetScene(TLayerCanvas* scene) override;
    SInt16 GetSkyMagnitudeLimit() override;
    void DrawChunks(TLookupChunkPicker* picker, TLayerCanvas* scene, const VRect& rect) override;
    void DrawRemainingChunks(TLookupChunkPicker* picker, TLayerCanvas* scene, const VRect& rect) override;

    // The plotting of a block of stars by the readers' plain and smooth
    // visitors: for each star drawn the source fills the plug-ins' record
    // (while they listen) and offers the name the layer wants.
    void PlotPlainBlock(const TStarBlock& block, TStarBlockSource& source);
    void PlotSmoothBlock(const TStarBlock& block, TStarBlockSource& source);
    // The plotting of one star in the printed style, at its direction and
    // magnitude code; answers whether the layer wants its name.
    Boolean PlotPrintedStar(const TFixedVector& vector, SInt16 code);
    // The pixel of colour index 0 (bluish white) to 80 (reddish white) for
    // the smooth style; 0 (white) on an 8-bit target.
    UInt32 StarColourPixel(SInt32 index) const
    {
        return fColourPixels[size_t(std::clamp<SInt32>(index, 0, kMostStarColourIndex))];
    }
    void AddStarName(const TFixedVector& vector, ConstStringPtr name, SInt16 code, Boolean symbolFont);

    // Whether the plug-ins hear of the stars drawn in this pass; only then
    // do the readers fill the draw record, before they plot a star.
    Boolean AreMarksActive() const { return fMarksActive; }
    TObjectDrawRecord& DrawRecordToFill() { return fDrawRecord; }

    TStarOptions* GetStarOptions() const;
    SInt16 GetFaintLimit() const { return fFaintLimit; }
    SInt16 GetDotReference() const { return fDotReference; }
    const TStarNameList* GetNameList() const { return fNameList.get(); }
    // What the drawing-time settings would be for a view: the limits and the
    // clip rectangle.
    void SetDrawingStateForTesting(TLayerCanvas* scene, TScreenEnvironment* environment, const QDRect& clip,
                                   SInt16 dotReference, SInt16 faintLimit);

private:
    TStarLayerHandler* StarHandler() const;
    TStarData* StarDataOf(const TLookupChunkPicker& picker) const;
    void ComputeLimits(TLayerCanvas* scene);
    Boolean IsMovingFast(TLayerCanvas* scene) const;
    void StartNameList();
    void StartDrawRecords();
    SInt16 BackgroundSkyLimit() const;
    Boolean IsInClip(QDPoint point) const;
    Boolean WantsName(SInt16 code) const;
    void WalkChunks(TLookupChunkPicker* picker, TLayerCanvas* scene, Boolean remaining);
    TSelection* FindObjectInChunks(TLookupChunkPicker* picker, TLayerCanvas* scene, const QDPoint& point,
                                   SInt32& outDistance);
    void SetPlainPixel(SInt32 h, SInt32 v, UInt32 pixel);
    void StoreClippedPixel(SInt32 h, SInt32 v, UInt32 pixel);
    void PlotPlainDot(SInt32 h, SInt32 v, SInt16 code);
    // The plain style into a clip rectangle that lies in the image, at the
    // target's depth.
    template <class Pixel>
    void PlotPlainBlockAs(const TStarBlock& block, TStarBlockSource& source);
    // The smooth dot of a star, or its mark icon's size from kFirstIconSize on.
    TSubpixelDot SmoothDotOf(const VPoint& sub, SInt16 code, UInt32 colour, Boolean colours) const;
    // The block's directions turned into the view and projected into
    // fProjected, in pixels or in 1/256 pixel.
    void ProjectBlock(const TStarBlock& block, Boolean subpixel);
    // What follows the drawing of the star of the block's index at the point.
    void FinishDrawnStar(const TStarBlock& block, size_t index, QDPoint point, SInt16 code,
                         TStarBlockSource& source);
    void PrepareTargetPixels();
    Boolean AskAboutDrawnStar(const TStarBlock& block, size_t index, QDPoint point, SInt16 code,
                              TStarBlockSource& source);
    Boolean AskPlugins(const TFixedVector& vector, QDPoint point);
    Boolean AskPluginsInTurn(const TStarBlock& block, const UInt16* indices, size_t count, TStarBlockSource& source,
                             Boolean* outMarked);

    SInt16 fFaintLimit = 32767;
    SInt16 fDotReference = 600;
    SInt16 fNameCutoff = 32767;
    // The white and the colour pixels of the drawing's target.
    UInt32 fWhitePixel = 0;
    std::array<UInt32, kMostStarColourIndex + 1> fColourPixels{};
    // The first pixel of the clip rectangle when all of it lies in the
    // target's image (nil otherwise), with the image's row length and depth:
    // plain dots, a few pixels each of many thousand, are then stored without
    // asking the target about every one.
    Ptr fClipPixels = nullptr;
    SInt32 fRowBytes = 0;
    SInt32 fDepthShift = 0;
    // The projector's view transform and the background's sky limit, taken
    // once a drawing for the direct styles.
    TFixedMatrix fTransform;
    SInt16 fDrawingSkyLimit = 32767;
    QDRect fClipRect{0, 0, 0, 0};
    std::unique_ptr<TStarNameList> fNameList;
    Boolean fCollectingNames = false;
    Boolean fMoving = false;
    size_t fFindPosition = 0;
    Boolean fMarksActive = false;
    TObjectDrawRecord fDrawRecord{};
    // The records of a smooth block's stars, asked about in one call.
    std::array<TObjectDrawRecord, kDirectionBlockSize> fDrawRecords{};
    UDirectionBlock fViewDirections;
    UProjectedBlock fProjected;
};

// Gathers a reader's stars into blocks for the plain or the smooth style:
// each full block is plotted at once, and Finish plots the rest.
class TStarBlockPlotter {
public:
    TStarBlockPlotter(TStarLayer* layer, TStarBlockSource* source, Boolean smooth)
        : fLayer(layer), fSource(source), fSmooth(smooth)
    {
    }
    void Add(const UInt8* record, const TFixedVector& direction, SInt16 code, UInt32 colour = 0)
    {
        fBlock.Add(record, direction, code, colour);
        if (fBlock.IsFull())
            Finish();
    }
    void Finish();

private:
    TStarLayer* fLayer;
    TStarBlockSource* fSource;
    Boolean fSmooth;
    TStarBlock fBlock;
};
