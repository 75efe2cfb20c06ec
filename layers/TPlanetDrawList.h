// The draw list of the solar-system layer: one entry per body worth drawing
// in a pass, sorted so that the farthest body comes first and near bodies
// cover far ones.
#pragma once

#include "core/TSortableArray.h"
#include "toolbox/TbGeometry.h"

class TDynamicPlanet;
class TLayerCanvas;

// The view as the planet layer hands it to the bodies: its half extents
// about the centre of its rectangle, in pixels, and a margin by which
// bodies count as near the view.
struct TPlanetViewBox {
    SInt16 fHorizontalExtent;
    SInt16 fVerticalExtent;
    SInt16 fMargin;
    QDRect fRect;
};

class TPlanetDrawItem {
public:
    TPlanetDrawItem(SInt32 h, SInt32 v, SInt32 depthKey) : fDepthKey(depthKey), fV(v), fH(h) {}
    virtual ~TPlanetDrawItem() = default;

    virtual void DrawItem(TLayerCanvas* scene, Boolean moving, const VRect& rect) = 0;

    SInt32 fDepthKey;   // larger is farther
    SInt32 fV;
    SInt32 fH;
};

class TPlanetBodyDrawItem : public TPlanetDrawItem {
public:
    TPlanetBodyDrawItem(SInt32 h, SInt32 v, SInt32 depthKey, Boolean hasPath, Boolean inView,
                        Boolean shadow, double time, TDynamicPlanet* body)
        : TPlanetDrawItem(h, v, depthKey), fBody(body), fHasPath(hasPath), fInView(inView),
          fShadow(shadow), fTime(time)
    {
    }

    // The body between the far and the near halves of its children's
    // orbits. Its paths and label are not drawn yet.
    void DrawItem(TLayerCanvas* scene, Boolean moving, const VRect& rect) override;

    TDynamicPlanet* fBody;   // not owned
    Boolean fHasPath;
    Boolean fInView;
    // Listed for the shadow it casts, whether or not it is in view.
    Boolean fShadow;
    // Dynamical centuries of the body's computed position.
    double fTime;
};

// Owns its entries.
class TPlanetDrawList : public TSortableArray {
public:
    ~TPlanetDrawList() override;

    void AddItem(TPlanetDrawItem* item);
    TPlanetDrawItem* ItemAt(ArrayIndexT index) const;
    // 1 when the later entry is farther, so that sorting puts the farthest
    // first; entries of equal keys are never exchanged.
    Boolean IsOutOfOrder(const void* first, const void* second) const override;
};
