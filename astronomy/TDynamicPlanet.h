// A solar-system body at run time in one situation: where it stands for a
// time and an accuracy, relative to its parent and as seen by the
// situation's observer, how large and how lit it looks, how its body-fixed
// frame is turned, and the display state the document keeps for it (orbit
// shown, paths against the stars and in the local sky, highlight).
//
// Each situation owns a tree of these, one per stored description, with the
// same ids and parent links. The base class moves its body on Keplerian
// elements; the series bodies (TSeriesPlanet.h, TDynamicMoon.h), the Sun
// (TDynamicSun.h) and the four-moon system (TGalileanMoon.h) replace the
// position theory. The drawing operations belong to the sky renderer.
//
// Units: positions in AU in the mean equator and equinox of date, relative
// to the parent body; T in Julian centuries of dynamical time from J2000.0;
// angles in radians; light time 1.581250732e-07 century per AU.
//
// Every result is cached by the situation's computation stamp: the coarse
// geometry (ten degrees, estimated light time) is cheap enough for bodies
// that are not drawn; the refined geometry runs once per stamp at the
// accuracy the caller needs; a finer accuracy at the same stamp refines the
// position.
//
// Display-flags stream, pre-order over the tree, for each body whose orbit
// is shown or that has a path: the id (int32 from version 3 on, one byte
// before), then three Booleans: orbit shown, celestial path, local path.
// The caller ends the list with an id 0 of the same width.
#pragma once

#include "astronomy/FixedVectors.h"
#include "astronomy/OrbitalElements.h"
#include "astronomy/TPlanetHost.h"
#include "astronomy/TPlanetNode.h"
#include "astronomy/OrbitFigure.h"
#include "astronomy/Vectors.h"
#include "toolbox/TbGeometry.h"

#include <memory>

class LStream;
class TLocalizer;
class TPictTexture;
class TPlanetPath;
class TSituationModel;
class TStaticPlanet;
class TTexture;
class TTime;
struct TPlanetOptions;

// What the drawing code keeps with a body for one drawing pass (the orbit
// drawer): the body owns it and frees it with itself, but never looks
// into it.
class TBodyDrawingState {
public:
    virtual ~TBodyDrawingState() = default;
};

// The magnitude cache before the renderer computed it.
constexpr SInt16 kMagnitudeNotComputed = 0x7FFF;
// The accuracy of the coarse geometry: ten degrees.
constexpr double kCoarseAccuracy = 0.17453292519943295;
// The colour of a highlighted body.
constexpr RGBColor kHighlightColour{52428, 39321, 26214};

class TDynamicPlanet : public TPlanetNode, public TLocationBody {
public:
    // The options links stay nil until AttachSettings.
    TDynamicPlanet(TStaticPlanet* description, SInt32 id, SInt32 parentID, TTime* time,
                   TSituationModel* situation);
    // Clears the situation's root pointer when this is the root, deletes the
    // paths; the node then deletes the children.
    ~TDynamicPlanet() override;

    // The sky renderer's: brightness in hundredths of a magnitude, cached.
    virtual SInt16 ComputeMagnitude();
    // Percent of the disc lit as seen by the observer: 100 fully lit.
    virtual double GetIlluminatedFraction();
    // The sky renderer's: the disc with its phase, and the body as a dot.
    virtual void DrawPhase();
    virtual void DrawAsPoint();
    // The sky renderer's: the scenery standing on the horizon of the body
    // the observer stands on, and the items' shadows.
    virtual void DrawScenery(SInt32 left, SInt32 right, Boolean shadows,
                             const RGBColor& groundColour);
    virtual void DrawSceneryItem(QDPoint point, SInt16 size, SInt32 kind);
    virtual void DrawTreeSymbol(QDPoint point, SInt16 size);
    virtual TPictTexture* GetSceneryTexture(SInt32 kind);
    virtual void DrawItemShadow(QDPoint point, SInt16 size, SInt32 kind, SInt32 lengthOffset,
                                SInt32 widthOffset, const RGBColor& key,
                                const RGBColor& ground, const RGBColor& shadow);
    virtual void GetShadowOffsets(SInt32& outLengthOffset, SInt32& outWidthOffset);
    // The sky renderer's: the face of the disc (true when textured), and the
    // pen of a shading mode (0 dark side, 1 penumbra, 2 umbra, 3 ring shadow).
    virtual Boolean PaintBodyDisc(const QDRect& rect, TTexture* texture);
    virtual void SetShadeColour(SInt16 mode);

