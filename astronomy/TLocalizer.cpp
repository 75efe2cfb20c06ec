/*
 * Holds five rotation matrices, each taking one reference frame into the view's frame, and turns
 * vectors with them. Changes of time, location or orientation only mark the set dirty; the next
 * read goes through RebuildIfDirty to RebuildFrames, which gathers the location, precession and
 * obliquity matrices and lets the Build method of the current orientation combine them.
 * Conversions between two frames pass through the view frame: forwards by the source's matrix,
 * then back by the transpose of the target's.
 */
#include "astronomy/TLocalizer.h"

#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocation.h"
#include "core/UDebugging.h"
#include "astronomy/TSituationModel.h"

constinit const TFixedMatrix kIdentityFixedMatrix(kUnitFixed, 0, 0,
                                                  0, kUnitFixed, 0,
                                                  0, 0, kUnitFixed);

// Columns: the galactic x, y and z axes in J2000 equatorial coordinates.
constinit const TFixedMatrix kGalacticToJ2000Matrix(-117844341, 1061094213, -1863297556,
                                                    -1875691959, -955263687, -425366898,
                                                    -1039027635, 1604131024, 979219695);

namespace {

// With column vectors the right-hand factor acts first: Product(a, b) turns a vector by b and then
// by a. The Build methods depend on this order.
TFixedMatrix Product(const TFixedMatrix& a, const TFixedMatrix& b)
{
    TFixedMatrix result;
    result.MatrixProduct(a, b);
    return result;
}

TFixedMatrix Transposed(const TFixedMatrix& matrix)
{
    TFixedMatrix result;
    result.TransposedMatrix(matrix);
    return result;
}

// Relies on the kinds being consecutive, 1 to 6. A new kind must extend this range as well as
// MatrixOfKind.
bool IsKnownKind(UInt8 kind)
{
    return kind >= frame_Local && kind <= frame_View;
}

SInt32 DefaultOrientation()
{
    return gSituationHost != nullptr ? gSituationHost->GetDefaultOrientation()
                                     : kFallbackOrientation;
}

} // namespace

// The host's default orientation is taken unchecked; RepairOrientation deals with a bad one at
// first use. Marking the frames dirty here already brings the change count to 1.
TLocalizer::TLocalizer(TSituationModel* situation)
    : fOrientation(DefaultOrientation()), fSituation(situation)
{
    MarkFramesDirty();
    if (fSituation != nullptr)
        fSituation->AddReceiver(this);
}

TLocalizer::~TLocalizer() = default;

void TLocalizer::ReceiveMessage(SInt32 message, void* parameter)
{
    // An orientation command arrives as the message number itself, and that same number is stored
    // as the orientation.
    if (IsOrientationCommand(message))
        SetOrientation(message);
    else if (message == msg_LocationChanged || message == msg_TimeChanged)
        MarkFramesDirty();
}

void TLocalizer::SetOrientation(SInt32 orientation)
{
    if (orientation == fOrientation)
        return;
    // Sent while the old orientation is still in force, so receivers can still ask for it. The
    // closing message follows the dirty mark, so a receiver reading a matrix then gets the new
    // frames.
    NotifyReceivers(msg_OrientationChanging, nullptr);
    fOrientation = orientation;
    MarkFramesDirty();
    NotifyReceivers(msg_OrientationChanged, nullptr);
}

// Corrects the field without messages or a dirty mark. None is needed: the constructor and
// SetOrientation left the frames dirty, and RebuildFrames repairs the value before it builds from
// it.
void TLocalizer::RepairOrientation()
{
    if (IsOrientationCommand(fOrientation))
        return;
    SignalString_("No Orientation set up!.");
    fOrientation = cmd_LocalOrientation;
}

Boolean TLocalizer::IsLocalOrientation()
{
    RepairOrientation();
    return fOrientation == cmd_LocalOrientation;
}

FrameKind TLocalizer::GetOrientationFrameKind()
{
    RepairOrientation();
    switch (fOrientation) {
    case cmd_EquatorialOrientation:
        return frame_EquatorOfDate;
    case cmd_EclipticOrientation:
        return frame_EclipticOfDate;
    case cmd_GalacticOrientation:
        return frame_Galactic;
    default:
        return frame_Local;
    }
}

void TLocalizer::MarkFramesDirty()
{
    // Count and flag change before the message, so a receiver that reads a matrix at once triggers
    // a rebuild instead of getting stale values.
    ++fChangeCount;
    fDirty = true;
    NotifyReceivers(msg_FramesDirty, nullptr);
}

