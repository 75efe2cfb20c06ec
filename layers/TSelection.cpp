/*
 * Gives selections their shared behaviour, and holds the bare sky point, the register of selection
 * classes and the owning list. Drawing and label measuring both start at GetScreenPoint, which
 * asks the class's GetPosition and projects the answer, so a class that supplies a position and a
 * name gets a marker and a label. Write and the stream constructors must handle the same fields in
 * the same order. A selection refers to its layer by serial number, which is looked up again at
 * each use and may find nothing.
 */
#include "layers/TSelection.h"

#include "astronomy/TDynamicPlanet.h"
#include "core/LStream.h"
#include "core/UClassRegistry.h"
#include "core/UDebugging.h"
#include "layers/LabelDrawing.h"
#include "layers/TInfoWindowHost.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "renderer/TProjector.h"
#include "layers/TOption.h"
#include "layers/TLayerCanvas.h"
#include "layers/TPreferences.h"
#include "layers/TLayerSituation.h"
#include "layers/TSkyViewHost.h"
#include "toolkit/LFontSpec.h"
#include "toolkit/PelloryGDI.h"

#include <algorithm>
#include <vector>

namespace {

// The frame kind of every selection's position: equatorial J2000.
constexpr UInt8 kSelectionFrame = 4;

// Any selection, for the rise and set search: its position, and its body
// when it is a solar-system body (whose identifier is the body's id).
class TSelectionTarget : public TRiseSetTarget {
public:
    TSelectionTarget(TSelection& selection, TLayerSituation& situation)
        : fSelection(selection), fSituation(situation)
    {
    }
    void GetDirection(TFixedVector& outDirection) override
    {
        // Worked out afresh at each call, so a body's direction follows the situation's time as
        // the search moves it. There is no projector here, hence the accuracy of 0.
        fSelection.GetPosition(&fSituation, outDirection, 0.0);
    }
    const TStaticPlanet* GetBody() const override
    {
        if (!fSelection.IsPlanetSelection())
            return nullptr;
        const TDynamicPlanet* body = fSituation.GetPlanetByID(fSelection.GetIdentifier());
        return body != nullptr ? body->GetStaticPlanet() : nullptr;
    }

private:
    TSelection& fSelection;
    TLayerSituation& fSituation;
};

Boolean WritesReservedWord()
{
    // Version 5 has the word, version 6 does not. Reader and writer both ask here, so they agree
    // on the record's length.
    return gDocumentVersion < kFirstVersionWithoutReservedWord;
}

// Selections are drawn no earlier than the labelled layers' marks.
SInt32 StoredDrawingOrder(SInt32 layerSerial)
{
    TLayerHandlerList* handlers = GetApplicationHandlerList();
    TLayerHandler* handler = handlers != nullptr ? handlers->FindHandler(layerSerial) : nullptr;
    if (handler == nullptr)
        return kLowestStoredDrawingOrder;
    // A handler order of 9000 is raised to 9500, while 12000 stays as it is.
    return std::max(handler->GetOrder(), kLowestStoredDrawingOrder);
}

Boolean ShowsLabelArrows()
{
    return gSkyViewHost != nullptr && gSkyViewHost->GetPreferences().fShowArrows;
}

// The start-up's label font; a plain one before start-up has made it.
LFontSpec* DefaultLabelTraits()
{
    // Made once, on the first call. The global is tested at each call, so the start-up's font
    // takes over as soon as it exists.
    static LFontSpec sPlainTraits;
    return gLabelFont != nullptr ? gLabelFont : &sPlainTraits;
}

TLayer* LayerOf(const TLayerCanvas* scene, SInt32 serial)
{
    if (scene == nullptr || scene->GetLayerSituation() == nullptr)
        return nullptr;
    return scene->GetLayerSituation()->FindLayerBySerial(serial);
}

} // namespace

// ---------------------------------------------------------------------------
// Construction and the stream record

TSelection::TSelection(SInt16 code, SInt32 layerSerial, SInt32 drawingOrder)
    : fCode(code), fDrawingOrder(drawingOrder), fLayerSerialNumber(layerSerial)
{
}

