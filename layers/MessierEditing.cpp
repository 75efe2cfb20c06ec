/*
 * Turns a key press into a small change of an object's four corner vectors, and writes the whole
 * object list out on request. EditMessierObject derives a step from the object's size on the
 * screen and hands it to the turn, stretch and move functions, which change the object in place.
 * The radius that sets the next step is computed again after a stretch, the one change that alters
 * the corners' distances. Saving runs from the dialog through RewriteMessierFile, whose error code
 * is shown to the user.
 */
#include "layers/MessierEditing.h"

#include "astronomy/AstroConstants.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "core/w_LFileDialog.h"
#include "layers/TMessierLayerHandler.h"
#include "layers/TMessierObject.h"
#include "layers/TMessierSelection.h"
#include "toolkit/UModalDialogs.h"

#include <cmath>

namespace {

// A turn of a quarter degree per unit of step.
constexpr double kTurnPerStep = 0.004363323129985824;
// At a radius of 100 pixels the step is 250 / 100 = 2.5 and the share 0.004 * 2.5 = 0.01, so an
// edge of 140 pixels gains or loses 1.4 pixels at each end.
constexpr double kStretchPerStep = 0.004;
constexpr double kMovePerStep = 0.01;
// One step is 250 pixels' worth of the object's radius on the screen.
constexpr double kStepPixels = 250.0;
constexpr double kAltStepDivisor = 5.0;

constexpr SInt16 kFirstTypeFixed = 24, kSecondTypeFixed = 40, kThirdTypeFixed = 73;

constexpr const char* kFilePrompt = "Name of Messier file:";
constexpr const char* kProposedName = "Messier";
constexpr SInt16 kDataToolTexts = 10070;
constexpr SInt16 kNotWrittenTitleItem = 17;
constexpr SInt16 kNotWrittenItem = 18;

TVector AsVector(const TFixedVector& fixed)
{
    return TVector(fixed);
}

// The vector has to be brought back to length 1 first: moving the ends of a chord apart leaves
// them longer than 1, and a coordinate could then pass 1.0, the most the fixed-point form holds.
TFixedVector AsUnitFixed(TVector vector)
{
    vector.NormalizeVector();
    return TFixedVector(vector);
}

// Each corner is operand and result at once, so SetToProduct must allow its source to be its
// target.
void Transform(TMessierObject& object, const TFixedMatrix& matrix, Boolean centreToo)
{
    for (TFixedVector* corner : {&object.fNorthEast, &object.fNorthWest, &object.fSouthEast, &object.fSouthWest})
        corner->SetToProduct(matrix, *corner);
    if (centreToo)
        object.fCentre.SetToProduct(matrix, object.fCentre);
}

// Moves a and b apart (grow) or together by k of their distance each.
void SpreadPair(TFixedVector& a, TFixedVector& b, double k, Boolean grow)
{
    TVector va = AsVector(a), vb = AsVector(b);
    TVector d(va.x - vb.x, va.y - vb.y, va.z - vb.z);
    const double length = d.VectorLength();
    // Coinciding ends have no direction to part along, so the pair stays as it is.
    if (length == 0.0)
        return;
    // Both ends move by k of the old distance, which becomes 1 + 2k or 1 - 2k times as long: with
    // k = 0.01, 102 % or 98 %, before the ends are brought back to unit length.
    d.ScaleToLength(length * k);
    const double sign = grow ? 1.0 : -1.0;
    va = TVector(va.x + sign * d.x, va.y + sign * d.y, va.z + sign * d.z);
    vb = TVector(vb.x - sign * d.x, vb.y - sign * d.y, vb.z - sign * d.z);
    a = AsUnitFixed(va);
    b = AsUnitFixed(vb);
}

} // namespace

Boolean EditMessierObject(TMessierObject& object, UInt8 character, Boolean altDown, const SMessierEditView& view)
{
    const double radiusPixels = MessierRadians(object.fAngularRadius) * view.pixelsPerRadian;
    // Put as a negation so that a radius that is not a number is turned away along with zero and
    // negative ones, ahead of the division. This refuses 'p' too, though it needs no step.
    if (!(radiusPixels > 0.0))
        return false;
    double step = kStepPixels / radiusPixels;
    if (altDown)
        step /= kAltStepDivisor;
    switch (character) {
    case 'r': TurnMessierObject(object, false, step); return true;
    case 't': TurnMessierObject(object, true, step); return true;
    case 's': StretchMessierObject(object, true, true, step); return true;
    case 'd': StretchMessierObject(object, true, false, step); return true;
    case 'x': StretchMessierObject(object, false, true, step); return true;
    case 'c': StretchMessierObject(object, false, false, step); return true;
    case kRightArrowKey: MoveMessierObject(object, 1, true, step); return true;
    case kLeftArrowKey: MoveMessierObject(object, 1, false, step); return true;
    case kUpArrowKey: MoveMessierObject(object, 2, true, step); return true;
    case kDownArrowKey: MoveMessierObject(object, 2, false, step); return true;
    case '1': MoveMessierObject(object, 3, true, step); return true;
    case '2': MoveMessierObject(object, 3, false, step); return true;
    case 'p': StoreMessierZoom(object, view.skyWidth, view.pixelsPerRadian); return true;
    default: return false;
    }
}

