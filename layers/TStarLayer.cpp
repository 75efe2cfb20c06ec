#include "layers/TStarLayer.h"

#include "layers/TDrawTimeMarks.h"

#include "core/LString.h"
#include "core/UDebugging.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TTimeFlowHost.h"
#include "astronomy/Vectors.h"
#include "layers/LocationDrag.h"
#include "layers/MagnitudeLimits.h"
#include "layers/TFindRequest.h"
#include "layers/TBackgroundLayer.h"
#include "layers/TLayerCanvas.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TLayerSituation.h"
#include "layers/TSelection.h"
#include "layers/TSkyViewHost.h"
#include "layers/TStarOptions.h"
#include "renderer/MarkIcons.h"
#include "renderer/TChunkPicker.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "toolkit/LMenu.h"
#include "toolkit/LMenuBar.h"
#include "toolkit/PelloryGDI.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr SInt16 kStarsNameItem = 12;
constexpr SInt16 kStarsFindItem = 10;
constexpr UInt8 kStarFrame = 4;   // equatorial J2000

// Plain dots: a pixel up to size 3, 2 x 2 pixels at 4 and 5, 3 x 3 at 6.
constexpr SInt32 kLargestPlainSize = 6;
constexpr SInt32 kFirstDoubleSize = 4;

// Smooth dots, in 1/256 pixel: the smallest that shows its colour, and
// where mark icons take over.
constexpr SInt32 kLeastColoured = 332;
constexpr SInt32 kFirstIconSize = 2457;
// Stars fade in a sky brighter than this limit.
constexpr SInt16 kFadingSkyLimit = 500;
// The faintest stars shown while the view moves fast: magnitude 8.99.
constexpr SInt16 kFastMotionLimit = 899;

// Colour index 0 to 80: each step moves red and blue 245 apart.
constexpr SInt32 kWhiteColourIndex = 40;
constexpr SInt32 kColourBase = 45874;
constexpr SInt32 kColourStep = 245;

// A star is hit within this many pixels of the point.
constexpr SInt32 kStarHitPixels = 10;

constexpr RGBColor kWhite{65535, 65535, 65535};

UInt16 ColourComponent(SInt32 steps)
{
    return UInt16(std::min<SInt32>(kColourBase + kColourStep * steps, 65535));
}

} // namespace

// --- Handler ---------------------------------------------------------------

TStarLayerHandler::TStarLayerHandler()
    : TLayerHandler(kStarObjectCode, kCatalogueOptionsCategory, kStarSerial, kStarSerial)
{
    SetLayerNameFromList(kStarsNameItem);
    fCurrentOptions = new TStarOptions;
    fSavedOptions = new TStarOptions;
}

TStarLayerHandler::~TStarLayerHandler() = default;

TLayer* TStarLayerHandler::MakeLayer(TLayerSituation* situation)
{
    return new TStarLayer(situation, this);
}

Boolean TStarLayerHandler::AddToDisplayMenu(SInt16 position)
{
    const LString255 name(fName);
    if (LMenu* menu = gMenuBarObject != nullptr ? gMenuBarObject->MenuWithID(kDisplayMenuID) : nullptr)
        menu->AddItemAt(name, cmd_ShowStars, position);
    if (gSkyViewHost != nullptr)
        gSkyViewHost->AddLayerToggle(name.AsStringPtr(), cmd_ShowStars, kStarOptionsID, false);
    return true;
}

void TStarLayerHandler::AddStarData(std::unique_ptr<TStarData> data)
{
    fStarData.push_back(std::move(data));
}

Boolean TStarLayerHandler::HasStarFile(const LFile& file) const
{
    const SInt32 stamp = StarFileStamp(file);
    return std::any_of(fStarData.begin(), fStarData.end(),
                       [stamp](const auto& data) { return data->GetFileStamp() == stamp; });
}

void TStarLayerHandler::AppendToFindMenu(Handle menu)
{
    AppendFindMenuItem(menu, kStarsFindItem);
}

// --- Layer -----------------------------------------------------------------

