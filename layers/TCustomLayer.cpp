/*
 * Draws one custom catalogue's objects on the sky view and finds the object under a click. Draw
 * prepares the state of one drawing (colours, limits, transform, name list, pictures), and the
 * chunk walk then hands over records in blocks that are projected together. Symbols 0 to 7 are
 * queued as pixel patterns, the others are drawn singly, and the queue is stored before anything
 * else draws so that overlaps follow the order of the records. FindObjectAt applies the same
 * limits but compares directions instead of projecting. Find requests go on to the catalogue data,
 * which keeps the search's position.
 */
#include "layers/TCustomLayer.h"

#include "layers/TDrawTimeMarks.h"

#include "core/LString.h"
#include "core/UDebugging.h"
#include "core/ULightness.h"
#include "layers/MagnitudeLimits.h"
#include "layers/TBackgroundLayer.h"
#include "layers/TCustomLayerHandler.h"
#include "layers/TCustomOptions.h"
#include "layers/TFindRequest.h"
#include "layers/TLayerCanvas.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TLayerSituation.h"
#include "layers/TSelection.h"
#include "renderer/TChunkPicker.h"
#include "renderer/TPictTexture.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "renderer/UTexturedTriangle.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

constexpr UInt8 kEquatorialFrame = 4;
constexpr RGBColor kBlack{0, 0, 0};
// Projected positions count 256 units to a pixel. Shifting right rounds down on both sides of
// zero: 2688 gives pixel 10, and -1 gives pixel -1 rather than 0.
constexpr SInt32 kSubpixelShift = 8;
// Brightness this close to full draws pictures at full brightness.
constexpr SInt32 kNearlyFullBrightness = 63569;
constexpr SInt32 kFullBrightness = 0x10000;

// Pixel offsets from the object's own pixel, which is {0, 0}.
constexpr TSymbolPixel kDiagonalCross[] = {{0, 0}, {3, -3}, {3, 3}, {-3, 3}, {-3, -3}};
constexpr TSymbolPixel kRing[] = {{0, -4}, {3, -3}, {4, 0}, {3, 3}, {0, 4}, {-3, 3}, {-4, 0}, {-3, -3}};
constexpr TSymbolPixel kRingAroundSquare[] = {{0, 0},  {1, 1},  {1, 0}, {0, 1},  {0, -3}, {3, -2},
                                              {4, 1},  {3, 4},  {0, 5}, {-3, 4}, {-4, 1}, {-3, -2}};
constexpr TSymbolPixel kSmallCross[] = {{0, 0}, {-2, 0}, {2, 0}, {0, -2}, {0, 2}};
constexpr TSymbolPixel kSpiral[] = {{-1, 0}, {-1, 1}, {0, 2},  {1, 2},  {2, 1},  {2, 0},
                                    {1, -1}, {0, -1}, {0, -3}, {-3, 0}, {1, 4},  {4, -1}};
constexpr TSymbolPixel kHook[] = {{0, -1}, {-1, -1}, {-2, -2}, {-1, -3}, {0, -3}, {1, -2}};
constexpr TSymbolPixel kLargeCross[] = {{0, 0},  {-2, 0}, {2, 0},  {0, -2}, {0, 2},
                                        {-4, 0}, {4, 0},  {0, -4}, {0, 4}};
constexpr TSymbolPixel kDot[] = {{0, 0}};

template <size_t N>
constexpr TSymbolPattern PatternOf(const TSymbolPixel (&pixels)[N])
{
    // The largest offset in any direction, whatever its sign: 5 for kRingAroundSquare because of
    // {0, 5}, and 0 for kDot.
    SInt32 reach = 0;
    for (const TSymbolPixel& p : pixels)
        reach = std::max({reach, SInt32(p.dh), SInt32(-p.dh), SInt32(p.dv), SInt32(-p.dv)});
    return {pixels, SInt32(N), reach};
}

// The position in this table is the symbol number stored in the records, so reordering the entries
// changes what existing catalogues show.
constexpr TSymbolPattern kPatterns[kPredefinedSymbols] = {
    PatternOf(kDiagonalCross), PatternOf(kRing),       PatternOf(kRingAroundSquare), PatternOf(kSmallCross),
    PatternOf(kSpiral),        PatternOf(kHook),       PatternOf(kLargeCross),       PatternOf(kDot),
};

} // namespace