// A turn of the whole object about an axis of the frame, by a hundredth of
// the step times the object's width.
void MoveMessierObject(TMessierObject& object, SInt32 axis, Boolean positive, double step)
{
    const TVector ne = AsVector(object.fNorthEast), nw = AsVector(object.fNorthWest);
    const double width = TVector(ne.x - nw.x, ne.y - nw.y, ne.z - nw.z).VectorLength();
    // With a radius of 100 pixels (step 2.5) and a width of 140, the angle is worth 0.01 * 2.5 *
    // 140 = 3.5 pixels. Coinciding northern corners give an angle of 0 and no movement.
    const double angle = (positive ? 1.0 : -1.0) * kMovePerStep * step * width;
    SInt32 s = 0, c = 0;
    FixedSineCosine(angle, s, c);
    TFixedMatrix matrix;
    // Each matrix leaves one coordinate alone: z for axis 1, y for axis 2, x for any other value.
    switch (axis) {
    case 1: matrix = TFixedMatrix(c, s, 0, -s, c, 0, 0, 0, kUnitFixed); break;
    case 2: matrix = TFixedMatrix(c, 0, s, 0, kUnitFixed, 0, -s, 0, c); break;
    default: matrix = TFixedMatrix(kUnitFixed, 0, 0, 0, c, s, 0, -s, c); break;
    }
    Transform(object, matrix, true);
}

// Each edge changes by a share of its own length, so opposite edges of unequal length keep their
// proportion.
void StretchMessierObject(TMessierObject& object, Boolean width, Boolean grow, double step)
{
    const double k = kStretchPerStep * step;
    if (width) {
        SpreadPair(object.fNorthEast, object.fNorthWest, k, grow);
        SpreadPair(object.fSouthEast, object.fSouthWest, k, grow);
    } else {
        SpreadPair(object.fNorthEast, object.fSouthEast, k, grow);
        SpreadPair(object.fNorthWest, object.fSouthWest, k, grow);
    }
    ComputeAngularRadius(object);
}

// A rotation of the corners about the centre's direction.
void TurnMessierObject(TMessierObject& object, Boolean positive, double step)
{
    const double theta = (positive ? 1.0 : -1.0) * step * kTurnPerStep;
    const double c = std::cos(theta), s = std::sin(theta);
    TVector axis = AsVector(object.fCentre);
    axis.NormalizeVector();
    const double x = axis.x, y = axis.y, z = axis.z;
    // Rotation about a unit axis; the terms hold only for length 1, hence the normalizing above.
    // For the axis (0, 0, 1) the rows become (c, -s, 0), (s, c, 0) and (0, 0, 1).
    const TMatrix turn((1 - x * x) * c + x * x, x * y * (1 - c) - s * z, s * y + x * z * (1 - c),
                       s * z + x * y * (1 - c), (1 - y * y) * c + y * y, y * z * (1 - c) - s * x,
                       x * z * (1 - c) - s * y, s * x + y * z * (1 - c), (1 - z * z) * c + z * z);
    // The centre lies on the axis and would not move, so it is left out and gathers no rounding.
    Transform(object, TFixedMatrix(turn), false);
}

void StoreMessierZoom(TMessierObject& object, SInt32 skyWidth, double pixelsPerRadian)
{
    // The field is the width over the scale: 800 pixels at 16000 per radian are 0.05 radian.
    // Without a positive scale the stored zoom stays.
    if (pixelsPerRadian > 0.0)
        object.fZoomFieldOfView = SInt32(skyWidth / pixelsPerRadian * kUnitFixed);
}

OSErr RewriteMessierFile(TMessierLayerHandler& handler, const std::string& path)
{
    // These are the handler's own objects, so the new types stay in memory even when the write
    // fails.
    handler.GetObject(kFirstTypeFixed).fType = messierType_DiffuseNebula;
    handler.GetObject(kSecondTypeFixed).fType = messierType_DoubleStar;
    handler.GetObject(kThirdTypeFixed).fType = messierType_OpenCluster;
    return WriteMessierFileAt(path, handler.GetObjects());
}

Boolean AskMessierFileToSave(FileSpec& outSpec)
{
    LFileDialog dialog;
    dialog.SetDialogTitle(LString255(kFilePrompt).AsStringPtr());
    LString255 title;
    return dialog.AskSaveFile(outSpec, title, LString255(kProposedName).AsStringPtr());
}

void TellMessierFileNotWritten(const FileSpec& spec, OSErr err)
{
    std::string text = IndexedString(kDataToolTexts, kNotWrittenItem);
    const std::string why = "\"" + TbFileSpecPath(spec) + "\" (error " + std::to_string(err) + ")";
    // Only the first star gives way to the path and error number; a text without a star is shown
    // unchanged.
    if (const size_t star = text.find('*'); star != std::string::npos)
        text.replace(star, 1, why);
    UModalDialogs::ShowMessageText(kDataToolTexts, kNotWrittenTitleItem, LString255(text.c_str()).AsStringPtr());
}

void SaveEditedMessierFile()
{
    TMessierLayerHandler* handler = FindMessierHandler();
    if (handler == nullptr) {
        SignalString_("messierLayerHandler == NULL");
        return;
    }
    FileSpec target;
    // Cancelling ends the command silently, with no object's type touched yet.
    if (!AskMessierFileToSave(target))
        return;
    if (const OSErr err = RewriteMessierFile(*handler, TbFileSpecPath(target)); err != noErr)
        TellMessierFileNotWritten(target, err);
}