TStarLayer::TStarLayer(TLayerSituation* situation, TStarLayerHandler* handler)
    : TChunkedLayer(situation, handler, kStarFrame, true)
{
    for (const auto& data : handler->GetStarData())
        AddPickerFor(data.get());
    fSettings = new TStarOptions;
}

TStarLayer::~TStarLayer() = default;

TStarLayerHandler* TStarLayer::StarHandler() const
{
    return static_cast<TStarLayerHandler*>(fHandler);
}

TStarOptions* TStarLayer::GetStarOptions() const
{
    return static_cast<TStarOptions*>(fSettings);
}

TStarData* TStarLayer::StarDataOf(const TLookupChunkPicker& picker) const
{
    return static_cast<TStarData*>(DataOf(picker));
}

Boolean TStarLayer::IsVisible(Boolean /*moving*/)
{
    return fSettings != nullptr && fSettings->fShown;
}

SInt16 TStarLayer::GetSkyMagnitudeLimit()
{
    return fFaintLimit;
}

SInt16 TStarLayer::GetDotSize(TLayerCanvas* scene, SInt16 magnitude)
{
    return DotSizeForMagnitude(scene, magnitude, fDotReference);
}

SInt16 TStarLayer::BackgroundSkyLimit() const
{
    const auto* background =
        fSituation != nullptr ? dynamic_cast<TBackgroundLayer*>(fSituation->FindLayerBySerial(kBackgroundSerial))
                              : nullptr;
    return background != nullptr ? background->fSkyLimit : kNoSkyLimit;
}

// The limits follow the view at every drawing: a zoom or scroll changes
// them as much as a new time or place does.
void TStarLayer::SetScene(TLayerCanvas* scene)
{
    TChunkedLayer::SetScene(scene);
    if (IsVisible(false))
        ComputeLimits(scene);
}

void TStarLayer::ComputeLimits(TLayerCanvas* scene)
{
    if (fSituation == nullptr)
        return;
    SInt16 automatic = 0;
    SInt16 limit = 0;
    const SInt16 result = GetStarLimits(fSituation->fSituationSettings.fMagnitudeLimits, scene, automatic, limit);
    fFaintLimit = fMoving && fHandler->fHideWhileMoving ? limit : result;
    fDotReference = SInt16(automatic + GetStarOptions()->fDotOffset);
    fFaintLimit = std::min(fFaintLimit, BackgroundSkyLimit());
    if (fFaintLimit > kFastMotionLimit && IsMovingFast(scene))
        fFaintLimit = kFastMotionLimit;
}

// While the location is dragged or time runs, with limits left to the
// view, a view that moved more than a screenful since its last drawing
// shows only the brighter stars: the faint ones could not keep up, and
// would not be seen in the blur anyway.
Boolean TStarLayer::IsMovingFast(TLayerCanvas* scene) const
{
    const SInt32 flow = fSituation->fTime != nullptr ? fSituation->fTime->GetFlowCommand() : 0;
    const Boolean running = gLocationDragActive || flow == cmd_RunForward || flow == cmd_RunBackward;
    if (!running || !fSituation->fSituationSettings.fMagnitudeLimits.fAutomaticOnly || fProjector == nullptr)
        return false;
    TFixedVector lastCentre;
    VRect lastSky;
    double lastScale = 0;
    if (!scene->GetLastDrawing(lastCentre, lastSky, lastScale))
        return false;
    VRect sky;
    scene->GetSkyVRect(sky);
    const QDPoint middle{SInt16((sky.top + sky.bottom) / 2), SInt16((sky.left + sky.right) / 2)};
    TFixedVector centre{0, 0, 0};
    fProjector->UnprojectAnyPoint(fFrameKind, middle, &centre);
    if (centre.x == 0 && centre.y == 0 && centre.z == 0)
        return false;
    const TVector now(centre);
    const TVector then(lastCentre);
    TVector cross;
    cross.SetToCrossProduct(now, then);
    const double angle = std::atan2(cross.VectorLength(), DotProduct(now, then));
    const SInt64 moved = SInt64(angle * std::min(fProjector->fScale, lastScale));
    const SInt64 screenful = std::max<SInt64>(SInt64(sky.right) - sky.left + sky.bottom - sky.top,
                                              SInt64(lastSky.right) - lastSky.left + lastSky.bottom - lastSky.top);
    return moved > screenful;
}