// Numbers from 8 up wrap round, so a picture symbol also has a pattern to fall back on: 9 gives
// the ring of symbol 1, 40 the diagonal cross of symbol 0.
TSymbolPattern SymbolPattern(UInt8 symbol)
{
    return kPatterns[symbol % kPredefinedSymbols];
}

// Places a picture's rectangle centred on a subpixel position. With a scale factor the size
// follows the zoom: 6000 pixels per radian against a factor of 3000 doubles both sides. False
// means that a side would pass the upper limit; outRect is then left untouched, and the caller
// draws a pattern instead.
Boolean SymbolPictureRect(SInt32 width, SInt32 height, double scaleFactor, double pixelsPerRadian,
                          const VPoint& sub, VRect& outRect)
{
    double w = width, h = height;
    if (scaleFactor > 0) {
        const double g = pixelsPerRadian / scaleFactor;
        if (g * w > kLargestSymbolPicture || g * h > kLargestSymbolPicture)
            return false;
        // The lower limit holds for each side by itself, so a long thin picture may lose its
        // proportions when it is small.
        w = std::max(g * w, kSmallestSymbolPicture);
        h = std::max(g * h, kSmallestSymbolPicture);
    }
    const double x = sub.h / 256.0, y = sub.v / 256.0;
    // The order is top, left, bottom, right. With sub.h at 25728, x is 100.5, and a picture 30
    // wide runs from 85 to 115.
    outRect = VRect(SInt32(y - h / 2), SInt32(x - w / 2), SInt32(y + h / 2), SInt32(x + w / 2));
    return true;
}

TCustomLayer::TCustomLayer(TLayerSituation* situation, TCustomLayerHandler* handler)
    : TChunkedLayer(situation, handler, kEquatorialFrame, true), fData(handler->GetData())
{
    AddPickerFor(fData);
    // GetOptions casts fSettings back without a check, so nothing but a TCustomOptions may be
    // stored there.
    auto* options = new TCustomOptions(handler->GetSerialNumber(), handler);
    options->SetDefaults();
    fSettings = options;
}

TCustomLayer::~TCustomLayer() = default;

TCustomOptions* TCustomLayer::GetOptions() const
{
    return static_cast<TCustomOptions*>(fSettings);
}

// Looked up afresh at each call. Without a situation, or without a background layer in it, the
// answer is kNoSkyLimit.
SInt16 TCustomLayer::BackgroundSkyLimit() const
{
    const auto* background =
        fSituation != nullptr ? dynamic_cast<TBackgroundLayer*>(fSituation->FindLayerBySerial(kBackgroundSerial))
                              : nullptr;
    return background != nullptr ? background->fSkyLimit : kNoSkyLimit;
}

SInt16 TCustomLayer::GetSkyMagnitudeLimit()
{
    return BackgroundSkyLimit();
}

Boolean TCustomLayer::IsVisible(Boolean moving)
{
    if (fSettings == nullptr || !fSettings->fShown || (moving && fHandler->fHideWhileMoving))
        return false;
    // Smaller codes are brighter. The comparison is strict: a catalogue whose brightest object is
    // at 650 is skipped under a sky limit of 650.
    return fData->GetBrightestCode() < GetSkyMagnitudeLimit();
}

SInt16 TCustomLayer::GetDotSize(TLayerCanvas* scene, SInt16 magnitude)
{
    return DotSizeForMagnitude(scene, magnitude, fDotLimit);
}

// Sets the limits for both drawing and clicking, so it must run before the records are walked. The
// stricter of the deep-sky limit and the sky's own wins: 900 and 650 give 650. Without a situation
// the magnitude limit stays at 32767 and fDotLimit keeps its earlier value.
void TCustomLayer::ComputeLimits(TLayerCanvas* scene)
{
    fMagnitudeLimit = 32767;
    if (fSituation == nullptr)
        return;
    SInt16 automatic = 0;
    SInt16 limit = 0;
    fMagnitudeLimit = GetDeepSkyLimits(fSituation->fSituationSettings.fMagnitudeLimits, scene, automatic, limit);
    fDotLimit = automatic;
    fMagnitudeLimit = std::min(fMagnitudeLimit, GetSkyMagnitudeLimit());
}

