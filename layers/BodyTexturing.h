// The face of a body's disc drawn from its surface picture: the picture
// wrapped over the body as a sphere turned by its rotation and lit from
// the Sun, when the body has a picture and is drawn large enough and
// truly enough to show it.
#pragma once

#include "astronomy/Vectors.h"
#include "renderer/UBodyRings.h"
#include "toolbox/TbDrawingTypes.h"

class TDynamicPlanet;
class TLayerCanvas;
class TScreenEnvironment;
struct TPlanetOptions;

// Whether pictures are drawn on the body in this pass: the surface option
// on, a colour pass into offscreen pixels (not chart view, not printing,
// not while the view moves), between 5 and 10000 pixels across, and the
// observer outside 1.02 radii.
Boolean WantsTextures(TDynamicPlanet& body, TLayerCanvas* scene, TScreenEnvironment& target,
                      const TPlanetOptions& options, Boolean moving);
// Whether the body's face is to be textured in this pass: a picture, the
// surface option on, a colour pass into offscreen pixels (not chart view,
// not printing, not while the view moves), between 5 and 10000 pixels
// across, and the observer outside 1.02 radii.
Boolean WantsTexturedFace(TDynamicPlanet& body, TLayerCanvas* scene, TScreenEnvironment& target,
                          const TPlanetOptions& options, Boolean moving);
// Paints the face into the target (direct access not held); background is
// the colour behind the body. False, with nothing drawn, when the picture
// could not be used: the caller paints the flat disc.
Boolean PaintTexturedFace(TDynamicPlanet& body, TLayerCanvas* scene, TScreenEnvironment& target,
                          const TPlanetOptions& options, const TVector& light, double centuries,
                          const RGBColor& background);

// The rings' faces from their pictures, loaded into the target's format
// (direct access not held), for PaintRings; none when the pictures cannot
// be had, and the rings keep their flat colours. FinishRingFaces after the
// rings are drawn.
RingFacePixel PrepareRingFaces(TScreenEnvironment& target, const TRingView& view);
void FinishRingFaces();

// The latitude and longitude grid over a disc more than 40 pixels across
// and the marks of the body's rotation axis, as the options ask (grid on,
// and all lines, the zero meridian or the equator; the poles), not while
// the view moves. Before the disc (beforeDisc) both axis marks are drawn
// for the disc to cover the far one; after it the grid and the visible
// marks.
void DrawBodyGrid(TDynamicPlanet& body, TLayerCanvas* scene, TScreenEnvironment& target,
                  const TPlanetOptions& options, const TVector& light, double centuries, Boolean moving,
                  Boolean beforeDisc);

// The Earth's outline features from the Earth surface file over its disc,
// not while the view moves.
void DrawOutlineFeatures(TDynamicPlanet& body, TLayerCanvas* scene, TScreenEnvironment& target,
                         const TPlanetOptions& options, const TVector& light, double centuries, Boolean moving);