void TStarLayer::StartNameList()
{
    fNameList.reset();
    fNameCutoff = 32767;
    fCollectingNames = false;
    const TStarOptions* options = GetStarOptions();
    if (options == nullptr || !options->fAltDisplay)
        return;
    fNameList = std::make_unique<TStarNameList>(options->fNameCount);
    fCollectingNames = true;
}

void TStarLayer::Draw(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect, Boolean moving)
{
    fMoving = moving;
    if (!IsVisible(moving))
        return;
    fClipRect = VRectToQDRect(rect);
    StartNameList();
    StartDrawRecords();
    TChunkedLayer::Draw(scene, environment, rect, moving);
    fCollectingNames = false;
    if (fNameList == nullptr)
        return;
    const Boolean chart = scene->fPrinting || scene->IsChartView();
    fNameList->DrawStarNames(scene, this, chart ? fSettings->fChartColour : fSettings->fColour);
}

void TStarLayer::SetDrawingStateForTesting(TLayerCanvas* scene, TScreenEnvironment* environment,
                                           const QDRect& clip, SInt16 dotReference, SInt16 faintLimit)
{
    TLayer::SetScene(scene);
    fEnvironment = environment;
    fClipRect = clip;
    fDotReference = dotReference;
    fFaintLimit = faintLimit;
    PrepareTargetPixels();
    fProjector->GetTransform(fFrameKind, fTransform);
    fDrawingSkyLimit = BackgroundSkyLimit();
    StartNameList();
    StartDrawRecords();
}

// Once a drawing, while the plug-ins listen: every record cleared but for
// the layer's serial. The fields that change from star to star are filled
// before each is asked about; the others stay.
void TStarLayer::StartDrawRecords()
{
    fMarksActive = AreDrawTimeMarksActive();
    if (!fMarksActive)
        return;
    InitObjectDrawRecord(fDrawRecord);
    fDrawRecord.fLayerSerial = GetSerialNumber();
    fDrawRecords.fill(fDrawRecord);
}

void TStarLayer::WalkChunks(TLookupChunkPicker* picker, TLayerCanvas* scene, Boolean remaining)
{
    TStarData* data = StarDataOf(*picker);
    if (data == nullptr)
        return;
    ChunkVisitor visitor;
    const Boolean printStyle = scene->fPrinting || scene->IsChartView();
    if (printStyle) {
        gGDI.ResetPen();
        gGDI.SetForegroundColor(RGBColor{0, 0, 0});
        visitor = data->GetDrawFunction(this);
    } else {
        fEnvironment->LockForDirectAccess();
        PrepareTargetPixels();
        fProjector->GetTransform(fFrameKind, fTransform);
        visitor = GetStarOptions()->fAntiAliasing ? data->GetPluginDrawFunction(this) : data->GetFastDrawFunction(this);
    }
    if (remaining)
        data->ForEachChunkInView(this, picker, visitor);
    else
        fBytesToLoad += data->ForEachDrawnChunk(this, picker, visitor);
    if (!printStyle)
        fEnvironment->UnlockDirectAccess();
}

void TStarLayer::DrawChunks(TLookupChunkPicker* picker, TLayerCanvas* scene, const VRect& /*rect*/)
{
    WalkChunks(picker, scene, false);
}

void TStarLayer::DrawRemainingChunks(TLookupChunkPicker* picker, TLayerCanvas* scene, const VRect& /*rect*/)
{
    WalkChunks(picker, scene, true);
}

Boolean TStarLayer::IsInClip(QDPoint point) const
{
    return point.v >= fClipRect.top && point.v < fClipRect.bottom && point.h >= fClipRect.left &&
           point.h < fClipRect.right;
}

Boolean TStarLayer::WantsName(SInt16 code) const
{
    return fCollectingNames && code < fNameCutoff;
}

