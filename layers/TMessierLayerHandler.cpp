/*
 * Reads the deep-sky objects once into the handler and draws, hit-tests and searches them through
 * layers that share that one set. Draw settles what the pass shows, then takes each object through
 * projection, culling, body, plug-ins and label; whether a picture was drawn decides if the type
 * icon follows. Hit-testing works with directions on the sky instead of screen points, and
 * searching steps through the objects from a position kept between calls. Draw and FindObjectAt
 * both hand their scene to SetScene before they look at fProjector.
 */
#include "layers/TMessierLayerHandler.h"

#include "layers/TDrawTimeMarks.h"

#include "core/LFileStream.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "layers/BodyDrawing.h"
#include "layers/LabelDrawing.h"
#include "layers/MessierDrawing.h"
#include "layers/TFindRequest.h"
#include "layers/TLayerCanvas.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TLayerSituation.h"
#include "layers/TMessierOptions.h"
#include "layers/TMessierSelection.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "toolkit/LMenuBar.h"
#include "toolkit/PelloryGDI.h"

#include <cstdlib>

namespace {

constexpr SInt16 kDeepSkyNameItem = 14;
constexpr SInt16 kNoObjectCodeOfKind = 0;
// Pictures are tried only for objects larger than this (pixels of radius).
constexpr SInt32 kSmallestPictureRadius = 3;
// How far left of its point a label's first glyph may reach (pixels).
constexpr SInt32 kLabelLeftReach = 16;

Boolean InCullingRect(const VRect& grown, VPoint point)
{
    return VRectContains(grown, point);
}

// The chord between two unit vectors, in 1.31.
SInt32 FixedChord(const TFixedVector& a, const TFixedVector& b)
{
    TFixedVector difference;
    difference.SetToDifference(a, b);
    return difference.FixedLength();
}

// The sum keeps the scale of the products: for 1.31 unit vectors a result of 2^62 stands for 1.0,
// which still fits 64 bits. The caller uses the sign alone.
SInt64 FixedDot(const TFixedVector& a, const TFixedVector& b)
{
    return SInt64(a.x) * b.x + SInt64(a.y) * b.y + SInt64(a.z) * b.z;
}

} // namespace

// --- Handler ---------------------------------------------------------------

TMessierLayerHandler::TMessierLayerHandler(std::unique_ptr<LFileStream> stream)
    : TLayerHandler(kNoObjectCodeOfKind, kCatalogueOptionsCategory, kMessierSerial, kMessierSerial),
      fStream(std::move(stream))
{
    SetLayerNameFromList(kDeepSkyNameItem);
    fCurrentOptions = new TMessierOptions;
    fSavedOptions = new TMessierOptions;
    // The records follow one another without separators, so each read must take exactly one
    // record's bytes or all later objects are misread. Counting from 1 makes the index the
    // object's number.
    for (SInt16 n = 1; n <= kMessierObjectCount; ++n)
        ReadMessierRecord(fObjects[n], *fStream);
}

// Defined here because the header only declares LFileStream, and destroying fStream needs the
// complete type.
TMessierLayerHandler::~TMessierLayerHandler() = default;

TLayer* TMessierLayerHandler::MakeLayer(TLayerSituation* situation)
{
    return new TMessierLayer(situation, this);
}

// The menu and the sky view host are each optional: whichever is missing is passed over, and the
// result is true all the same.
Boolean TMessierLayerHandler::AddToDisplayMenu(SInt16 position)
{
    const LString255 name(fName);
    if (LMenu* menu = gMenuBarObject != nullptr ? gMenuBarObject->MenuWithID(kDisplayMenuID) : nullptr)
        menu->AddItemAt(name, cmd_ShowDeepSky, position);
    if (gSkyViewHost != nullptr)
        gSkyViewHost->AddLayerToggle(name.AsStringPtr(), cmd_ShowDeepSky, kMessierOptionsID, false);
    return true;
}

void TMessierLayerHandler::AppendToFindMenu(Handle menu)
{
    AppendFindMenuItem(menu, kDeepSkyFindItem);
}

