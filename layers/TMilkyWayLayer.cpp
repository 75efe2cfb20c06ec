/*
 * Draws the Milky Way as filled polygons from chunked data files, for two layers that differ in
 * data, order and options. A handler owns the data and the option records and makes a layer, which
 * adds a picker for that data. Draw sets the colour and chooses a route for the whole pass; chunk
 * records then arrive through DrawChunks or DrawRemainingChunks, and DrawChunk sends each polygon
 * down that route. The direct route gathers coverage and writes the pixels once at the end of
 * Draw, while the other fills polygon by polygon through the drawing layer.
 */
#include "layers/TMilkyWayLayer.h"

#include "core/LFileStream.h"
#include "core/LString.h"
#include "layers/BodyDrawing.h"
#include "layers/MilkyWayChunk.h"
#include "layers/ScreenDepth.h"
#include "layers/TChunkedData.h"
#include "layers/TLayerCanvas.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TMilkyWayOptions.h"
#include "layers/TSkyViewHost.h"
#include "renderer/TChunkPicker.h"
#include "renderer/TLineClipper.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "toolkit/LGDIPolygon.h"
#include "toolkit/LMenuBar.h"
#include "toolkit/PelloryGDI.h"

#include <algorithm>

namespace {

constexpr SInt16 kMilkyWayNameItem = 10;
constexpr UInt8 kMilkyWayFrame = 4;   // equatorial J2000
// The second Milky Way is drawn right after the first.
constexpr SInt32 kSecondMilkyWayOrder = kMilkyWaySerial + 10;
// Below this screen depth (bits per pixel) the fill is a black pattern.
constexpr SInt16 kLeastColourDepth = 4;
constexpr Pattern kSparsePattern{{0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}};
constexpr RGBColor kBlack{0, 0, 0};

} // namespace

// --- Handlers ----------------------------------------------------------------

TMilkyWayLayerHandler::TMilkyWayLayerHandler(std::unique_ptr<LFileStream> file, UInt8 kind)
    : TLayerHandler(kNoObjectCode, kCatalogueOptionsCategory, kMilkyWaySerial, kMilkyWaySerial),
      fData(std::make_unique<TChunkedData>(std::move(file), kind))
{
    SetLayerNameFromList(kMilkyWayNameItem);
    // Two separate records, so a change to the current options does not reach the saved ones.
    fCurrentOptions = new TMilkyWayOptions;
    fSavedOptions = new TMilkyWayOptions;
}

// Defined here, where TChunkedData is a complete type, as a unique_ptr needs for deleting it.
TMilkyWayLayerHandler::~TMilkyWayLayerHandler() = default;

TLayer* TMilkyWayLayerHandler::MakeLayer(TLayerSituation* situation)
{
    return new TMilkyWayLayer(situation, this);
}

// The layer's constructor calls this for a settings record of its own, apart from the handler's
// two.
TMilkyWayOptions* TMilkyWayLayerHandler::NewOptions() const
{
    return new TMilkyWayOptions;
}

Boolean TMilkyWayLayerHandler::AddToDisplayMenu(SInt16 position)
{
    // The menu bar and the sky view host may each be missing; the other one still gets its entry.
    const LString255 name(fName);
    if (LMenu* menu = gMenuBarObject != nullptr ? gMenuBarObject->MenuWithID(kDisplayMenuID) : nullptr)
        menu->AddItemAt(name, cmd_ShowMilkyWay, position);
    if (gSkyViewHost != nullptr)
        gSkyViewHost->AddLayerToggle(name.AsStringPtr(), cmd_ShowMilkyWay, kMilkyWayOptionsID, false);
    return true;
}

TSecondMilkyWayLayerHandler::TSecondMilkyWayLayerHandler(std::unique_ptr<LFileStream> file)
    : TMilkyWayLayerHandler(std::move(file), dataKind_SecondMilkyWay)
{
    // The base constructor has already set up the first Milky Way's identity and options, so they
    // are replaced here. The old records are deleted before their pointers are overwritten, or
    // they would leak.
    fCategory = kDisplayOptionsCategory;
    fSerialNumber = kSecondMilkyWaySerial;
    fOrder = kSecondMilkyWayOrder;
    delete fCurrentOptions;
    delete fSavedOptions;
    fCurrentOptions = new TSecondMilkyWayOptions;
    fSavedOptions = new TSecondMilkyWayOptions;
}

// Adds no menu item and no toggle, and reports that with false.
Boolean TSecondMilkyWayLayerHandler::AddToDisplayMenu(SInt16 /*position*/)
{
    return false;
}