// A pixel of the clip rectangle.
void TStarLayer::StoreClippedPixel(SInt32 h, SInt32 v, UInt32 pixel)
{
    if (fClipPixels == nullptr) {
        fEnvironment->SetPixelValue(h, v, pixel);
        return;
    }
    fEnvironment->StorePixel(fClipPixels + (v - fClipRect.top) * fRowBytes + ((h - fClipRect.left) << fDepthShift),
                             pixel);
}

// Each pixel of a block is clipped on its own: a block at the edge of the
// drawing reaches a pixel beyond it on each side.
void TStarLayer::SetPlainPixel(SInt32 h, SInt32 v, UInt32 pixel)
{
    if (v >= fClipRect.top && v < fClipRect.bottom && h >= fClipRect.left && h < fClipRect.right)
        StoreClippedPixel(h, v, pixel);
}

// The view's transform is taken once a drawing: the plain style is the one
// whose every star costs.
void TStarLayer::ProjectBlock(const TStarBlock& block, Boolean subpixel)
{
    TransformDirectionBlock(fTransform, block.directions, fViewDirections);
    if (subpixel)
        fProjector->ProjectSubpixelBlock(fViewDirections, fProjected);
    else
        fProjector->ProjectQDBlock(fViewDirections, fProjected);
}

void TStarLayer::PlotPlainBlock(const TStarBlock& block, TStarBlockSource& source)
{
    ProjectBlock(block, false);
    if (fClipPixels != nullptr && fDepthShift == 2) {
        PlotPlainBlockAs<UInt32>(block, source);
        return;
    }
    if (fClipPixels != nullptr && fDepthShift == 1) {
        PlotPlainBlockAs<UInt16>(block, source);
        return;
    }
    for (size_t i = 0; i < block.Count(); ++i) {
        const QDPoint point{SInt16(fProjected.v[i]), SInt16(fProjected.h[i])};
        if (!fProjected.nearSide[i] || !IsInClip(point))
            continue;
        PlotPlainDot(point.h, point.v, block.codes[i]);
        FinishDrawnStar(block, i, point, block.codes[i], source);
    }
}

// Most stars are a single pixel, stored straight; the few larger blocks
// take the clipped way.
template <class Pixel>
void TStarLayer::PlotPlainBlockAs(const TStarBlock& block, TStarBlockSource& source)
{
    // A single pixel below size kFirstDoubleSize, as PlotPlainDot rounds.
    const SInt32 largestSingle = SInt32(fDotReference) + 50 - 100 * kFirstDoubleSize;
    const Pixel white = Pixel(fWhitePixel);
    const Boolean finish = fMarksActive || fCollectingNames;
    for (size_t i = 0; i < block.Count(); ++i) {
        const QDPoint point{SInt16(fProjected.v[i]), SInt16(fProjected.h[i])};
        if (!fProjected.nearSide[i] || !IsInClip(point))
            continue;
        const SInt16 code = block.codes[i];
        if (code > largestSingle)
            *reinterpret_cast<Pixel*>(fClipPixels + (point.v - fClipRect.top) * fRowBytes +
                                      (point.h - fClipRect.left) * SInt32(sizeof(Pixel))) = white;
        else
            PlotPlainDot(point.h, point.v, code);
        if (finish)
            FinishDrawnStar(block, i, point, code, source);
    }
}

void TStarLayer::PlotPlainDot(SInt32 h, SInt32 v, SInt16 code)
{
    const SInt32 size = std::clamp<SInt32>((SInt32(fDotReference) - code + 50) / 100, 0, kLargestPlainSize);
    const UInt32 pixel = fWhitePixel;
    if (size < kFirstDoubleSize) {
        StoreClippedPixel(h, v, pixel);
    } else if (size < kLargestPlainSize) {
        for (SInt32 dv = 0; dv <= 1; ++dv)
            for (SInt32 dh = 0; dh <= 1; ++dh)
                SetPlainPixel(h + dh, v + dv, pixel);
    } else {
        for (SInt32 dv = -1; dv <= 1; ++dv)
            for (SInt32 dh = 0; dh <= 2; ++dh)
                SetPlainPixel(h + dh, v + dv, pixel);
    }
}