// --- Layer -----------------------------------------------------------------

TMessierLayer::TMessierLayer(TLayerSituation* situation, TMessierLayerHandler* handler)
    : TLayer(situation, handler)
{
    fSettings = new TMessierOptions;
}

// The cast holds because the constructor puts a TMessierOptions into fSettings; settings of
// another class must not be stored there.
TMessierOptions& TMessierLayer::Options() const
{
    return *static_cast<TMessierOptions*>(fSettings);
}

TMessierLayerHandler& TMessierLayer::Handler() const
{
    return *static_cast<TMessierLayerHandler*>(fHandler);
}

// Moving makes no difference here; ChoosePass does the simplifying. The limit itself is excluded:
// a value of 700 hides the layer, 701 shows it. A layer without a situation skips the sky test.
Boolean TMessierLayer::IsVisible(Boolean)
{
    if (fSettings == nullptr || !fSettings->fShown)
        return false;
    return fSituation == nullptr || DaylightLimit(fSituation) > kMessierSkyLimit;
}

// Turns the options into the flags of one pass. With fAltDisplay off, numbers, names and icons are
// all dropped, whatever their own options say. The initialiser is positional, so its order must
// match the fields of Pass.
TMessierLayer::Pass TMessierLayer::ChoosePass(TLayerCanvas* scene, Boolean moving) const
{
    const TMessierOptions& options = Options();
    const Boolean labels = options.fAltDisplay;
    Pass pass{labels && options.fShowNumbers, labels && options.fShowNames, labels && options.fShowIcons,
              options.fShowOutlines, options.fFillShapes, options.fShowPictures,
              scene->fPrinting || scene->IsChartView()};
    if (pass.inverted) {
        pass.pictures = false;
    } else if (moving && fHandler->fHideWhileMoving && pass.pictures) {
        // A quick stand-in for the pictures while the view moves.
        pass.pictures = false;
        pass.icons = true;
        pass.outline = true;
        pass.fill = false;
    }
    return pass;
}

void TMessierLayer::Draw(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect, Boolean moving)
{
    SetScene(scene);
    ApplyLabelFont(scene->fPrintScale);
    if (!IsVisible(moving) || fProjector == nullptr)
        return;
    const Pass pass = ChoosePass(scene, moving);
    // The margin is an angle times the projector's scale, giving pixels: at a scale of 1000 it is
    // about 52. It grows with the zoom, as the objects do.
    const SInt32 margin = FixedMultiply(kMessierCullingMargin, fProjector->fIntScale);
    const VRect grown(rect.top - margin, rect.left - margin, rect.bottom + margin, rect.right + margin);
    const Boolean offerToPlugins = AreDrawTimeMarksActive();
    TObjectDrawRecord record;
    InitObjectDrawRecord(record);
    const Boolean labelled = pass.icons || pass.numbers || pass.names;
    for (SInt16 n = 1; n <= kMessierObjectCount; ++n) {
        TMessierObject& object = Handler().GetObject(n);
        VPoint centre{};
        const Boolean inView = fProjector->ProjectToPoint(kEquatorJ2000Frame, &object.fCentre, &centre) &&
                               InCullingRect(grown, centre);
        // Stays false for an object whose centre is out of view; its label place may still be in
        // view, and then the icon is drawn with the label.
        Boolean pictureDrawn = false;
        if (inView) {
            pictureDrawn = DrawBody(object, scene, environment, rect, pass);
            if (offerToPlugins)
                OfferToPlugins(object, n, centre, record);
        }
        // LabelPoint leaves this untouched when the label belongs at the centre, so it must start
        // as the projected centre.
        VPoint at = centre;
        if (labelled && LabelPoint(object, inView, grown, at))
            DrawLabelAndIcon(object, n, at, scene, environment, rect, pass, pictureDrawn);
    }
}

