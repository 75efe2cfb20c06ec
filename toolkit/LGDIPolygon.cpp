/*
 * Records a polygon from drawn lines and paints it, through either the Toolbox or GDI. The
 * constructor registers the object as gGDI.fOpenPolygon and ClosePolygon withdraws it, so one
 * polygon at most is open at a time. mUsesToolbox, fixed at construction, picks the path for
 * closing, filling and outlining.
 */
#include "toolkit/LGDIPolygon.h"

#include "core/UDebugging.h"
#include "toolbox/TbPolygons.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/w_TGDIPortClip.h"
#include "toolkit/w_TGDISelection.h"

namespace {

constexpr SInt32 kReservedPoints = 40;

} // namespace

LGDIPolygon::LGDIPolygon(Boolean useToolbox)
{
    if (gGDI.fOpenPolygon != nullptr) {
        SignalIfNot_(false);
        gGDI.fOpenPolygon->ClosePolygon();
    }
    mUsesToolbox = useToolbox && gGDI.fQuickDrawLinesAllowed;
    if (mUsesToolbox) {
        SignalIfNot_(gGDI.fUseQuickDrawLineTo == kWindowsQTMLLinetosWork);
        mToolboxPolygon = TbOpenPolygon();
        // Without a polygon to record into, lines must stay GDI lines.
        gGDI.fUseQuickDrawLineTo = mToolboxPolygon != nullptr;
    } else {
        mPoints.reserve(kReservedPoints);
        mRecordsPoints = true;
    }
    // If the Toolbox gave no polygon this stays null, and ClosePolygon then leaves the Toolbox
    // alone.
    gGDI.fOpenPolygon = (mToolboxPolygon != nullptr || mRecordsPoints) ? this : nullptr;
}

LGDIPolygon::~LGDIPolygon()
{
    ClosePolygon();
    if (mToolboxPolygon != nullptr)
        TbDisposePolygon(mToolboxPolygon);
}

void LGDIPolygon::ClosePolygon()
{
    // A second close, such as the destructor's after an explicit one, ends here.
    if (gGDI.fOpenPolygon != this)
        return;
    gGDI.fOpenPolygon = nullptr;
    if (!mUsesToolbox)
        return;
    TbClosePolygon();
    SignalIfNot_(gGDI.fUseQuickDrawLineTo);
    gGDI.fUseQuickDrawLineTo = false;
}

SInt32 LGDIPolygon::CountPoints() const
{
    return SInt32(mPoints.size());
}

void LGDIPolygon::AddPoint(POINT point)
{
    if (mRecordsPoints)
        mPoints.push_back(point);
}

bool LGDIPolygon::IsDrawableWithGDI() const
{
    return CountPoints() >= 2 && gGDI.fCurrentDC != nullptr;
}

void LGDIPolygon::FillPolygon()
{
    if (mUsesToolbox) {
        TbPaintPolygon(mToolboxPolygon);
        return;
    }
    if (!IsDrawableWithGDI())
        return;
    gGDI.MakeBrushIfDirty();
    const TGDIPortClip clip(gGDI.fCurrentDC, gGDI.Port(), LGDIContext::BoundsOf(mPoints, 1));
    // Polygon also draws an outline with the selected pen, so an empty pen leaves just the fill.
    TGDISelection noPen(gGDI.fCurrentDC, GetStockObject(NULL_PEN));
    const BOOL worked = Polygon(gGDI.fCurrentDC, mPoints.data(), int(CountPoints()));
    SignalIfNot_(worked);
}

void LGDIPolygon::OutlinePolygon()
{
    if (mUsesToolbox) {
        TbFramePolygon(mToolboxPolygon);
        return;
    }
    if (!IsDrawableWithGDI())
        return;
    gGDI.MakePenIfDirty();
    // The bounds grow by the pen width plus 1, since the line reaches outside the points: a pen of
    // 3 gives a margin of 4.
    const TGDIPortClip clip(gGDI.fCurrentDC, gGDI.Port(), LGDIContext::BoundsOf(mPoints, LGDIContext::PenWidth() + 1));
    TGDISelection hollow(gGDI.fCurrentDC, GetStockObject(NULL_BRUSH));
    Polygon(gGDI.fCurrentDC, mPoints.data(), int(CountPoints()));
}