    // The prime meridian's angle at T plus the offset, in [0, 2 pi).
    virtual double GetRotationAngle(double centuries, double offset);
    // The frame of an observer standing at the surface point (longitude,
    // latitude): equator of date to the local horizon.
    void BuildBodyFrame(const TSphericalVector& surface, double centuries,
                        TFixedMatrix& outFrame) override;
    // Adds the body's position relative to the Sun to ioPosition: the
    // parent's first, then this body's, recomputed when the stamp is new or
    // the accuracy finer than the one reached.
    virtual void ComputePositionAt(TVector& ioPosition, double centuries, SInt32 stamp,
                                   double accuracy);
    // The situation's location stands on this body.
    virtual Boolean IsObserverPlanet();
    // The observer's height above the surface (AU): the location's own
    // elevation when it stands on this body, since the distance to the
    // centre of a flattened body is less than its radius away from the
    // equator; otherwise the distance less the radius.
    double GetHeightAboveSurface();
    // Keplerian motion: the position in the orbit plane, then turned into
    // the equator of date.
    virtual void ComputeOrbitPosition(double centuries);
    virtual void RotateOrbitPosition();
    // The transposed pole matrix for T, unless it is already for T.
    virtual void UpdatePoleOrientation(double centuries);
    // The vector from the Sun to the body: the relative positions summed up
    // to the Sun, as last computed.
    virtual void GetSunVector(TVector& outVector);
    // Coarse geometry, once per stamp: observer position relative to the
    // parent.
    virtual void UpdateObserverGeometry(const TVector& observer, double centuries, SInt32 stamp);
    // Refined geometry, once per stamp, at an accuracy seen by the observer.
    virtual void RefineObserverGeometry(double accuracy, const TVector& observer,
                                        double centuries, SInt32 stamp);
    // The relative position for T, unless it is for T already at least as
    // accurate.
    virtual void UpdateRelativePosition(double accuracy, double centuries);
    // The sky renderer's rings: none here; the back part answers whether the
    // rings are complete.
    virtual Boolean HasRings();
    virtual Boolean DrawRingsBehind(const TFixedVector& direction);
    virtual void DrawRingsInFront(const TFixedVector& direction);

    // What a planet location stands on.
    SInt32 GetPlanetID() const override { return fObjectID; }
    const TBodyDescription* GetDescription() const override;
    double GetSemiMajorAxis() const override;
    // The position relative to the Sun, with the situation's stamp.
    void ComputePositionAt(double centuries, TSituationModel* situation, double accuracy,
                           TVector& outPosition) override;
    TDynamicPlanet* AsDynamicPlanet() override { return this; }

    // For this body and its subtree: the situation's localizer and options.
    void AttachSettings();
    // The vector from the observer to the body, refined to the accuracy.
    void GetObserverVector(double accuracy, const TVector& observer, double centuries,
                           TVector& outVector);
    // Radians; pi/2 from inside the body. Sets the large-disc flag.
    double GetAngularRadius(double distance);
    // How far the body reaches (AU): its reach, for comets at least the coma.
    double GetDisplayRadius() const;
    // The coma of a comet (AU) from its brightness and distance to the Sun.
    double ComputeComaRadius();
    // The distance last computed; true when it belongs to the stamp.
    Boolean GetCachedDistance(SInt32 stamp, double& outDistance) const;
    // Whether the body stands above the observer's horizon, judged by the
    // first of it and its parents with geometry of the stamp.
    Boolean IsAboveHorizon(SInt32 stamp);
    // The sine of the Sun's altitude above a surface point O of this body,
    // plus 0.01, less the Sun's angular radius.
    double GetSunElevation(const TVector& observer, double centuries, SInt32 stamp,
                           double accuracy);
    // The next request recomputes elements, pole and position.
    void InvalidatePositionCache();
    // The Moon's elongation east of the Sun, in [0, 2 pi).
    double GetLunarElongation();
    // The sky renderer's: the sine of the horizon's dip (fixed point) for an
    // observer standing on this body.
    // The sine (1.31) of the height of the visible horizon of this body, seen
    // from the situation's location on it: below zero, the more so the higher
    // the observer stands.
    SInt32 GetHorizonDip();
    // The distance (AU) from a point at that distance from the centre to
    // the body's limb: the length of a tangent.
    double GetLimbDistance(double distance) const;

    // This body or the first of its subtree with the id; nil when absent.
    TDynamicPlanet* FindPlanetByID(SInt32 id);
    TStaticPlanet* GetStaticPlanet() const { return fStaticPlanet; }
    TSituationModel* GetSituation() const { return fSituation; }

    // Display state.
    void HideAllOrbits();
    // This body and its direct children that are not hidden.
    void ShowAllOrbits();
    void RemoveAllCelestialPaths();
    void RemoveAllLocalPaths();
    // Empties every path of the subtree.
    void UpdateAllPaths();
    void ToggleCelestialPath();
    void ToggleLocalPath();
    // The orbit flag, when orbits of the body's class are shown.
    Boolean IsOrbitVisible();
    void GetHighlightColour(RGBColor& outColour) const;
    void WriteDisplayFlags(LStream& stream, SInt16 version);
    void ReadDisplayFlags(LStream& stream, SInt16 version);