// The plug-ins hear of each star drawn, and the reader is asked for the
// name of each the layer wants, in the order the stars are drawn; true when
// a plug-in wants the star marked. Neither sees the pixels, so a run of
// stars may be asked about before its dots are drawn.
Boolean TStarLayer::AskAboutDrawnStar(const TStarBlock& block, size_t index, QDPoint point, SInt16 code,
                                      TStarBlockSource& source)
{
    Boolean marked = false;
    if (fMarksActive) {
        source.FillDrawRecord(fDrawRecord, block.records[index]);
        marked = AskPlugins(block.directions.At(index), point);
    }
    if (WantsName(code))
        source.OfferName(this, block.records[index]);
    return marked;
}

void TStarLayer::FinishDrawnStar(const TStarBlock& block, size_t index, QDPoint point, SInt16 code,
                                 TStarBlockSource& source)
{
    if (AskAboutDrawnStar(block, index, point, code, source))
        gDrawTimeMarks->DrawMark(fDrawRecord);
}

Boolean TStarLayer::AskPlugins(const TFixedVector& vector, QDPoint point)
{
    fDrawRecord.fDirection[0] = vector.x;
    fDrawRecord.fDirection[1] = vector.y;
    fDrawRecord.fDirection[2] = vector.z;
    fDrawRecord.fV = point.v;
    fDrawRecord.fH = point.h;
    fDrawRecord.fMark = 0;
    return gDrawTimeMarks->AskDrawTimeFuncs(fDrawRecord);
}

// The plug-ins hear of the block's stars of the indices in turn, each in a
// record of its own; true when one is to be marked.
Boolean TStarLayer::AskPluginsInTurn(const TStarBlock& block, const UInt16* indices, size_t count,
                                     TStarBlockSource& source, Boolean* outMarked)
{
    for (size_t n = 0; n < count; ++n) {
        const size_t i = indices[n];
        TObjectDrawRecord& record = fDrawRecords[n];
        record.fDirection[0] = block.directions.x[i];
        record.fDirection[1] = block.directions.y[i];
        record.fDirection[2] = block.directions.z[i];
        record.fV = SInt16(fProjected.v[i] >> 8);
        record.fH = SInt16(fProjected.h[i] >> 8);
    }
    source.FillDrawRecords(fDrawRecords.data(), block, indices, count);
    return gDrawTimeMarks->AskDrawTimeFuncsInTurn(fDrawRecords.data(), count, outMarked);
}

// The stars drawn are found first and their dots made; the target then
// draws them in order, a run at a time between mark icons, asking for the
// pixels of the dots ahead as it goes. Each star's plug-ins and name follow
// its dot.
void TStarLayer::PlotSmoothBlock(const TStarBlock& block, TStarBlockSource& source)
{
    ProjectBlock(block, true);
    std::array<UInt16, kDirectionBlockSize> drawn;
    std::array<TSubpixelDot, kDirectionBlockSize> dots;
    const SInt16 fading = fDrawingSkyLimit < kFadingSkyLimit ? SInt16(kFadingSkyLimit - fDrawingSkyLimit) : 0;
    const TStarOptions* options = GetStarOptions();
    const Boolean colours = options != nullptr && options->fStarColours;
    size_t count = 0;
    for (size_t i = 0; i < block.Count(); ++i) {
        const VPoint sub{fProjected.v[i], fProjected.h[i]};
        if (!fProjected.nearSide[i] || (sub.h >> 8) > 32767 || (sub.h >> 8) < -32767 || (sub.v >> 8) > 32767 ||
            (sub.v >> 8) < -32767)
            continue;
        if (!IsInClip(QDPoint{SInt16(sub.v >> 8), SInt16(sub.h >> 8)}))
            continue;
        dots[count] = SmoothDotOf(sub, SInt16(block.codes[i] + fading), block.colours[i], colours);
        drawn[count++] = UInt16(i);
    }
    // The plug-ins and the name reader first, in drawing order; then the
    // dots, in runs that end at each marked star, its mark drawn after its
    // dot as though it had been asked about then.
    std::array<Boolean, kDirectionBlockSize> marked{};
    const Boolean anyMarked = fMarksActive && AskPluginsInTurn(block, drawn.data(), count, source, marked.data());
    for (size_t n = 0; fCollectingNames && n < count; ++n) {
        if (WantsName(SInt16(block.codes[drawn[n]] + fading)))
            source.OfferName(this, block.records[drawn[n]]);
    }
    const auto markAfter = [&](size_t n) {
        if (!marked[n])
            return;
        const size_t i = drawn[n];
        fDrawRecord.fV = SInt16(fProjected.v[i] >> 8);
        fDrawRecord.fH = SInt16(fProjected.h[i] >> 8);
        gDrawTimeMarks->DrawMark(fDrawRecord);
    };
    size_t start = 0;
    const auto drawRun = [&](size_t end) {
        while (start < end) {
            size_t stop = start;
            while (anyMarked && stop + 1 < end && !marked[stop])
                ++stop;
            stop = anyMarked ? stop + 1 : end;
            fEnvironment->DrawSubpixelStars(&dots[start], stop - start);
            markAfter(stop - 1);
            start = stop;
        }
    };
    for (size_t n = 0; n < count; ++n) {
        if (dots[n].size < kFirstIconSize)
            continue;
        drawRun(n);
        DrawMarkIcon(QDPoint{SInt16(dots[n].v >> 8), SInt16(dots[n].h >> 8)}, dots[n].size / 100);
        markAfter(n);
        start = n + 1;
    }
    drawRun(count);
}