void TLocalizer::GetLocationMatrix(TFixedMatrix& outMatrix) const
{
    // A situation still being put together has no location yet: its local
    // frame is then the equator of date.
    outMatrix = kIdentityFixedMatrix;
    if (fSituation != nullptr && fSituation->fXLocation != nullptr)
        fSituation->fXLocation->CopyOrientationMatrix(outMatrix);
}

void TLocalizer::RebuildFrames()
{
    TFixedMatrix location, fromJ2000, toJ2000, obliquity;
    GetLocationMatrix(location);
    // Without a time (a situation still being put together) every frame of
    // date is that of J2000.
    fromJ2000 = toJ2000 = obliquity = kIdentityFixedMatrix;
    if (fSituation != nullptr && fSituation->fTime != nullptr) {
        TTime* time = fSituation->fTime;
        time->GetPrecessionMatrix(fromJ2000, false);
        time->GetPrecessionMatrix(toJ2000, true);
        time->GetObliquityMatrix(obliquity);
    }

    // After this the orientation is one of the commands, so the default case below stands for the
    // local orientation alone.
    RepairOrientation();
    switch (fOrientation) {
    case cmd_EquatorialOrientation:
        BuildEquatorial(location, fromJ2000, obliquity);
        break;
    case cmd_EclipticOrientation:
        BuildEcliptic(location, fromJ2000, obliquity);
        break;
    case cmd_GalacticOrientation:
        BuildGalactic(location, toJ2000, obliquity);
        break;
    default:
        BuildLocal(location, fromJ2000, obliquity);
        break;
    }

    // The truncating products shorten the rows a little each time.
    fEquatorOfDateMatrix.Orthonormalize();
    fJ2000Matrix.Orthonormalize();
    fEclipticMatrix.Orthonormalize();
    fGalacticMatrix.Orthonormalize();
    fLocalMatrix.Orthonormalize();
    NotifyReceivers(msg_FramesRebuilt, nullptr);
    fDirty = false;
}

// The view is the horizon, so the location matrix comes last in each chain: J2000 is first
// precessed to date, the ecliptic first tilted to the equator, and the galactic frame goes by way
// of J2000. fJ2000Matrix must be set before the galactic product uses it.
void TLocalizer::BuildLocal(const TFixedMatrix& location, const TFixedMatrix& fromJ2000,
                            const TFixedMatrix& obliquity)
{
    fLocalMatrix = kIdentityFixedMatrix;
    fEquatorOfDateMatrix = location;
    fJ2000Matrix = Product(location, fromJ2000);
    fEclipticMatrix = Product(location, obliquity);
    fGalacticMatrix = Product(fJ2000Matrix, kGalacticToJ2000Matrix);
}

// The view is the equator of date, where precession and obliquity already lead, so no further turn
// is needed. The location matrix leads away from it to the horizon, hence its transpose for the
// local frame.
void TLocalizer::BuildEquatorial(const TFixedMatrix& location, const TFixedMatrix& fromJ2000,
                                 const TFixedMatrix& obliquity)
{
    fLocalMatrix = Transposed(location);
    fEquatorOfDateMatrix = kIdentityFixedMatrix;
    fJ2000Matrix = Product(kIdentityFixedMatrix, fromJ2000);
    fEclipticMatrix = Product(kIdentityFixedMatrix, obliquity);
    fGalacticMatrix = Product(fromJ2000, kGalacticToJ2000Matrix);
}

// Each frame is brought to the equator of date and then turned by the transposed obliquity, which
// leads from there to the ecliptic.
void TLocalizer::BuildEcliptic(const TFixedMatrix& location, const TFixedMatrix& fromJ2000,
                               const TFixedMatrix& obliquity)
{
    const TFixedMatrix toEcliptic = Transposed(obliquity);
    fLocalMatrix = Product(toEcliptic, Transposed(location));
    fEquatorOfDateMatrix = toEcliptic;
    fJ2000Matrix = Product(toEcliptic, fromJ2000);
    fEclipticMatrix = kIdentityFixedMatrix;
    fGalacticMatrix = Product(fJ2000Matrix, kGalacticToJ2000Matrix);
}

// Takes the precession in the other direction from its siblings: frames of date go back to J2000
// first, then into the galactic axes. J2000 itself needs only the constant matrix transposed, so
// it doesn't depend on the date.
void TLocalizer::BuildGalactic(const TFixedMatrix& location, const TFixedMatrix& toJ2000,
                               const TFixedMatrix& obliquity)
{
    const TFixedMatrix fromJ2000Galactic = Transposed(kGalacticToJ2000Matrix);
    const TFixedMatrix fromDate = Product(fromJ2000Galactic, toJ2000);
    fLocalMatrix = Product(fromDate, Transposed(location));
    fEquatorOfDateMatrix = fromDate;
    fJ2000Matrix = fromJ2000Galactic;
    fEclipticMatrix = Product(fromDate, obliquity);
    fGalacticMatrix = kIdentityFixedMatrix;
}