// Chart views draw every symbol black; elsewhere each takes its colour,
// dimmed or brightened by the options where the target can show it.
void TCustomLayer::PrepareSymbolPixels(TLayerCanvas* scene)
{
    fChart = scene->IsChartView();
    const Boolean scaled = fEnvironment->GetBitDepthShift() > 0;
    for (UInt8 s = 0; s < kPredefinedSymbols; ++s) {
        RGBColor colour = fChart ? kBlack : fData->GetSymbolColour(s);
        if (!fChart && scaled)
            ScaleLightness(colour, GetOptions()->fBrightness);
        const TSymbolPattern pattern = SymbolPattern(s);
        // The colour is turned into this environment's pixel value, which is why Draw sets
        // fEnvironment first and the patterns are prepared again for each drawing.
        fPlainPatterns[s] =
            TPixelPattern{pattern.pixels, pattern.count, pattern.reach, fEnvironment->ColourToPixel(colour)};
    }
}

// Names are gathered afresh each drawing, brightest first, as many as the
// options allow.
void TCustomLayer::StartNameList()
{
    fNameList.reset();
    // The highest 16-bit value, so at first practically any object may be named; AddName's results
    // then replace it.
    fLabelThreshold = 32767;
    fCollectNames = false;
    const TCustomOptions* options = GetOptions();
    if (options == nullptr || !options->fAltDisplay)
        return;
    fNameList = std::make_unique<TStarNameList>(options->fLabelCount);
    fCollectNames = true;
}

void TCustomLayer::Draw(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect, Boolean moving)
{
    SetScene(scene);
    ApplyLabelFont(scene->fPrintScale);
    if (!IsVisible(moving) || fProjector == nullptr || environment == nullptr)
        return;
    // The steps from here depend on their order: PrepareSymbolPixels asks the environment for
    // pixel values, and the limits, transform and name list must be ready before the base class
    // walks the chunks.
    fEnvironment = environment;
    PrepareSymbolPixels(scene);
    ComputeLimits(scene);
    fDrawRect = VRectToQDRect(rect);
    fMarksActive = AreDrawTimeMarksActive();
    InitObjectDrawRecord(fDrawRecord);
    fProjector->GetTransform(fFrameKind, fTransform);
    StartNameList();
    // Without loaded pictures, symbols 9 to 40 appear as patterns on paper.
    if (!scene->fPrinting)
        LoadSymbolPictures();
    TChunkedLayer::Draw(scene, environment, rect, moving);
    // The names are drawn after the symbols, so no symbol of this layer covers them.
    ReleaseSymbolPictures();
    fCollectNames = false;
    if (fNameList == nullptr)
        return;
    const Boolean inverted = scene->fPrinting || scene->IsChartView();
    fNameList->DrawStarNames(scene, this, inverted ? fSettings->fChartColour : fSettings->fColour);
}

void TCustomLayer::DrawChunks(TLookupChunkPicker* picker, TLayerCanvas* /*scene*/, const VRect& /*rect*/)
{
    WalkChunks(picker, false);
}

void TCustomLayer::DrawRemainingChunks(TLookupChunkPicker* picker, TLayerCanvas* /*scene*/, const VRect& /*rect*/)
{
    WalkChunks(picker, true);
}

// Both passes draw records the same way; the first also adds to the count of bytes still to load.
// DrawRecords stores its last patterns before it returns, so none are waiting when the environment
// is unlocked.
void TCustomLayer::WalkChunks(TLookupChunkPicker* picker, Boolean remaining)
{
    auto visitor = [this](const UInt8* records, SInt32 size) { DrawRecords(records, size); };
    fEnvironment->LockForDirectAccess();
    if (remaining)
        fData->ForEachChunkInView(this, picker, visitor);
    else
        fBytesToLoad += fData->ForEachDrawnChunk(this, picker, visitor);
    fEnvironment->UnlockDirectAccess();
}