// Most labels sit at their object's centre, whose projection the pass has
// just made: only the others are projected again.
Boolean TMessierLayer::LabelPoint(const TMessierObject& object, Boolean centreInView, const VRect& grown,
                                  VPoint& ioAt) const
{
    const TFixedVector place = GetMessierLabelVector(object);
    // An exact comparison is enough, since GetMessierLabelVector returns an unchanged copy of the
    // centre for such objects.
    if (place.x == object.fCentre.x && place.y == object.fCentre.y && place.z == object.fCentre.z)
        return centreInView;
    return fProjector->ProjectToPoint(kEquatorJ2000Frame, &place, &ioAt) && InCullingRect(grown, ioAt);
}

// What the plug-ins' draw-time functions hear of a drawn object.
void TMessierLayer::OfferToPlugins(const TMessierObject& object, SInt16 n, const VPoint& centre,
                                   TObjectDrawRecord& record)
{
    // One record serves the whole pass, so each field that differs between objects must be set
    // again here. The fields not set keep what InitObjectDrawRecord gave them.
    record.fDirection[0] = object.fCentre.x;
    record.fDirection[1] = object.fCentre.y;
    record.fDirection[2] = object.fCentre.z;
    // Object 42, for example, adds 0x002A0000 to 0x4D4C0000 and gets 0x4D760000.
    record.fIdentifier = kMessierDrawIdentifier + (SInt32(n) << 16);
    record.fLayerSerial = GetSerialNumber();
    record.fMark = 0;
    record.fNumber = n;
    record.fValue = object.fType;
    record.fMagnitude = object.fMagnitude;
    record.fV = SInt16(centre.v);
    record.fH = SInt16(centre.h);
    gDrawTimeMarks->RunDrawTimeFuncs(record);
}

// Tries the picture first and falls back to the shape when pictures are off, the object is too
// small or the picture could not be drawn. A radius of 3 pixels still gets the shape, 4 pixels the
// picture. The result tells DrawLabelAndIcon to leave out the type icon.
Boolean TMessierLayer::DrawBody(TMessierObject& object, TLayerCanvas* scene, TScreenEnvironment* environment,
                                const VRect& rect, const Pass& pass)
{
    const SInt32 radius = FixedMultiply(object.fAngularRadius, fProjector->fIntScale);
    Boolean drawn = false;
    if (pass.pictures && radius > kSmallestPictureRadius && environment != nullptr && !scene->fPrinting) {
        const TMessierOptions& options = Options();
        drawn = DrawMessierPicture(object, *fProjector, *environment, rect, options.fPictureQuality,
                                   options.fPictureBrightness);
    }
    if ((pass.outline || pass.fill) && !drawn)
        DrawMessierShape(object, *fProjector, scene->fPrinting ? nullptr : environment, rect, pass.outline,
                         Options().OutlineColour(pass.inverted), pass.fill, Options().FillColour(pass.inverted));
    return drawn;
}

void TMessierLayer::DrawLabelAndIcon(const TMessierObject& object, SInt16 n, VPoint at, TLayerCanvas* scene,
                                     TScreenEnvironment* environment, const VRect& rect, const Pass& pass,
                                     Boolean pictureDrawn)
{
    const RGBColor& colour = pass.inverted ? fSettings->fChartColour : fSettings->fColour;
    gGDI.SetForegroundColor(colour);
    const QDPoint point = VPointToQDPoint(at);
    if (pass.icons && !pictureDrawn) {
        // The cast drops fractions, so a scale below 1 would become 0; the icon's scale is held at
        // 1 or more.
        const SInt32 q = std::max<SInt32>(SInt32(scene->fPrintScale), 1);
        if (scene->fPrinting || environment == nullptr) {
            DrawMessierIcon(object.fType, point, q, 0, nullptr, rect);
        } else {
            // The pixel value is worked out and the icon drawn between the lock and the unlock;
            // the two calls must stay paired.
            environment->LockForDirectAccess();
            DrawMessierIcon(object.fType, point, q, environment->ColourToPixel(colour), environment, rect);
            environment->UnlockDirectAccess();
        }
    }
    // A label's mark and text start at its point and run to the right: a
    // label whose point lies beyond the area's right edge shows nothing.
    if ((pass.numbers || pass.names) && at.h < rect.right + kLabelLeftReach) {
        Str255 text;
        // MakeMessierLabel cuts its result at 255 characters, so the text fits the Pascal string.
        StdStringToPascal(LabelText(n, pass), text);
        const Boolean arrows = gSkyViewHost != nullptr && gSkyViewHost->GetPreferences().fShowArrows;
        DrawLabel(point, text, arrows ? kLabelMarkArrow : kLabelMarkNone, GetTextTraits(), scene->fPrintScale);
    }
}