// A star too faint for the smallest smooth dot still gets it; a coloured one
// is drawn a quarter larger, and shows its colour only from kLeastColoured.
TSubpixelDot TStarLayer::SmoothDotOf(const VPoint& sub, SInt16 code, UInt32 colour, Boolean colours) const
{
    const SInt32 e = SmoothDotSize(SInt32(fDotReference) - code, colour);
    if (e < kLeastColoured || !colours)
        colour = 0;
    return TSubpixelDot{e, sub.v, sub.h, colour};
}

void TStarBlockPlotter::Finish()
{
    if (fBlock.Count() == 0)
        return;
    if (fSmooth)
        fLayer->PlotSmoothBlock(fBlock, *fSource);
    else
        fLayer->PlotPlainBlock(fBlock, *fSource);
    fBlock.Clear();
}

Boolean TStarLayer::PlotPrintedStar(const TFixedVector& vector, SInt16 code)
{
    QDPoint point{};
    TFixedVector direction = vector;
    if (fProjector == nullptr || !fProjector->ProjectToQDPoint(fFrameKind, &direction, &point) || !IsInClip(point))
        return false;
    const SInt16 d = GetDotSize(fScene, code);
    const SInt16 top = SInt16(point.v - d / 2);
    const SInt16 left = SInt16(point.h - d / 2);
    gGDI.PaintEllipse(QDRect{top, left, SInt16(top + d), SInt16(left + d)});
    if (fMarksActive && AskPlugins(vector, point))
        gDrawTimeMarks->DrawMark(fDrawRecord);
    return WantsName(code);
}

// The pixels of a drawing's target, made once for all its stars.
void TStarLayer::PrepareTargetPixels()
{
    // The image is a rectangle: when both corners of the clip rectangle lie
    // in it, so does every pixel between.
    fClipPixels = nullptr;
    Ptr first = nullptr;
    Ptr last = nullptr;
    if (fClipRect.left < fClipRect.right && fClipRect.top < fClipRect.bottom) {
        fEnvironment->GetPixelValue(fClipRect.left, fClipRect.top, &first);
        fEnvironment->GetPixelValue(fClipRect.right - 1, fClipRect.bottom - 1, &last);
    }
    if (first != nullptr && last != nullptr) {
        fClipPixels = first;
        fRowBytes = fEnvironment->fRowBytes;
        fDepthShift = fEnvironment->GetBitDepthShift();
    }
    fWhitePixel = fEnvironment->ColourToPixel(kWhite);
    const Boolean indexed = fEnvironment->GetBitDepthShift() == 0;
    for (SInt32 index = 0; index <= kMostStarColourIndex; ++index) {
        const RGBColor colour{ColourComponent(index),
                              ColourComponent(index < kWhiteColourIndex ? index : kMostStarColourIndex - index),
                              ColourComponent(kMostStarColourIndex - index)};
        fColourPixels[size_t(index)] = indexed ? 0 : fEnvironment->ColourToPixel(colour);
    }
}

