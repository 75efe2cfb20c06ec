/*
 * Draws the map of a location's body and moves the location to where the mouse points. A click or
 * drag runs from HandleClick through the tracker into SetLocationFromPoint, which stores the place
 * and tells the receivers at each step. During the drag fTracking makes ReceiveMessage ignore
 * messages that reach the map, and HandleClick calls it directly once the drag is over. fMarker
 * holds the ring's last known place, so that ReceiveMessage can invalidate the old place along
 * with the new.
 */
#include "toolwindows/TLocationMapPane.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TStaticPlanet.h"
#include "astronomy/Vectors.h"
#include "core/LString.h"
#include "core/UClassRegistry.h"
#include "skyview/TMouseTracker.h"
#include "toolkit/PelloryGDI.h"
#include "toolwindows/LocationFieldRules.h"
#include "toolwindows/TLocationFields.h"

namespace {

constexpr SInt16 kToolTipList = 3012;
constexpr SInt16 kMapTip = 9;
// The marker's half size and pen.
constexpr SInt16 kMarkerRadius = 4;
constexpr SInt16 kMarkerPen = 2;
constexpr RGBColor kMarkerColour{65535, 0, 0};
constexpr RGBColor kFrameColour{0, 0, 0};

// Moves the location with the mouse; the marker follows when the drag
// ends, the edit view at every step.
class TLocationMapTracker : public TMouseTracker {
public:
    TLocationMapTracker(TLocationMapPane& pane, QDPoint start) : TMouseTracker(&pane, start), fMap(pane) {}

    void BeginTracking() override { fMap.SetLocationFromPoint(fStart); }
    void TrackTo(const QDPoint*, const QDPoint* current, Boolean moved) override
    {
        if (moved)
            fMap.SetLocationFromPoint(*current);
    }

private:
    TLocationMapPane& fMap;
};

} // namespace

void TLocationMapPane::BuildDone()
{
    LView::BuildDone();
    InstallToolTip(0, 0, kToolTipList, kMapTip);
}

QDRect TLocationMapPane::ComputeMarkerRect() const
{
    if (fLocation == nullptr)
        return QDRect{0, 0, 0, 0};
    TSphericalVector surface;
    fLocation->GetSurfaceCoordinates(surface);
    const SMapPoint point = MapPointOfPlace(surface.longitude, surface.latitude);
    // The sides come in the order top, left, bottom, right. A place at h 100, v 50 gives 46, 96,
    // 54, 104.
    return QDRect{SInt16(point.v - kMarkerRadius), SInt16(point.h - kMarkerRadius), SInt16(point.v + kMarkerRadius),
                  SInt16(point.h + kMarkerRadius)};
}

void TLocationMapPane::DrawContent()
{
    QDRect frame;
    if (!ComputeLocalFrame(frame) || fLocation == nullptr)
        return;
    // The body's own colour stands for its surface.
    RGBColor colour{};
    fLocation->GetPlanetColour(colour);
    gGDI.SetForegroundColor(colour);
    gGDI.FillRectWithPen(frame);
    gGDI.SetForegroundColor(kFrameColour);
    gGDI.OutlineRect(frame);
    fMarker = ComputeMarkerRect();
    gGDI.SetPenThickness(kMarkerPen, kMarkerPen);
    gGDI.SetForegroundColor(kMarkerColour);
    gGDI.OutlineEllipse(fMarker);
    gGDI.ResetPen();
}

void TLocationMapPane::SetLocationFromPoint(QDPoint point)
{
    if (fLocation == nullptr)
        return;
    double longitude = 0;
    double latitude = 0;
    PlaceOfMapPoint({point.h, point.v}, longitude, latitude);
    fLocation->SetLongitude(longitude, true);
    fLocation->SetLatitude(latitude);
    SInt32 drawNow = 1;
    NotifyReceivers(msg_LocationShown, &drawNow);
    // The receivers may have drawn in their own panes meanwhile, so the focus is taken back.
    FocusForDrawing();
}

void TLocationMapPane::HandleClick(const SClickRecord& click)
{
    if (fLocation == nullptr)
        return;
    // The location no longer names a saved place.
    if (TDynamicPlanet* planet = fLocation->GetPlanet(); planet != nullptr && planet->GetStaticPlanet() != nullptr) {
        // Named before tracking starts, so that views told during the drag already read the body's
        // name.
        LString255 name;
        planet->GetStaticPlanet()->GetPlanetName(name);
        fLocation->SetLocationName(name);
    }
    fTracking = true;
    FocusForDrawing();
    TLocationMapTracker tracker(*this, click.localPoint);
    TrackMouse(&tracker);
    // Cleared first: with the flag still set, the call below would return at once and the ring
    // would stay at its old place.
    fTracking = false;
    ReceiveMessage(msg_LocationShown, nullptr);
}

void TLocationMapPane::ReceiveMessage(SInt32 message, void*)
{
    if (message != msg_LocationShown || fTracking)
        return;
    FocusForDrawing();
    const QDRect marker = ComputeMarkerRect();
    // The loop works on copies, so fMarker keeps its true size. Each ring is widened by one pixel
    // at top and left and by two at bottom and right: 96 to 104 becomes 95 to 106.
    for (QDRect rect : {fMarker, marker}) {
        rect.top -= 1;
        rect.left -= 1;
        rect.bottom += 2;
        rect.right += 2;
        LocalRectToPort(rect);
        InvalidatePortRect(rect, false);
    }
    fMarker = marker;
}

void RegisterLocationMapClasses()
{
    // The pane has several bases; the cast to LPane* settles which address travels as void*.
    RegisterClassCreator(TLocationMapPane::kClassID,
                         [](LStream* stream) -> void* { return static_cast<LPane*>(new TLocationMapPane(*stream)); });
}