Boolean TCustomLayer::LimitsByMagnitude() const
{
    return GetOptions()->fLimitByMagnitude;
}

// The chunk's records stay in memory while it is walked: its block is
// drawn before the next chunk's.
void TCustomLayer::DrawRecords(const UInt8* records, SInt32 size)
{
    // A block left by a drawing that threw holds another chunk's records.
    size_t count = 0;
    fPatternCount = 0;
    ForEachRecordWithinLimit(records, size, [&](const UInt8* record, SInt16 magnitude) {
        fBlockRecords[count] = record;
        fBlockMagnitudes[count] = magnitude;
        const TFixedVector position = CustomRecord::Position(record);
        fBlock.x[count] = position.x;
        fBlock.y[count] = position.y;
        fBlock.z[count] = position.z;
        // Gathers until the block is full, then draws it and starts again from 0. If a block held
        // 100, then 250 records would go as 100, 100 and, after the walk, 50.
        if (++count < kDirectionBlockSize)
            return;
        fBlock.count = count;
        DrawBlock();
        count = 0;
    });
    // The rest of the chunk. When the records filled their blocks exactly this is 0, and DrawBlock
    // returns at once.
    fBlock.count = count;
    DrawBlock();
}

// The magnitude from which objects are plain patterns only: those brighter
// may be named, and while plug-ins listen every object is offered to them.
SInt32 TCustomLayer::PlainMagnitudeFrom() const
{
    // No 16-bit magnitude reaches this value, so each object on view passes through DrawProjected
    // and is offered.
    if (fMarksActive)
        return std::numeric_limits<SInt32>::max();
    // With a threshold of 600, an object at 599 may still be named and one at 600 is plain. With
    // names off, the lowest value makes all symbols 0 to 7 plain.
    return fCollectNames ? fLabelThreshold : std::numeric_limits<SInt32>::min();
}

// In the order of the records, as one at a time. Most objects are plain
// symbols, unnamed and unseen by the plug-ins: their patterns are queued
// here without the rest of the drawing's questions.
void TCustomLayer::DrawBlock()
{
    if (fBlock.count == 0)
        return;
    TransformDirectionBlock(fTransform, fBlock, fViewDirections);
    fProjector->ProjectSubpixelBlock(fViewDirections, fProjected);
    const SInt32 left = fDrawRect.left, top = fDrawRect.top;
    // An inverted rectangle counts as empty, so the unsigned tests below let nothing through.
    const UInt32 width = UInt32(std::max(fDrawRect.right - left, 0));
    const UInt32 height = UInt32(std::max(fDrawRect.bottom - top, 0));
    SInt32 plainFrom = PlainMagnitudeFrom();
    size_t queued = fPatternCount;
    for (size_t i = 0; i < fBlock.count; ++i) {
        const SInt32 h = fProjected.h[i] >> kSubpixelShift;
        const SInt32 v = fProjected.v[i] >> kSubpixelShift;
        // One unsigned comparison checks both edges: with left at 10, an h of 8 gives -2, which
        // wraps to 4294967294 and fails. Points on the far side are dropped whatever their
        // coordinates.
        if (!fProjected.nearSide[i] || UInt32(h - left) >= width || UInt32(v - top) >= height)
            continue;
        const UInt8* record = fBlockRecords[i];
        const UInt8 symbol = CustomRecord::Symbol(record);
        const SInt16 magnitude = fBlockMagnitudes[i];
        if (symbol < kPredefinedSymbols && magnitude >= plainFrom) {
            fPatterns[queued++] = TPatternPlace{h, v, symbol};
            continue;
        }
        // The local count is handed over and taken back around the call, because DrawProjected may
        // add to the queue or store and empty it. With 5 waiting, a named pattern leaves 6 and a
        // star leaves 0.
        fPatternCount = queued;
        DrawProjected(record, magnitude, VPoint{fProjected.v[i], fProjected.h[i]});
        queued = fPatternCount;
        // A name just added may have lowered the threshold, which makes more of the remaining
        // objects plain.
        plainFrom = PlainMagnitudeFrom();
    }
    fPatternCount = queued;
    // Emptying the queue at the end of each block keeps it within its room, since an object adds
    // at most one pattern.
    StorePatterns();
    fBlock.count = 0;
}

