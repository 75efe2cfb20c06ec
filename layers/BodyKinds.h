// Which drawing a body of the draw list gets by its kind and size: the
// artificial satellites as small pictures or dots, comets as a tail with
// a head, the Sun with its glare, everything else as a point or, when
// large enough, a disc.
#pragma once

#include "toolbox/ToolboxTypes.h"

class TDynamicPlanet;
class TLayerCanvas;
class TScreenEnvironment;
struct TPlanetOptions;

// The pictures of comet tails and satellites, in the data files.
constexpr SInt16 kCometTailPictureID = 13999;
constexpr SInt16 kSatellitePictureID = 13998;

// True when the body was drawn as a disc.
Boolean DrawBodyByKind(TDynamicPlanet& body, TLayerCanvas* scene, TScreenEnvironment& target,
                       const TPlanetOptions& options, Boolean moving);
