// A polygon recorded from the lines drawn through the drawing layer while it
// is open: construct it, move and draw lines, close it, then fill and/or
// outline it, then destroy it.
//
// Either the Toolbox records it (lines then go through the Toolbox, which
// draws the polygon through the port) or the layer keeps the client points
// of the line ends itself and draws the polygon with GDI, closed back to the
// first of them. The starting point of the first line is not one of them.
#pragma once

#include "toolbox/TbDrawingTypes.h"

#include <windows.h>

#include <vector>

class LGDIPolygon {
public:
    // Toolbox recording is used only when asked for and while the layer
    // allows Toolbox lines. A polygon still open is closed first.
    explicit LGDIPolygon(Boolean useToolbox);
    virtual ~LGDIPolygon();
    LGDIPolygon(const LGDIPolygon&) = delete;
    LGDIPolygon& operator=(const LGDIPolygon&) = delete;

    void ClosePolygon();
    // With the pen's pattern (GDI: the layer's brush, winding fill).
    void FillPolygon();
    // With the pen, closing back to the first point.
    void OutlinePolygon();

    bool UsesToolbox() const { return mUsesToolbox; }
    // Client points recorded so far (0 for a Toolbox polygon).
    SInt32 CountPoints() const;
    const std::vector<POINT>& ClientPoints() const { return mPoints; }

private:
    friend class LGDIContext;
    void AddPoint(POINT point);
    bool IsDrawableWithGDI() const;

    // A plain vector: a polygon of the sky is recorded for each of its
    // edges, thousands per drawing pass.
    std::vector<POINT> mPoints;
    Boolean mRecordsPoints = false;
    PolyHandle mToolboxPolygon = nullptr;
    Boolean mUsesToolbox = false;
};
