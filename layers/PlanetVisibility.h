// Which bodies are worth drawing in a pass, where they are on the screen,
// and which one a click hits. The tests run top-down through the tree, so
// that the children of a body whose system is too small on the screen are
// never computed.
#pragma once

#include "astronomy/Vectors.h"
#include "toolbox/TbGeometry.h"

class TDynamicPlanet;
class TLayerCanvas;
class TPlanetDrawList;
class TProjector;
struct TPlanetViewBox;

// Flags of ClassifyBodyForDrawing.
enum : SInt32 {
    kDrawInView = 1,
    kDrawChildren = 2,
    kDrawPath = 4,
};

// The star limit of the view, from the magnitude limits of the situation
// it shows; the defaults for a view without one.
SInt16 ViewStarLimit(TLayerCanvas* scene);
// How wide a body is drawn, in pixels: its apparent diameter, the Earth's
// Moon enlarged (up to 25 pixels) when the preferences ask for it and the
// observer stands on the Earth. Every drawing of the disc and every hit
// test take their size from here, so that a click lands on what is drawn.
double BodyPixelSize(TDynamicPlanet& body, const TProjector& projector);
// The same in whole pixels (truncated). A diameter, whatever the name.
SInt32 BodyPixelRadius(TDynamicPlanet& body, const TProjector& projector);
// Projects the body into the screen point; true when its disc (or coma)
// reaches into the view.
Boolean IsBodyInView(TDynamicPlanet& body, TLayerCanvas* scene, VPoint& outPoint);
Boolean MayBodyBeVisible(TDynamicPlanet& body, TLayerCanvas* scene, const TPlanetViewBox& box);
SInt32 ClassifyBodyForDrawing(TDynamicPlanet& body, TLayerCanvas* scene, const TPlanetViewBox& box,
                              const TVector& observer, double centuries, Boolean hasPath,
                              SInt32 stamp);
// The body and, when its system is large enough, its children: the
// geometry, path points and draw-list entries of one drawing pass. The
// observer position is relative to the body's parent.
void AddBodyToDrawList(TDynamicPlanet& body, TLayerCanvas* scene, const TVector& observer,
                       double centuries, const TPlanetViewBox& box, Boolean moving, SInt32 stamp,
                       TPlanetDrawList& list);
void AddChildrenToDrawList(TDynamicPlanet& body, TLayerCanvas* scene, const TPlanetViewBox& box,
                           double centuries, Boolean moving, SInt32 stamp, TPlanetDrawList& list);
// The body of the subtree under the click (or nearest to it), with its
// pixel distance (0 on a disc); nil when none.
TDynamicPlanet* HitTestBodies(TDynamicPlanet& body, TLayerCanvas* scene, VPoint click,
                              SInt16& outDistance);