TMilkyWayOptions* TSecondMilkyWayLayerHandler::NewOptions() const
{
    return new TSecondMilkyWayOptions;
}

// --- Layer -------------------------------------------------------------------

TMilkyWayLayer::TMilkyWayLayer(TLayerSituation* situation, TMilkyWayLayerHandler* handler)
    : TChunkedLayer(situation, handler, kMilkyWayFrame, false)
{
    AddPickerFor(handler->GetData());
    fSettings = handler->NewOptions();
}

// The static_cast relies on the constructor, which fills fSettings from NewOptions.
TMilkyWayOptions& TMilkyWayLayer::Options() const
{
    return *static_cast<TMilkyWayOptions*>(fSettings);
}

Boolean TMilkyWayLayer::IsVisible(Boolean moving)
{
    if (!TLayer::IsVisible(moving))
        return false;
    // The comparison includes the limit itself: a value equal to kMilkyWaySkyLimit already hides
    // the layer. The field test below treats its limit the same way.
    if (fSituation != nullptr && DaylightLimit(fSituation) <= kMilkyWaySkyLimit)
        return false;
    if (Options().fHideWhenNarrow && fScene != nullptr) {
        double across = 0, down = 0;
        fScene->GetFieldAngles(across, down);
        // Only the horizontal field decides; the vertical one is fetched because GetFieldAngles
        // returns both.
        if (across <= kMilkyWayNarrowField)
            return false;
    }
    return true;
}

void TMilkyWayLayer::Draw(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect, Boolean moving)
{
    const TMilkyWayOptions& options = Options();
    // True below 4 bits of depth, and also for printing without colour whatever the screen depth.
    const Boolean noColour = gScreenDepth < kLeastColourDepth || (scene->fPrinting && !scene->fPrintInColour);
    if (noColour) {
        gGDI.SetForegroundColor(kBlack);
        gGDI.ApplyPenState(kSparsePattern);
    } else {
        const Boolean chart = scene->fPrinting || scene->IsChartView();
        const RGBColor& colour = chart ? options.fChartColour : options.fColour;
        gGDI.SetForegroundColor(colour);
        // Direct filling is for the screen only and needs an environment that is the current
        // drawing target. Otherwise fDirectTarget stays null, which sends the polygons through the
        // drawing layer.
        if (!scene->fPrinting && environment != nullptr && environment->IsDrawingTarget() &&
            environment->GetBitDepthShift() >= 1) {
            fDirectTarget = environment;
            fFillPixel = environment->ColourToPixel(colour);
            QDRect bounds{};
            environment->GetBounds(bounds);
            // The clip is the overlap of the drawing rectangle and the target's bounds. A left
            // edge of -20 against bounds starting at 0 gives 0, and a right edge of 900 against
            // 800 gives 800.
            fFillClip = VRect(std::max<SInt32>(rect.top, bounds.top), std::max<SInt32>(rect.left, bounds.left),
                              std::min<SInt32>(rect.bottom, bounds.bottom), std::min<SInt32>(rect.right, bounds.right));
            scene->fProjector->GetTransform(kMilkyWayFrame, fTransform);
            fCoverage.Begin(fFillClip);
            // Paired with UnlockDirectAccess in the destructor below. Nothing that can throw or
            // return may come between this call and the creation of state, or the target would
            // stay locked.
            environment->LockForDirectAccess();
        }
    }
    // A damaged chunk may throw out of the drawing: what was gathered is
    // filled, the target unlocked and the pen reset all the same, or every
    // later pass would suffer.
    struct DrawingState {
        TMilkyWayLayer* layer;
        ~DrawingState()
        {
            // The fill must come before the unlock, because it writes into the target. Clearing
            // the pointer afterwards lets the next pass choose its route afresh.
            if (layer->fDirectTarget != nullptr) {
                layer->fCoverage.Fill(*layer->fDirectTarget, layer->fFillPixel);
                layer->fDirectTarget->UnlockDirectAccess();
            }
            layer->fDirectTarget = nullptr;
            gGDI.ResetPen();
        }
    } state{this};
    TChunkedLayer::Draw(scene, environment, rect, moving);
}

void TMilkyWayLayer::DrawChunks(TLookupChunkPicker* picker, TLayerCanvas* /*scene*/, const VRect& /*rect*/)
{
    // The result is added, not assigned, so that calls for several pickers sum up.
    fBytesToLoad += DataOf(*picker)->ForEachDrawnChunk(
        this, picker, [this](const UInt8* records, SInt32 size) { DrawChunk(records, size); });
}