void TLocalizer::RebuildIfDirty()
{
    if (fDirty)
        RebuildFrames();
}

// Doesn't rebuild, so callers must call RebuildIfDirty first. Nil also stands for the view frame,
// which callers test for beforehand.
const TFixedMatrix* TLocalizer::MatrixOfKind(UInt8 kind) const
{
    switch (kind) {
    case frame_Local:
        return &fLocalMatrix;
    case frame_Galactic:
        return &fGalacticMatrix;
    case frame_EclipticOfDate:
        return &fEclipticMatrix;
    case frame_EquatorJ2000:
        return &fJ2000Matrix;
    case frame_EquatorOfDate:
        return &fEquatorOfDateMatrix;
    default:
        return nullptr;
    }
}

void TLocalizer::GetFrameMatrix(UInt8 kind, TFixedMatrix& outMatrix)
{
    RebuildIfDirty();
    if (kind == frame_View)
        outMatrix = kIdentityFixedMatrix;
    else if (const TFixedMatrix* matrix = MatrixOfKind(kind))
        outMatrix = *matrix;
}

void TLocalizer::FrameToView(UInt8 kind, const TFixedVector& in, TFixedVector& out)
{
    RebuildIfDirty();
    if (kind == frame_View)
        out = in;
    else if (const TFixedMatrix* matrix = MatrixOfKind(kind))
        out.SetToProduct(*matrix, in);
}

// The transpose undoes a rotation only while the matrix rows are perpendicular and of unit length,
// which is why RebuildFrames orthonormalizes each matrix.
void TLocalizer::ViewToFrame(UInt8 kind, const TFixedVector& in, TFixedVector& out)
{
    RebuildIfDirty();
    if (kind == frame_View)
        out = in;
    else if (const TFixedMatrix* matrix = MatrixOfKind(kind))
        out.SetToTransposedProduct(*matrix, in);
}

void TLocalizer::ConvertBetweenFrames(UInt8 fromKind, UInt8 toKind, const TFixedVector& in,
                                      TFixedVector& out)
{
    // Half a conversion would leave a vector of the wrong frame behind.
    if (!IsKnownKind(fromKind) || !IsKnownKind(toKind))
        return;
    // out carries the intermediate view vector. From kind 4 to kind 2, for instance, it is
    // multiplied by fJ2000Matrix, then by the transpose of fGalacticMatrix.
    FrameToView(fromKind, in, out);
    ViewToFrame(toKind, out, out);
}

// The view's orientation cancels out. In the local case the matrices are location x precession and
// location, so the second step removes the location and leaves pure precession.
void TLocalizer::J2000ToEquatorialOfDate(TFixedVector& ioVector)
{
    RebuildIfDirty();
    ioVector.SetToProduct(fJ2000Matrix, ioVector);
    ioVector.SetToTransposedProduct(fEquatorOfDateMatrix, ioVector);
}

void TLocalizer::EquatorialOfDateToJ2000(TFixedVector& ioVector)
{
    RebuildIfDirty();
    ioVector.SetToProduct(fEquatorOfDateMatrix, ioVector);
    ioVector.SetToTransposedProduct(fJ2000Matrix, ioVector);
}

// Starts from identity, so without a time the two conversions below leave their vector unchanged.
void TLocalizer::GetObliquityMatrix(TMatrix& outMatrix) const
{
    outMatrix = TMatrix(1, 0, 0, 0, 1, 0, 0, 0, 1);
    if (fSituation != nullptr && fSituation->fTime != nullptr)
        fSituation->fTime->GetObliquityMatrix(outMatrix);
}

// Takes the obliquity from the time rather than from the frame matrices, so the result doesn't
// depend on the view's orientation.
void TLocalizer::EclipticToEquatorial(TVector& ioVector)
{
    RebuildIfDirty();
    TMatrix obliquity;
    GetObliquityMatrix(obliquity);
    ioVector = MatrixTimesVector(obliquity, ioVector);
}

void TLocalizer::EquatorialToEcliptic(TVector& ioVector)
{
    RebuildIfDirty();
    TMatrix obliquity;
    GetObliquityMatrix(obliquity);
    ioVector.SetToTransposedProduct(obliquity, ioVector);
}