    // The state the drawing, the selection of what is drawn and the tool
    // windows read and set directly.
    Boolean fHighlighted = false;
    Boolean fOrbitShown = false;
    TPlanetPath* fCelestialPath = nullptr;   // owned
    TPlanetPath* fLocalPath = nullptr;       // owned
    double fApparentDiameter = 0;            // radians
    Boolean fLargeDisc = false;
    Boolean fDrawnThisPass = false;
    SInt32 fScreenH = 0;
    SInt32 fScreenV = 0;
    double fComaRadius = 0;                  // AU
    TStaticPlanet* fStaticPlanet;            // not owned
    TVector fObserverVector{0, 0, 0};        // observer to body
    double fDistance = 0;
    TVector fRelativePosition{0, 0, 0};      // parent to body
    // Series bodies: longitude, latitude, radius; Keplerian bodies: true
    // anomaly, 0, radius.
    TSphericalVector fSphericalPosition{0, 0, 0};
    double fPositionDate = -1e6;
    double fAccuracyReached = 1e12;
    TFixedVector fDirection{0, 0, 0};        // equator of date
    TFixedVector fViewDirection{0, 0, 0};    // the localizer's view frame
    SInt32 fCoarseStamp = -1;
    SInt32 fRefinedStamp = -1;
    double fLightTimeDate = -1e6;
    Boolean fInside = false;
    SInt32 fPositionStamp = -1;
    SInt16 fMagnitude = kMagnitudeNotComputed;
    TSituationModel* fSituation;
    TLocalizer* fLocalizer = nullptr;
    TPlanetOptions* fPlanetSettings = nullptr;
    TTime* fTime;
    double fElementTime = -1e25;
    ElementRecord fElements;
    TFixedMatrix fOrbitMatrix;               // orbit plane to equator of date
    double fPoleDate = -1e6;
    TFixedMatrix fPoleMatrix;                // transposed: body frame to equator
    TVector fInPlanePosition{0, 0, 0};

protected:
    // The pole matrix at T: equator of date to the body-fixed frame.
    void ComputePoleMatrix(double centuries, TFixedMatrix& outMatrix);
    // Steps 4 to 6 of the coarse geometry: vector, distance, reach,
    // light-time date and directions.
    void ComputeObserverVector(const TVector& observer, double centuries);
    TDynamicPlanet* GetDynamicParent() const;
    // The stored description's orbit; reported when it has none.
    TOrbitalElements* GetOrbit() const;
    // The orbit's mean longitude and, after the recompute interval, the
    // element record and the orbit matrix.
    void UpdateElements(double centuries);

    // --- What the drawing of a pass asks of the model ---
    // (TDynamicPlanetVisibility.cpp, TDynamicPlanetOrbits.cpp)
public:
    // The element record and orbit matrix for T (see UpdateElements).
    void UpdateElementsAt(double centuries) { UpdateElements(centuries); }
    TDynamicPlanet* GetParentBody() const { return GetDynamicParent(); }
    // Whether a system of the size (AU) spans 4 pixels or more at the
    // body's distance; always within 0.0001 AU.
    Boolean IsOrbitResolvable(double scale, double size) const;
    // A moon between its planet and the Sun, whose shadow may fall on it.
    Boolean MayShadowParent();
    // Entry i of the table (by object index) is this body when any child
    // shows its orbit, nil otherwise; the same for the subtree.
    void MarkOrbitParents(TDynamicPlanet** table);
    // The situation's planet options, or the defaults while it has none.
    const TPlanetOptions& PlanetSettings() const;
    // The planet layer's options; nil while there is no planet layer.
    const TPlanetOptions* GetLayerPlanetOptions() const;
    Boolean IsChildOfSun() const;
    // The figure of the orbit about the parent as the observer sees it.
    OrbitFigure MakeOrbitFigure(const TVector& centre);
    // The nearest ancestor with geometry of the stamp, and the parent's
    // position relative to the observer found through it.
    Boolean FindOrbitCentre(SInt32 stamp, TVector& outCentre, TDynamicPlanet*& outCentreBody);
    // The present direction added to the celestial and local paths.
    void AddPathPoints();
    // The situation's location stands on this body, within 10 000 km of
    // its centre.
    Boolean IsObserverOnBody();
    // The depth by which the draw list sorts the body.
    SInt32 DrawListKey();

    // Per drawing pass: the body's orbit drawer, nil between passes.
    std::unique_ptr<TBodyDrawingState> fOrbitDrawer;
};