// Within the drawing's rectangle. Symbols 0 to 7 have no pictures: their
// patterns wait to be stored with the block's others; anything else drawn
// (or offered to the plug-ins, which may draw) stores those before it, so
// that the pixels are those of drawing one object at a time.
void TCustomLayer::DrawProjected(const UInt8* record, SInt16 magnitude, const VPoint& sub)
{
    const SInt32 h = sub.h >> kSubpixelShift;
    const SInt32 v = sub.v >> kSubpixelShift;
    const UInt8 symbol = CustomRecord::Symbol(record);
    if (symbol < kPredefinedSymbols) {
        DrawPattern(symbol, h, v);
    } else {
        StorePatterns();
        DrawObject(record, magnitude, sub);
    }
    if (fMarksActive) {
        StorePatterns();
        OfferToPlugins(record, magnitude, QDPoint{SInt16(v), SInt16(h)});
    }
    // An object exactly at the threshold is not offered to the list.
    if (!fCollectNames || magnitude >= fLabelThreshold || fNameList == nullptr)
        return;
    Str255 name;
    // A Pascal string holds at most 255 characters, so longer names are cut first.
    LString255 text(fData->GetObjectName(record).substr(0, 255).c_str());
    // One byte more than the length, because the length byte itself is copied too.
    std::copy(text.AsStringPtr(), text.AsStringPtr() + text.Length() + 1, name);
    // The name is only listed here, and Draw writes the whole list at the end. The result is the
    // magnitude that later objects must be brighter than.
    fLabelThreshold = fNameList->AddName(QDPoint{SInt16(v), SInt16(h)}, name, magnitude, false);
}

// What the plug-ins' draw-time functions hear of a drawn object: its
// direction's high halves as its identifier, its number, kind and symbol.
void TCustomLayer::OfferToPlugins(const UInt8* record, SInt16 magnitude, QDPoint point)
{
    const TFixedVector position = CustomRecord::Position(record);
    fDrawRecord.fDirection[0] = position.x;
    fDrawRecord.fDirection[1] = position.y;
    fDrawRecord.fDirection[2] = position.z;
    fDrawRecord.fIdentifier = PositionIdentifier(position);
    fDrawRecord.fLayerSerial = GetSerialNumber();
    // The record is reused from object to object, so the mark is cleared for each one.
    fDrawRecord.fMark = 0;
    fDrawRecord.fNumber = CustomRecord::Number(record);
    fDrawRecord.fCode = SInt8(CustomRecord::Kind(record));
    fDrawRecord.fValue = SInt8(CustomRecord::Symbol(record));
    fDrawRecord.fMagnitude = magnitude;
    fDrawRecord.fV = point.v;
    fDrawRecord.fH = point.h;
    gDrawTimeMarks->RunDrawTimeFuncs(fDrawRecord);
}

// Draws the symbols from 8 up. A picture that is not loaded or would be too large gives way to a
// pattern: symbol 12 then shows pattern 4. That pattern joins the queue and is stored later with
// the others.
void TCustomLayer::DrawObject(const UInt8* record, SInt16 magnitude, const VPoint& sub)
{
    const UInt8 symbol = CustomRecord::Symbol(record);
    const SInt32 h = sub.h >> kSubpixelShift;
    const SInt32 v = sub.v >> kSubpixelShift;
    if (symbol != kStarSymbol) {
        if (!DrawSymbolPicture(symbol, sub))
            DrawPattern(symbol, h, v);
        return;
    }
    // Charts take a hard-edged square on whole pixels; elsewhere the dot gets the subpixel
    // position, v before h.
    if (fChart)
        DrawChartStar(magnitude, h, v);
    else
        fEnvironment->DrawStarDot(sub.v, sub.h, magnitude, fDotLimit, false, 0);
}