const std::string& TMessierLayer::LabelText(SInt16 n, const Pass& pass)
{
    // Each label is made of several of the resources' strings: looked up
    // for every label of every pass, they would cost more than drawing it.
    const int madeFor = (pass.numbers ? 1 : 0) | (pass.names ? 2 : 0);
    // The two flags make a key: 1 for numbers, 2 for names, 3 for both. A changed key rebuilds all
    // labels at once, and the initial -1 matches none, so the first call fills the array. The
    // returned reference is good until the next rebuild.
    if (madeFor != fLabelsMadeFor) {
        for (SInt16 k = 1; k <= kMessierObjectCount; ++k)
            fLabels[size_t(k)] = MakeMessierLabel(Handler().GetObject(k), pass.numbers, pass.names);
        fLabelsMadeFor = madeFor;
    }
    return fLabels[size_t(n)];
}

// Returns a new selection for the best object, or nil. No tolerance is applied here: a distant
// object is returned too, with its distance in outDistance for the caller to weigh.
TSelection* TMessierLayer::FindObjectAt(TLayerCanvas* scene, const QDPoint& point, SInt32& outDistance)
{
    outDistance = kNoHitDistance;
    if (scene == nullptr)
        return nullptr;
    SetScene(scene);
    TFixedVector clicked;
    if (!IsVisible(false) || fProjector == nullptr ||
        !fProjector->UnprojectPoint(kEquatorJ2000Frame, point, &clicked))
        return nullptr;
    SInt16 candidate = 0;
    SInt32 bestChord = kNoHitDistance;
    for (SInt16 n = 1; n <= kMessierObjectCount; ++n) {
        const TMessierObject& object = Handler().GetObject(n);
        // Measured from the label's place, so a click on object 43's label finds object 43.
        const TFixedVector place = GetMessierLabelVector(object);
        // Objects 90 degrees or more from the click are left out.
        if (FixedDot(place, clicked) <= 0)
            continue;
        const SInt32 chord = FixedChord(place, clicked);
        // outDistance may hold the substitute distance set below instead of a true chord. When a
        // later chord equals it, bestChord, which keeps the true one, decides the tie.
        if (chord < outDistance || (chord == outDistance && chord < bestChord)) {
            candidate = n;
            outDistance = chord;
            bestChord = chord;
        }
        // Inside an extended object the click counts as a close hit.
        if (candidate == n && outDistance <= object.fAngularRadius)
            outDistance = 2 * kPickTolerancePixels * fProjector->fFixedPixelAngle;
    }
    if (candidate == 0) {
        outDistance = kNoHitDistance;
        return nullptr;
    }
    return new TMessierSelection(UInt32(candidate));
}

void TMessierLayer::ResetSearch()
{
    fSearchPosition = 1;
}

// Goes on behind the last match, because the position is advanced before the object is tested.
// Once past the last object it returns nil until ResetSearch. Visibility is not asked, so objects
// of a hidden layer are found too.
TSelection* TMessierLayer::FindNext(TFindRequest& request)
{
    if (!fHandler->IsFindTarget(request.GetChosenKind()))
        return nullptr;
    while (fSearchPosition <= kMessierObjectCount) {
        const SInt16 n = fSearchPosition++;
        // Number and name are both searched, whatever the labels on screen show; the label is made
        // afresh so that the cached ones stay as drawn.
        LString255 label(MakeMessierLabel(Handler().GetObject(n), true, true).c_str());
        label.ToUpperCase();
        if (request.MatchesSearchText(label))
            return new TMessierSelection(UInt32(n));
    }
    return nullptr;
}

Boolean TMessierLayer::IsSearchable()
{
    return true;
}