void TMilkyWayLayer::DrawRemainingChunks(TLookupChunkPicker* picker, TLayerCanvas* /*scene*/,
                                         const VRect& /*rect*/)
{
    DataOf(*picker)->ForEachChunkInView(this, picker,
                                        [this](const UInt8* records, SInt32 size) { DrawChunk(records, size); });
}

// A polygon is filled only when some of it lies on the near side: one
// wholly behind the viewer would otherwise fill the view from its corners.
void TMilkyWayLayer::DrawChunk(const UInt8* records, SInt32 size)
{
    // fDirectTarget does not change while chunks are drawn, so one pass never mixes the two
    // routes.
    ForEachMilkyWayPolygon(records, size, [this](const TMilkyWayPolygon& polygon) {
        if (fDirectTarget != nullptr)
            CoverDirectly(polygon);
        else
            DrawThroughLayer(polygon);
    });
}

void TMilkyWayLayer::DrawThroughLayer(const TMilkyWayPolygon& polygon)
{
    // The outline must exist before the first move and be closed after the last line, since the
    // projected moves and lines in between are what it records.
    LGDIPolygon outline(false);
    const TFixedVector first = polygon.Point(0);
    Boolean nearSide = fProjector->ProjectMoveTo(kMilkyWayFrame, &first);
    for (SInt32 i = 1; i < polygon.Count(); ++i) {
        const TFixedVector point = polygon.Point(i);
        // The call stands to the left of the ||. The other way round, the first near point would
        // stop all later calls and the outline would lose its remaining corners.
        nearSide = fProjector->ProjectLineTo(kMilkyWayFrame, &point) || nearSide;
    }
    // Returns to the start. The result is ignored because point 0 has already been tested.
    fProjector->ProjectLineTo(kMilkyWayFrame, &first);
    outline.ClosePolygon();
    if (nearSide)
        outline.FillPolygon();
}

// The points go through the arithmetic ProjectMoveTo and ProjectLineTo use,
// a block at a time, and make the outline the drawing layer would record.
void TMilkyWayLayer::CoverDirectly(const TMilkyWayPolygon& polygon)
{
    // The buffer is a member, reused for each polygon, so the previous polygon's points must go
    // first.
    fFillPoints.clear();
    Boolean nearSide = false;
    VPoint first{0, 0};
    for (SInt32 start = 0; start < polygon.Count(); start += SInt32(kDirectionBlockSize)) {
        // The last block takes the remainder: with blocks of 64, say, 150 points would go as 64,
        // 64 and 22.
        const SInt32 count = std::min(polygon.Count() - start, SInt32(kDirectionBlockSize));
        polygon.ReadPoints(start, count, fDirections);
        TransformDirectionBlock(fTransform, fDirections, fDirections);
        fProjector->ProjectLongBlock(fDirections, fProjected);
        // Remembered for the closing edge. If point 0 goes through the loop below, the point as
        // adjusted there replaces this one.
        if (start == 0)
            first = VPoint{fProjected.v[0], fProjected.h[0]};
        // The quick path: a block wholly inside the clip is appended without clipping edge by
        // edge. Such a block counts as near side, so its flags need no look.
        if (gLineClipper.AddBlockWhollyInside(fProjected, count, start == 0, fFillPoints)) {
            nearSide = true;
            continue;
        }
        for (SInt32 i = 0; i < count; ++i) {
            VPoint point{fProjected.v[size_t(i)], fProjected.h[size_t(i)]};
            // A far-side point is not dropped but moved to a clip corner, so the outline keeps its
            // order of corners.
            if (fProjected.nearSide[size_t(i)])
                nearSide = true;
            else
                gLineClipper.PushPointToClipCorner(point);
            // start + i is the index within the whole polygon. Only its very first point sets the
            // current point; the first point of a later block continues the edge from the block
            // before.
            if (start + i == 0) {
                first = point;
                gLineClipper.SetCurrentPoint(point);
            } else {
                gLineClipper.ClippedEdgeTo(point, fFillPoints);
            }
        }
    }
    // The closing edge is needed whichever path the blocks took.
    gLineClipper.ClippedEdgeTo(first, fFillPoints);
    // This only adds to the coverage; the pixels are written when Draw's DrawingState is
    // destroyed.
    if (nearSide)
        fFiller.Cover(fCoverage, fFillPoints, fFillClip);
}