// Pixels beyond the target are left alone by the target itself. A block
// holds no more objects than there is room for patterns.
void TCustomLayer::DrawPattern(UInt8 symbol, SInt32 h, SInt32 v)
{
    // The remainder matters for picture symbols that fall back to a pattern; symbols 0 to 7 keep
    // their number.
    fPatterns[fPatternCount++] = TPatternPlace{h, v, UInt32(symbol % kPredefinedSymbols)};
}

void TCustomLayer::StorePatterns()
{
    fEnvironment->SetPixelPatterns(fPlainPatterns.data(), fPlainPatterns.size(), fPatterns.data(), fPatternCount);
    // Cleared so that the next call does not store the same patterns again.
    fPatternCount = 0;
}

// Once per drawing, at full detail, from the catalogue's own resources
// only: a picture of the same number elsewhere is not the catalogue's.
void TCustomLayer::LoadSymbolPictures()
{
    // Cleared before the early return, so a catalogue without resources counts as having no
    // pictures loaded.
    fPictureLoaded.fill(false);
    const SInt16 resources = fData->GetResourceFile();
    if (resources <= 0)
        return;
    // Starts at 9, as the star is drawn without a picture. Symbol 12 loads picture 17012, and the
    // result is kept so that the release matches the loads that succeeded.
    for (SInt32 s = kStarSymbol + 1; s < kCustomSymbols; ++s)
        if (TPictTexture* picture = fData->GetSymbolPicture(s))
            fPictureLoaded[size_t(s)] = picture->LoadPicture(kPictureResourceType, SInt16(kFirstSymbolPictureID + s),
                                                             kTextureLevelFull, fEnvironment, resources);
}

void TCustomLayer::ReleaseSymbolPictures()
{
    for (SInt32 s = 0; s < kCustomSymbols; ++s)
        if (fPictureLoaded[size_t(s)])
            fData->GetSymbolPicture(s)->ReleasePicture();
    // A picture must not be drawn from after its release, and DrawSymbolPicture goes by these
    // flags.
    fPictureLoaded.fill(false);
}

// Black in the picture is left out; elsewhere it is added to the sky where
// the pixels allow it, dimmed by the options' brightness.
Boolean TCustomLayer::DrawSymbolPicture(UInt8 symbol, const VPoint& sub)
{
    // The symbol is a byte from the file and can be as high as 255, so it is checked before it
    // serves as an index.
    if (symbol >= kCustomSymbols || !fPictureLoaded[symbol])
        return false;
    TPictTexture& picture = *fData->GetSymbolPicture(symbol);
    SInt32 width = 0, height = 0;
    picture.GetLevelSize(width, height);
    // A projector without a positive pixel angle gives 0 instead of a division by zero; scaled
    // pictures then take the smallest size.
    const double pixelsPerRadian = fProjector->fRadiansPerPixel > 0 ? 1.0 / fProjector->fRadiansPerPixel : 0.0;
    VRect box;
    if (!SymbolPictureRect(width, height, fData->GetPictureScaleFactor(), pixelsPerRadian, sub, box))
        return false;
    const SInt32 brightness = GetOptions()->fBrightness;
    TexturedShape shape{};
    shape.destination = fEnvironment->GetPixMap();
    shape.destinationBase = fEnvironment->fBaseAddress;
    // Corners are in 16.16 fixed point, so pixel 100 becomes 6553600. The three given are top
    // left, top right and bottom left.
    shape.a = VPoint{box.top << 16, box.left << 16};
    shape.b = VPoint{box.top << 16, box.right << 16};
    shape.c = VPoint{box.bottom << 16, box.left << 16};
    shape.source = picture.GetTexturePixMap();
    shape.sourceBase = picture.GetTextureBase();
    shape.sourceRect = picture.GetTextureRect();
    shape.sourceRows = picture.GetRowTable();
    shape.key = fEnvironment->ColourToPixel(kBlack);
    shape.mode = fEnvironment->GetBitDepthShift() > 0 ? kTextureAddDimmed : kTextureKeyed;
    // A brightness of 63570 is raised to 65536, while 63569 is used as it is.
    shape.brightness = brightness > kNearlyFullBrightness ? kFullBrightness : brightness;
    FillTexturedTriangle(shape);
    return true;
}