void TStarLayer::AddStarName(const TFixedVector& vector, ConstStringPtr name, SInt16 code, Boolean symbolFont)
{
    QDPoint point{};
    TFixedVector direction = vector;
    if (fProjector != nullptr)
        fProjector->ProjectToQDPoint(fFrameKind, &direction, &point);
    if (!fCollectingNames) {
        SignalString_("!fCollectNames");
        return;
    }
    if (fNameList == nullptr) {
        SignalString_("fNameList == NULL");
        return;
    }
    fNameCutoff = fNameList->AddName(point, name, code, symbolFont);
}

// --- Hit tests and Find ----------------------------------------------------

TSelection* TStarLayer::FindObjectAt(TLayerCanvas* scene, const QDPoint& point, SInt32& outDistance)
{
    outDistance = kNoHitDistance;
    if (!IsVisible(false) || scene == nullptr)
        return nullptr;
    SetScene(scene);
    TSelection* best = nullptr;
    for (auto& picker : fPickers) {
        SInt32 distance = kNoHitDistance;
        TSelection* found = FindObjectInChunks(picker.get(), scene, point, distance);
        if (found != nullptr && distance < outDistance) {
            delete best;
            best = found;
            outDistance = distance;
        } else {
            delete found;
        }
    }
    return best;
}

// A point off the sky hits nothing; only stars drawn in the view, within a
// few pixels of the point, are hit.
TSelection* TStarLayer::FindObjectInChunks(TLookupChunkPicker* picker, TLayerCanvas* scene, const QDPoint& point,
                                           SInt32& outDistance)
{
    outDistance = kNoHitDistance;
    TStarData* data = picker != nullptr ? StarDataOf(*picker) : nullptr;
    if (picker == nullptr)
        SignalString_("inChunker == NULL");
    else if (data == nullptr)
        SignalString_("dataInterface == NULL");
    else if (fProjector == nullptr)
        SignalString_("fViewProjector == NULL");
    if (data == nullptr || fProjector == nullptr || IsTooFaint(*picker, fFaintLimit))
        return nullptr;
    TFixedVector direction{0, 0, 0};
    if (!fProjector->UnprojectPoint(fFrameKind, point, &direction))
        return nullptr;
    const VRect around{point.v - kStarHitPixels, point.h - kStarHitPixels, point.v + kStarHitPixels + 1,
                       point.h + kStarHitPixels + 1};
    picker->ComputeVisibleChunks(scene, around, false);
    data->BeginPick(direction, scene);
    data->ResetChunkStates(this, picker, data->GetPickFunction(this));
    SInt32 distance = kNoHitDistance;
    TSelection* found = data->GetPickedSelection(scene, distance);
    const SInt64 reach = SInt64(kStarHitPixels) * fProjector->fFixedPixelAngle;
    if (found != nullptr && distance > reach) {
        delete found;
        return nullptr;
    }
    outDistance = distance;
    return found;
}

void TStarLayer::ResetSearch()
{
    fFindPosition = 0;
    for (const auto& data : StarHandler()->GetStarData())
        data->ResetNameSearch();
}

TSelection* TStarLayer::FindNext(TFindRequest& request)
{
    return FindNext(TStarFindRequest{request.GetSearchText(), [&request] { request.AnimateSpinner(); }},
                    request.GetChosenKind());
}

TSelection* TStarLayer::FindNext(const TStarFindRequest& request, SInt16 chosenKind)
{
    if (!fHandler->IsFindTarget(chosenKind))
        return nullptr;
    for (; fFindPosition < fPickers.size(); ++fFindPosition) {
        TStarData* data = StarDataOf(*fPickers[fFindPosition]);
        if (data == nullptr)
            continue;
        if (TSelection* found = data->FindNextByName(request))
            return found;
    }
    return nullptr;
}

Boolean TStarLayer::IsSearchable()
{
    return true;
}
