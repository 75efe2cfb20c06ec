#include "toolkit/LGDIPolygon.h"

#include "core/LArray.h"
#include "core/UDebugging.h"
#include "toolbox/TbPolygons.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/w_TGDIPortClip.h"
#include "toolkit/w_TGDISelection.h"

namespace {

constexpr SInt32 kReservedPoints = 40;

static_assert(sizeof(POINT) == 8, "a recorded point is a 32-bit x and a 32-bit y");

// Holds the point array still while GDI reads it.
class TArrayLock {
public:
    explicit TArrayLock(const LArray& array) : fArray(array) { fArray.LockArray(); }
    ~TArrayLock() { fArray.UnlockArray(); }
    TArrayLock(const TArrayLock&) = delete;
    TArrayLock& operator=(const TArrayLock&) = delete;

private:
    const LArray& fArray;
};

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
        mPoints = new LArray(sizeof(POINT));
        mPoints->ReserveSpace(kReservedPoints);
    }
    gGDI.fOpenPolygon = (mToolboxPolygon != nullptr || mPoints != nullptr) ? this : nullptr;
}

LGDIPolygon::~LGDIPolygon()
{
    ClosePolygon();
    delete mPoints;
    if (mToolboxPolygon != nullptr)
        TbDisposePolygon(mToolboxPolygon);
}

void LGDIPolygon::ClosePolygon()
{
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
    return mPoints != nullptr ? SInt32(mPoints->GetCount()) : 0;
}

void LGDIPolygon::AddPoint(POINT point)
{
    if (mPoints != nullptr)
        mPoints->InsertItems(1, kArrayIndexLast, &point);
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
    const TGDIPortClip clip(gGDI.fCurrentDC, gGDI.Port());
    TGDISelection noPen(gGDI.fCurrentDC, GetStockObject(NULL_PEN));
    TArrayLock lock(*mPoints);
    const BOOL worked =
        Polygon(gGDI.fCurrentDC, static_cast<const POINT*>(mPoints->ItemAddress(1)), int(CountPoints()));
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
    const TGDIPortClip clip(gGDI.fCurrentDC, gGDI.Port());
    TGDISelection hollow(gGDI.fCurrentDC, GetStockObject(NULL_BRUSH));
    TArrayLock lock(*mPoints);
    Polygon(gGDI.fCurrentDC, static_cast<const POINT*>(mPoints->ItemAddress(1)), int(CountPoints()));
}