// The class ID is copied too, so a clone writes itself under the ID of its own class.
TSelection::TSelection(const TSelection& other)
    : fClassID(other.fClassID), fCode(other.fCode), fDrawingOrder(other.fDrawingOrder),
      fLayerSerialNumber(other.fLayerSerialNumber)
{
}

// The class ID has been consumed before this runs. fClassID keeps the base value until the derived
// constructor sets its own.
TSelection::TSelection(LStream* stream)
{
    fCode = stream->ReadInt16();
    if (WritesReservedWord())
        stream->ReadInt16();
    // The serial has to be read before the next line, which finds the drawing order from it.
    fLayerSerialNumber = stream->ReadInt32();
    fDrawingOrder = StoredDrawingOrder(fLayerSerialNumber);
}

TSelection::~TSelection() = default;

// A derived class calls this first and then adds its own fields, matching its stream constructor,
// where the base part is read first.
void TSelection::Write(LStream* stream) const
{
    WriteClassID(stream, fClassID);
    stream->WriteInt16(fCode);
    if (WritesReservedWord())
        stream->WriteInt16(0);
    stream->WriteInt32(fLayerSerialNumber);
}

// ---------------------------------------------------------------------------
// Drawing

void TSelection::DrawMarker(TLayerCanvas* scene, Boolean invalidateOnly)
{
    if (invalidateOnly) {
        scene->InvalidateFrame();
        return;
    }
    QDPoint point;
    // An object that is not on the near side gets no label at all.
    if (!GetScreenPoint(scene, point))
        return;
    LFontSpec* traits = GetLabelTextTraits(scene);
    Str255 label;
    GetLabel(label, scene->GetLayerSituation());
    const SInt16 style = ShowsLabelArrows() ? kLabelMarkArrow : kLabelMarkNone;
    DrawLabel(point, label, style, traits, scene->fPrintScale);
}

void TSelection::DrawSelection(TLayerCanvas* scene)
{
    DrawMarker(scene, false);
}

void TSelection::GetTexture() {}

LFontSpec* TSelection::GetLabelTextTraits(TLayerCanvas* scene)
{
    SignalIf_(fLayerSerialNumber == Layer_None);
    // A serial that finds no layer, or a scene without a situation, falls through to the default
    // font.
    if (TLayer* layer = LayerOf(scene, fLayerSerialNumber))
        return layer->GetTextTraits();
    return DefaultLabelTraits();
}

Boolean TSelection::GetLabelBounds(TLayerCanvas* scene, SInt16& outWidth, SInt16& outAscent,
                                   SInt16& outDescent, SInt16& outLeading, QDPoint& outPoint)
{
    // Cleared before the projection is tried, so the caller gets defined values on the false
    // return as well.
    outWidth = outAscent = outDescent = outLeading = 0;
    outPoint = QDPoint{0, 0};
    QDPoint point;
    if (!GetScreenPoint(scene, point))
        return false;
    outPoint = point;
    const double scale = scene->fPrintScale;
    // Must come before the metrics and the width are taken: those calls name no font and measure
    // with the one applied here.
    GetLabelTextTraits(scene)->ApplyScaledFont(scale);
    Str255 label;
    GetLabel(label, scene->GetLayerSituation());
    FontMetrics metrics{};
    gGDI.GetFontMetrics(metrics);
    // The lead depends on whether arrows are shown, so the width changes with that preference as
    // well as with the text.
    outWidth = SInt16(gGDI.MeasureText(label) + LabelLead(ShowsLabelArrows(), scale));
    outAscent = metrics.ascent;
    // A third of the ascent is added below the line, in whole numbers: ascent 13 and descent 3
    // give 4 + 3 = 7.
    outDescent = SInt16(metrics.ascent / 3 + metrics.descent);
    outLeading = metrics.leading;
    return true;
}

// The projector's pixel angle is the accuracy the position needs.
Boolean TSelection::GetScreenPoint(TLayerCanvas* scene, QDPoint& outPoint)
{
    TProjector* projector = scene->fProjector;
    TFixedVector position(0, 0, 0);
    GetPosition(scene->GetLayerSituation(), position, projector->fRadiansPerPixel);
    return projector->ProjectToQDPoint(kSelectionFrame, &position, &outPoint);
}

