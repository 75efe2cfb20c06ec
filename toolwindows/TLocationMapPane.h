// The map of the body a planet location stands on, in the Viewing Location
// dialog: one pixel per degree (see LocationFieldRules.h), the location
// marked by a red ring. A click or a drag on the map moves the location
// there and tells the panel's other views at once (msg_LocationShown).
#pragma once

#include "core/LSender.h"
#include "toolbox/TbGeometry.h"
#include "toolkit/LView.h"

class TPlanetLocation;

class TLocationMapPane : public LView, public LReceiver, public LSender {
public:
    static constexpr OSType kClassID = FourCharCode("LoSu");

    explicit TLocationMapPane(LStream& stream) : LView(stream) {}

    void AttachLocation(TPlanetLocation* location) { fLocation = location; }
    void BuildDone() override;
    void DrawContent() override;
    void HandleClick(const SClickRecord& click) override;
    // msg_LocationShown moves the marker, unless a drag is running.
    void ReceiveMessage(SInt32 message, void* parameter) override;

    QDRect ComputeMarkerRect() const;
    // Moves the location to the map's point and tells the other views.
    void SetLocationFromPoint(QDPoint point);

private:
    TPlanetLocation* fLocation = nullptr;   // not owned
    QDRect fMarker{0, 0, 0, 0};
    Boolean fTracking = false;
};

void RegisterLocationMapClasses();