// A black square of the dot size: charts are printed, so no soft edges.
void TCustomLayer::DrawChartStar(SInt16 magnitude, SInt32 h, SInt32 v)
{
    // The square is centred on the object as nearly as whole pixels allow: size 3 covers offsets
    // -1 to 1, size 4 covers -2 to 1. A size of 0 draws nothing.
    const SInt32 d = GetDotSize(fScene, magnitude);
    const UInt32 black = fEnvironment->ColourToPixel(kBlack);
    for (SInt32 dv = 0; dv < d; ++dv)
        for (SInt32 dh = 0; dh < d; ++dh)
            fEnvironment->SetPixelValue(h - d / 2 + dh, v - d / 2 + dv, black);
}

// --- Hit tests and Find ----------------------------------------------------

TSelection* TCustomLayer::FindObjectAt(TLayerCanvas* scene, const QDPoint& point, SInt32& outDistance)
{
    // Set before the first test, so each return of nil leaves the caller with no hit.
    outDistance = kNoHitDistance;
    if (scene == nullptr || !IsVisible(false) || fPickers.empty())
        return nullptr;
    SetScene(scene);
    // The click becomes a direction in the catalogue's own frame, to be compared with the stored
    // positions directly.
    if (fProjector == nullptr || !fProjector->UnprojectPoint(fFrameKind, point, &fClickVector))
        return nullptr;
    ComputeLimits(scene);
    // The extra 1 makes up for the right and bottom edges lying outside a rectangle, so the box
    // reaches equally far on all sides.
    const VRect around{point.v - kCustomHitPixels, point.h - kCustomHitPixels, point.v + kCustomHitPixels + 1,
                       point.h + kCustomHitPixels + 1};
    TLookupChunkPicker* picker = fPickers.front().get();
    picker->ComputeVisibleChunks(scene, around, false);
    fBestDistance = kNoHitDistance;
    fData->ResetChunkStates(this, picker,
                            [this](const UInt8* records, SInt32 size) { PickRecords(records, size); });
    // A record of a visible chunk may still lie far from the click.
    const SInt64 reach = SInt64(kCustomHitPixels + 1) * fProjector->fFixedPixelAngle;
    // The reach is the hit distance plus one pixel, turned into the units of the vector
    // difference. It is computed in 64 bits so that a wide pixel angle does not overflow it.
    if (fBestDistance == kNoHitDistance || fBestDistance > reach)
        return nullptr;
    outDistance = fBestDistance;
    return fData->MakeSelectionForRecord(fFoundRecord.data());
}

// Keeps the nearest record met so far across the chunks, by the straight-line distance between the
// two direction vectors. On equal distances the brighter wins: of magnitudes 800 and 650 it is
// 650, in whichever order they come.
void TCustomLayer::PickRecords(const UInt8* records, SInt32 size)
{
    ForEachRecordWithinLimit(records, size, [this](const UInt8* record, SInt16 magnitude) {
        TFixedVector difference;
        difference.SetToDifference(CustomRecord::Position(record), fClickVector);
        const SInt32 distance = difference.FixedLength();
        const Boolean nearer = distance < fBestDistance;
        const Boolean brighter = distance == fBestDistance && magnitude < fData->GetMagnitudeOrDefault(fFoundRecord.data());
        if (!nearer && !brighter)
            return;
        fBestDistance = distance;
        // Copied rather than pointed to, because FindObjectAt uses it after the walk over the
        // chunks has ended.
        std::copy(record, record + kCustomRecordSize, fFoundRecord.begin());
    });
}

void TCustomLayer::ResetSearch()
{
    fData->ResetObjectSearch();
}

// Repeated calls step through the matches, since the data remembers where the last one ended;
// ResetSearch starts over. Nil also when the kind chosen in the request is not this layer's.
TSelection* TCustomLayer::FindNext(TFindRequest& request)
{
    if (!fHandler->IsFindTarget(request.GetChosenKind()))
        return nullptr;
    return fData->FindNextObject(request);
}

Boolean TCustomLayer::IsSearchable()
{
    return true;
}