// ---------------------------------------------------------------------------
// What the base answers

Boolean TSelection::IsLayerObject() const { return true; }
double TSelection::GetMagnitude() { return kNoSelectionValue; }
double TSelection::GetAngularSize() { return kNoSelectionValue; }

void TSelection::GetLabel(StringPtr outLabel, TLayerSituation* situation)
{
    // A class that overrides just GetName is labelled with that name; one that wants a different
    // label overrides this too.
    GetName(outLabel, situation);
}

void TSelection::GetName(StringPtr outName, TLayerSituation* /*situation*/)
{
    // A zero length byte makes an empty Pascal string.
    outName[0] = 0;
}

void TSelection::GetKindName(StringPtr outName)
{
    outName[0] = 0;
}

SInt16 TSelection::GetCode() const { return fCode; }
SInt16 TSelection::GetSoundID() const { return 0; }
Boolean TSelection::IsPlanetSelection() const { return false; }

double TSelection::GetZoomFieldOfView(TLayerCanvas* scene)
{
    return scene->fProjector->GetStandardScale();
}

Boolean TSelection::GetDescription(StringPtr outText)
{
    outText[0] = 0;
    return false;
}

LWindow* TSelection::OpenInfoWindow(TLayerCanvas* scene)
{
    // The layout is chosen by class ID, and 0 stands for a class without an information window.
    const SInt16 layout = InfoWindowLayoutOf(fClassID);
    if (layout == 0 || gInfoWindowHost == nullptr)
        return nullptr;
    return gInfoWindowHost->OpenInfoWindow(layout, *this, scene);
}

void TSelection::ShowInfoWindow(TLayerCanvas* scene)
{
    if (gInfoWindowHost != nullptr)
        gInfoWindowHost->ShowInfoWindow(*this, scene);
}

RiseSetStatus TSelection::GetRiseAndSetTimes(TLayerSituation* situation, double& outRise,
                                             double& outTransit, double& outSet)
{
    // Without a situation the three dates are left untouched, so the caller must look at the
    // status first.
    if (situation == nullptr)
        return riseSet_NotApplicable;
    // The target holds references and the search works on the target, so both live just for this
    // call, in this order.
    TSelectionTarget target(*this, *situation);
    TSituationRiseSetSearch search(*situation, target);
    return search.Search(outRise, outTransit, outSet);
}

void TSelection::SetLayerShown(TLayerSituation* situation, Boolean show)
{
    // The situation must not be nil. A selection in no layer, or a layer without settings, changes
    // nothing.
    TLayer* layer = situation->FindLayerBySerial(fLayerSerialNumber);
    if (layer == nullptr || layer->fSettings == nullptr)
        return;
    if (show)
        layer->fSettings->ShowOption();
    else
        layer->fSettings->HideOption();
}

// ---------------------------------------------------------------------------
// A bare point of the sky

TSpaceSelection::TSpaceSelection(const TFixedVector& position)
    : TSelection(kNoObjectCode, Layer_None, 0), fPosition(position)
{
    // Replaces the base ID, as Write stores this value and the registry picks the creator by it.
    fClassID = kSpaceSelectionClassID;
}

TSpaceSelection::TSpaceSelection(const TSpaceSelection& other) = default;

TSpaceSelection::TSpaceSelection(LStream* stream) : TSelection(stream)
{
    fClassID = kSpaceSelectionClassID;
    // The coordinates are read in the order x, y, z, as Write puts them out.
    fPosition.x = stream->ReadInt32();
    fPosition.y = stream->ReadInt32();
    fPosition.z = stream->ReadInt32();
}

TSelection* TSpaceSelection::Clone() const
{
    // The caller owns the copy.
    return new TSpaceSelection(*this);
}

void TSpaceSelection::Write(LStream* stream) const
{
    TSelection::Write(stream);
    stream->WriteInt32(fPosition.x);
    stream->WriteInt32(fPosition.y);
    stream->WriteInt32(fPosition.z);
}

Boolean TSpaceSelection::IsLayerObject() const
{
    return false;
}

void TSpaceSelection::GetPosition(TLayerSituation* /*situation*/, TFixedVector& outPosition,
                                  double /*parameter*/)
{
    outPosition = fPosition;
}

// Different points can share an identifier, since z and the low 16 bits of x and y are left out: x
// 0x12345678 and y 0x1ABCDEF0 give 0x1ABC1234. Use Equals to tell two points apart.
SInt32 TSpaceSelection::GetIdentifier() const
{
    return PositionIdentifier(fPosition);
}

Boolean TSpaceSelection::Equals(const TSelection& other) const
{
    // The class is checked first because the cast below is valid for a sky point alone. The
    // coordinates must then match exactly, with no tolerance.
    if (other.GetClassID() != kSpaceSelectionClassID)
        return false;
    const TFixedVector& position = static_cast<const TSpaceSelection&>(other).fPosition;
    return position.x == fPosition.x && position.y == fPosition.y && position.z == fPosition.z;
}

void* CreateSpaceSelectionStream(LStream* stream)
{
    return new TSpaceSelection(stream);
}

namespace {

std::vector<OSType>& SelectionClassIDs()
{
    // Built on first use, so classes can be registered during static initialisation, whatever the
    // order of the source files.
    static std::vector<OSType> ids;
    return ids;
}

} // namespace

void RegisterSelectionClasses()
{
    RegisterSelectionClass(kSpaceSelectionClassID, CreateSpaceSelectionStream);
}

void RegisterSelectionClass(OSType classID, void* (*creator)(LStream* stream))
{
    RegisterClassCreator(classID, creator);
    // An ID registered twice is listed once.
    if (!IsSelectionClassID(classID))
        SelectionClassIDs().push_back(classID);
}

Boolean IsSelectionClassID(OSType classID)
{
    const std::vector<OSType>& ids = SelectionClassIDs();
    return std::find(ids.begin(), ids.end(), classID) != ids.end();
}

// ---------------------------------------------------------------------------
// The owning list

TSelectionList::~TSelectionList()
{
    DeleteAll();
}

TSelection* TSelectionList::GetSelection(ArrayIndexT index) const
{
    TSelection* selection = nullptr;
    // The items are pointers, so what is copied out is the address of the selection, which the
    // list still owns.
    if (!CopyItem(index, &selection))
        return nullptr;
    return selection;
}

void TSelectionList::Append(TSelection* selection)
{
    // Indexes start at 1, so count + 1 is the place after the last: with three selections the new
    // one becomes number 4.
    InsertItems(1, ArrayIndexT(GetCount()) + 1, &selection);
}

void TSelectionList::InsertFirst(TSelection* selection)
{
    InsertItems(1, 1, &selection);
}

ArrayIndexT TSelectionList::FindEqual(const TSelection& selection) const
{
    for (ArrayIndexT i = 1; i <= ArrayIndexT(GetCount()); ++i) {
        // The stored selection is the one asked, so its class decides what counts as equal.
        if (GetSelection(i)->Equals(selection))
            return i;
    }
    return 0;
}

// Ownership passes to the caller, who must free the result. An index out of range gives nil and
// leaves the list alone.
TSelection* TSelectionList::Remove(ArrayIndexT index)
{
    TSelection* selection = GetSelection(index);
    if (selection != nullptr)
        DeleteItems(1, index);
    return selection;
}

void TSelectionList::DeleteAll()
{
    // Works from the end, so no items have to move up, and each selection has left the list before
    // its destructor runs.
    while (GetCount() > 0)
        delete Remove(ArrayIndexT(GetCount()));
}

TSelectionList* TSelectionList::CloneAll() const
{
    auto* copy = new TSelectionList;
    // Each clone is made by the selection's own class, and the new list, which the caller must
    // delete, owns them.
    for (ArrayIndexT i = 1; i <= ArrayIndexT(GetCount()); ++i)
        copy->Append(GetSelection(i)->Clone());
    return copy;
}

