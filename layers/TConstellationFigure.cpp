/*
 * Places, draws, edits and stores the pictures laid over the constellations. Each figure is a
 * centre and four corner vectors on the unit sphere, and LoadFigures fills the whole set once,
 * from a checked figure file or by PlaceFigure at the constellation centres, before handing it to
 * the TConstellationData. Drawing projects those vectors, enlarges the corners about the projected
 * centre and fills a textured shape while the buffer is locked. Editing keys change the same
 * vectors in place, and saving writes them in the field order that reading expects.
 */
#include "layers/TConstellationFigure.h"

#include "astronomy/FixedVectorAngles.h"
#include "core/LFileStream.h"
#include "core/LHandleStream.h"
#include "core/UDebugging.h"
#include "core/w_LFileDialog.h"
#include "core/w_UAtomicFile.h"
#include "layers/DamagedDataFiles.h"
#include "layers/TConstellationData.h"
#include "renderer/TPictTexture.h"
#include "renderer/TProjector.h"
#include "renderer/UTexturedTriangle.h"
#include "toolbox/TbByteOrder.h"
#include "toolbox/TbMemory.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

namespace {

// 1.0 in 16.16 fixed point, the form in which fSize is stored.
constexpr double kFixed16 = 65536.0;
// Pictures projected larger than this (pixels, corner to corner, magnified)
// would take too long to fill.
constexpr SInt32 kLargestPicture = 3000;
// Below this diagonal (pixels) a picture shows nothing of itself.
constexpr SInt32 kSmallestPicture = 15;
// A picture stretched more than this many times its own size is too coarse.
constexpr double kCoarsestStretch = 10.0;
// The level limits before any picture has been loaded.
constexpr SInt32 kDefaultUpperLimit = 300;
constexpr SInt32 kDefaultLowerLimit = 150;
constexpr SInt16 kDimmedShading = 400;
constexpr SInt16 kKeyedShading = 200;
// A quarter degree: the turn of one 'r' or 't' step.
constexpr double kTurnStep = 0.004363323129985824;
// The share of the stored side from corner 0 to corner 1 that a move covers at an edit step of 1.
constexpr double kMoveStep = 0.01;
constexpr double kStretchStep = 0.004;
constexpr double kAltStepDivisor = 5.0;
// The picture size in pixels at which EditStep gives exactly 1.
constexpr double kEditStepScale = 2000.0;

TVector Unit(TVector v)
{
    v.NormalizeVector();
    return v;
}

TVector Scaled(TVector v, double length)
{
    v.SafeScaleToLength(length);
    return v;
}

TVector Cross(const TVector& a, const TVector& b)
{
    TVector out;
    out.SetToCrossProduct(a, b);
    return out;
}

// Takes a coordinate already multiplied by 256 and gives 16.16. The cast drops anything finer than
// 1/256 pixel: 100.5 pixels arrives as 25728 and leaves as 6586368, which is 100.5 x 65536.
SInt32 Fixed16(double pixels24_8)
{
    return SInt32(pixels24_8) << 8;
}

} // namespace

TConstellationFigure::TConstellationFigure() : fPicture(std::make_unique<TPictTexture>())
{
}

TConstellationFigure::~TConstellationFigure() = default;

void TConstellationFigure::PlaceFigure(const TFixedVector& centre, SInt32 size, SInt16 pictureID,
                                       SInt32 magnification)
{
    const TVector c(centre);
    // Half the side in radians, divided by the magnification because DrawFigure multiplies the
    // corner offsets by it again. The default size 26214 (0.4) with magnification 6 gives about
    // 0.0333.
    const double h = size / kFixed16 * 0.5 / magnification;
    const TVector u = Scaled(Cross(c, TVector(0, 0, 1)), h);
    // w lies in the plane of c and u, so the cross product of c and w is perpendicular to both,
    // which makes u and v the two half sides of a square touching the sphere at c.
    const TVector w = Unit(VectorSum(c, u));
    const TVector v = Scaled(Cross(c, w), h);
    fCentre = centre;
    // The corner order is relied on elsewhere: 0-1 and 2-3 are the sides along u, 0-2 and 1-3 the
    // sides along v, and 0-3 is a diagonal. Stretch's callers, RecomputeSize and DrawFigure all
    // depend on it.
    fCorners[0] = TFixedVector(Unit(VectorSum(VectorSum(c, v), u)));
    fCorners[1] = TFixedVector(Unit(VectorDifference(VectorSum(c, v), u)));
    fCorners[2] = TFixedVector(Unit(VectorSum(VectorDifference(c, v), u)));
    fCorners[3] = TFixedVector(Unit(VectorDifference(VectorDifference(c, v), u)));
    // For the default placement this is 500 / 0.0333, or 15000 pixels per radian.
    fReferenceScale = SInt32(500.0 / h);
    fPictureID = pictureID;
    fMagnification = magnification;
    RecomputeSize();
}

// Measures the diagonal, not the side, and includes the magnification. A default picture placed
// with a side of 0.4 radians therefore ends up with an fSize of about 0.57 radians.
void TConstellationFigure::RecomputeSize()
{
    fSize = SInt32(std::rint(AngleBetweenVectors(&fCorners[0], &fCorners[3]) * fMagnification * kFixed16));
}

// The reads must keep the order and widths of WriteFigure, 74 bytes in all, because the records
// follow each other without separators and one slip would shift every later one.
void TConstellationFigure::ReadFigure(LStream& stream)
{
    fCentre.ReadFixedVector(stream);
    for (TFixedVector& corner : fCorners)
        corner.ReadFixedVector(stream);
    fSize = stream.ReadInt32();
    fPictureID = stream.ReadInt16();
    fMagnification = stream.ReadInt32();
    fReferenceScale = stream.ReadInt32();
    // The picture ID may have changed, so the size kept for the old picture is dropped and the
    // next draw reads it afresh.
    fCachedWidth = -1;
    fCachedHeight = -1;
}

void TConstellationFigure::WriteFigure(LStream& stream) const
{
    fCentre.WriteFixedVector(stream);
    for (const TFixedVector& corner : fCorners)
        corner.WriteFixedVector(stream);
    stream.WriteInt32(fSize);
    stream.WriteInt16(fPictureID);
    stream.WriteInt32(fMagnification);
    stream.WriteInt32(fReferenceScale);
}

// Compares the diagonal, divided by the quality's pixel step, with the picture's longer side and
// half of it. For a 400 by 300 picture the limits are 400 and 200: a diagonal of 500 at quality 2
// counts as 250 and gives the half level, or the quarter level with lowerDetail.
UInt8 TConstellationFigure::ChooseLevel(double diagonal, SInt32 quality, Boolean lowerDetail) const
{
    double upper = kDefaultUpperLimit, lower = kDefaultLowerLimit;
    if (fCachedWidth >= 0) {
        upper = std::max(fCachedWidth, fCachedHeight);
        lower = upper / 2;
    }
    const double divisor = quality == 1 ? 3 : quality == 2 ? 2 : 1;
    const double e = diagonal / divisor;
    UInt8 level = e < lower ? kTextureLevelQuarter : e < upper ? kTextureLevelHalf : kTextureLevelFull;
    // Stepping down by one relies on the level constants being consecutive, with the quarter level
    // the lowest.
    if (lowerDetail && level > kTextureLevelQuarter)
        --level;
    return level;
}

Boolean TConstellationFigure::DrawFigure(TProjector& projector, TScreenEnvironment& buffer, const VRect& bounds,
                                         SInt32 quality, SInt32 brightness, Boolean lowerDetail)
{
    // A first pass in whole pixels on one diagonal rejects most unsuitable pictures before the
    // subpixel projection and the picture load.
    VPoint p1{}, p4{};
    if (!projector.ProjectToPoint(kEquatorJ2000Frame, &fCorners[0], &p1) ||
        !projector.ProjectToPoint(kEquatorJ2000Frame, &fCorners[3], &p4))
        return false;
    // The horizontal and vertical distances are summed in 64 bits, so corners projected far apart
    // cannot overflow. The sum is never less than the straight diagonal, so the box built from it
    // below errs on the large side.
    const SInt64 span = (std::llabs(SInt64(p1.h) - p4.h) + std::llabs(SInt64(p1.v) - p4.v)) * fMagnification;
    if (span > kLargestPicture)
        return false;
    const SInt64 midH = (SInt64(p1.h) + p4.h) / 2, midV = (SInt64(p1.v) + p4.v) / 2, half = span / 2;
    if (midH + half < bounds.left || midH - half > bounds.right || midV + half < bounds.top ||
        midV - half > bounds.bottom)
        return false;

    VPoint centre{}, corners[4]{};
    if (!projector.ProjectToSubpixel(kEquatorJ2000Frame, &fCentre, &centre))
        return false;
    // One corner that cannot be projected is enough to give up, since the shape needs them all.
    for (int i = 0; i < 4; ++i) {
        if (!projector.ProjectToSubpixel(kEquatorJ2000Frame, &fCorners[i], &corners[i]))
            return false;
    }
    // 24.8 to doubles in pixels, magnified about the centre.
    double h[4], v[4];
    for (int i = 0; i < 4; ++i) {
        // Only the offset from the centre is enlarged: with magnification 6, a corner 10 pixels
        // right of the centre ends up 60 pixels right of it.
        h[i] = centre.h / 256.0 + fMagnification * (corners[i].h - centre.h) / 256.0;
        v[i] = centre.v / 256.0 + fMagnification * (corners[i].v - centre.v) / 256.0;
    }
    const double dh = std::fabs(h[0] - h[3]), dv = std::fabs(v[0] - v[3]);
    // An estimate of the length without a square root: offsets of 400 and 300 give 400 + 75 = 475,
    // where the true length is 500.
    const double diagonal = std::max(dh, dv) + std::min(dh, dv) / 4;
    if (diagonal < kSmallestPicture)
        return false;

    // The level follows the picture's own size from the first pass on: it
    // is read from the picture, which the level's pixels would give only
    // after a load, and cut to whole quarters.
    if (fCachedWidth < 0)
        ReadPictureSize(kPictureResourceType, fPictureID, kAnyResourceFile, fCachedWidth, fCachedHeight);
    const UInt8 level = ChooseLevel(diagonal, quality, lowerDetail);
    // From here on each way out must unlock the buffer, and once the picture is loaded it must be
    // released as well.
    buffer.LockForDirectAccess();
    if (!fPicture->LoadPicture(kPictureResourceType, fPictureID, level, &buffer, kAnyResourceFile)) {
        buffer.UnlockDirectAccess();
        return false;
    }
    // Compared with width plus height of the picture itself, not of the level loaded: a 100 by 100
    // picture is refused once the diagonal passes 2000 pixels.
    if (diagonal / double(fCachedWidth + fCachedHeight) > kCoarsestStretch) {
        fPicture->ReleasePicture();
        buffer.UnlockDirectAccess();
        return false;
    }
    TexturedShape shape{};
    shape.destination = buffer.GetPixMap();
    shape.destinationBase = buffer.fBaseAddress;
    // The vertical coordinate goes first in a VPoint. Corners 0 to 2 define the shape; corner 3
    // has served only the projection and size tests.
    shape.a = VPoint{Fixed16(v[0] * 256), Fixed16(h[0] * 256)};
    shape.b = VPoint{Fixed16(v[1] * 256), Fixed16(h[1] * 256)};
    shape.c = VPoint{Fixed16(v[2] * 256), Fixed16(h[2] * 256)};
    shape.source = fPicture->GetTexturePixMap();
    shape.sourceBase = fPicture->GetTextureBase();
    shape.sourceRect = fPicture->GetTextureRect();
    shape.sourceRows = fPicture->GetRowTable();
    // The same 3, 2, 1 as the divisor in ChooseLevel, so a coarser step goes with a smaller
    // texture.
    shape.step = quality == 1 ? 3 : quality == 2 ? 2 : 1;
    shape.key = buffer.ColourToPixel(RGBColor{0, 0, 0});
    shape.keyBlocks = fPicture->GetKeyBlocks();
    // Dimming needs both a buffer with a bit depth shift above 0 and a brightness below 0x10000;
    // otherwise the picture is filled in the keyed mode.
    const Boolean dimmed = buffer.GetBitDepthShift() > 0 && brightness < 0x10000;
    shape.mode = dimmed ? kDimmedShading : kKeyedShading;
    shape.brightness = brightness;
    FillTexturedTriangle(shape);
    fPicture->ReleasePicture();
    buffer.UnlockDirectAccess();
    return true;
}

double TConstellationFigure::EditStep(Boolean alt, double pixelsPerRadian) const
{
    const double e = kEditStepScale / (pixelsPerRadian * (fSize / kFixed16));
    return alt ? e / kAltStepDivisor : e;
}

// The rotations of the whole picture about the x (0), y (1) or z (2) axis.
void TConstellationFigure::Rotate(int axis, double angle)
{
    SInt32 s = 0, c = 0;
    FixedSineCosine(angle, s, c);
    const SInt32 one = kUnitFixed;
    const TFixedMatrix m = axis == 2   ? TFixedMatrix(c, s, 0, -s, c, 0, 0, 0, one)
                           : axis == 1 ? TFixedMatrix(c, 0, s, 0, one, 0, -s, 0, c)
                                       : TFixedMatrix(one, 0, 0, 0, c, s, 0, -s, c);
    // Centre and corners go through the same matrix, so the picture moves across the sky without
    // changing its shape.
    fCentre.SetToProduct(m, fCentre);
    for (TFixedVector& corner : fCorners)
        corner.SetToProduct(m, corner);
}

// Turns the corners about the centre.
void TConstellationFigure::Turn(double angle)
{
    // The centre is the axis and so stays where it is; only the corners need turning. It must have
    // unit length for the matrix below to be a pure rotation.
    const TVector axis = Unit(TVector(fCentre));
    const double c = std::cos(angle), s = std::sin(angle), x = axis.x, y = axis.y, z = axis.z;
    TMatrix m;
    // The rotation matrix about an arbitrary unit axis. With the centre at (0, 0, 1) the rows
    // reduce to (c, -s, 0), (s, c, 0) and (0, 0, 1).
    const double rows[3][3] = {
        {(1 - x * x) * c + x * x, x * y * (1 - c) - s * z, s * y + x * z * (1 - c)},
        {s * z + x * y * (1 - c), (1 - y * y) * c + y * y, y * z * (1 - c) - s * x},
        {x * z * (1 - c) - s * y, s * x + y * z * (1 - c), (1 - z * z) * c + z * z}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m.m[i][j] = rows[i][j];
    const TFixedMatrix fixed(m);
    for (TFixedVector& corner : fCorners)
        corner.SetToProduct(fixed, corner);
}

// Moves corners a and b apart (factor > 0) or together along their chord.
void TConstellationFigure::Stretch(int a, int b, double factor)
{
    TVector va(fCorners[a]), vb(fCorners[b]);
    const TVector chord = VectorDifference(va, vb);
    // The length is taken without sign and the branch below picks the direction. Both ends move by
    // d, so the chord changes by twice the factor: 0.004 makes it 1.008 times as long. At -0.5 the
    // two corners would meet.
    const TVector d = Scaled(chord, chord.VectorLength() * std::fabs(factor));
    if (factor > 0) {
        va = VectorSum(va, d);
        vb = VectorDifference(vb, d);
    } else {
        va = VectorDifference(va, d);
        vb = VectorSum(vb, d);
    }
    // The moved points lie off the sphere along the chord, so they are brought back to unit
    // length.
    fCorners[a] = TFixedVector(Unit(va));
    fCorners[b] = TFixedVector(Unit(vb));
}

Boolean TConstellationFigure::EditFigure(UInt8 key, Boolean alt, double pixelsPerRadian)
{
    const double e = EditStep(alt, pixelsPerRadian);
    // Tied to the stored side of the picture, so a small picture moves by a smaller angle than a
    // large one at the same edit step.
    const double move = kMoveStep * e * VectorDifference(TVector(fCorners[0]), TVector(fCorners[1])).VectorLength();
    const double stretch = kStretchStep * e;
    switch (key) {
    // Codes 28 to 31 are the left, right, up and down arrow characters. The arrows turn about the
    // z and y axes of the sky, not the screen's, so the apparent direction depends on where the
    // picture lies.
    case 28: Rotate(2, -move); break;
    case 29: Rotate(2, move); break;
    case 30: Rotate(1, move); break;
    case 31: Rotate(1, -move); break;
    case '1': Rotate(0, move); break;
    case '2': Rotate(0, -move); break;
    case 'r': Turn(-kTurnStep * e); break;
    case 't': Turn(kTurnStep * e); break;
    // Opposite sides are stretched in pairs by the same factor: 0-2 with 1-3 here, 0-1 with 2-3
    // for 'd' and 's'.
    case 'c': Stretch(0, 2, -stretch); Stretch(1, 3, -stretch); break;
    case 'x': Stretch(0, 2, stretch); Stretch(1, 3, stretch); break;
    case 'd': Stretch(0, 1, -stretch); Stretch(2, 3, -stretch); break;
    case 's': Stretch(0, 1, stretch); Stretch(2, 3, stretch); break;
    // Only records the present scale. No corner moves, so the size need not be measured again.
    case 'p': fReferenceScale = SInt32(std::rint(pixelsPerRadian)); return true;
    default: return false;
    }
    // EditStep divides by fSize and WriteFigure stores it, so it has to follow each change of the
    // corners.
    RecomputeSize();
    return true;
}

TConstellationFigures::TConstellationFigures()
{
    // All 89 entries are made at once because the index operators dereference them without a test.
    for (SInt32 n = 0; n < kFigureCount; ++n)
        fFigures.push_back(std::make_unique<TConstellationFigure>());
}

TConstellationFigures::~TConstellationFigures() = default;

std::string CheckFigureFile(const std::vector<UInt8>& bytes)
{
    // The exact length is tested first, which keeps the reads of the first byte and of the last
    // four within the bytes.
    if (bytes.size() != size_t(kFigureFileSize))
        return "it holds " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(kFigureFileSize);
    if (bytes[0] != kFigureFileKind)
        return "its first byte is not the figure kind 9";
    if (TbBigEndian::ReadS32(&bytes[size_t(kFigureFileSize - 4)]) != kFigureFileEndMark)
        return "its end mark is missing";
    return {};
}

namespace {

std::vector<UInt8> ReadWholeFile(LFileStream& file)
{
    std::vector<UInt8> bytes(size_t(file.GetLength()));
    // The caller has already read the kind byte, so the marker is put back afterwards; ReadFigure
    // then starts at the first record.
    const SInt32 marker = file.GetMarker();
    file.MoveMarker(0, kStreamFromStart);
    if (!bytes.empty())
        file.ReadExactly(bytes.data(), SInt32(bytes.size()));
    file.MoveMarker(marker, kStreamFromStart);
    return bytes;
}

void PlaceAtCentres(TConstellationData& data, TConstellationFigures& figures)
{
    for (SInt32 n = 0; n < kFigureCount; ++n)
        figures[size_t(n)].PlaceFigure(data.GetConstellationCentre(UInt8(n)), kDefaultFigureSize,
                                       SInt16(kFirstFigurePicture + n), kDefaultFigureMagnification);
}

} // namespace

void LoadFigures(TConstellationData& data, std::unique_ptr<LFileStream> file)
{
    if (data.fFigures != nullptr) {
        if (file != nullptr)
            SignalString_("inStream != NULL");
        return;
    }
    if (file != nullptr) {
        // The check comes before any figure is made, so a rejected file leaves fFigures nil and a
        // later call can still fill it.
        const std::string problem = CheckFigureFile(ReadWholeFile(*file));
        if (!problem.empty()) {
            const std::string name = TbFileSpecPath(file->GetFileSpec());
            SignalString_(("The figure file \"" + name + "\" was not loaded: " + problem).c_str());
            // Keeps the part after the last slash or backslash. With neither, find_last_of gives
            // npos, adding 1 wraps to 0 and the whole name is used.
            NoteDamagedDataFile(name.substr(name.find_last_of("\\/") + 1), problem);
            return;
        }
    }
    // Built apart from the data and handed over at the end, so an exception while reading leaves
    // no half-filled set behind.
    auto figures = std::make_unique<TConstellationFigures>();
    if (file == nullptr) {
        PlaceAtCentres(data, *figures);
    } else {
        for (SInt32 n = 0; n < kFigureCount; ++n)
            (*figures)[size_t(n)].ReadFigure(*file);
        // A figure file without pictures of its own uses those of the data
        // folder's resource files.
        try {
            file->OpenResourceFile(kFileReadPermission);
        } catch (ExceptionCode) {
        }
        figures->fFile = std::move(file);
    }
    data.fFigures = std::move(figures);
}

// Produces the layout CheckFigureFile accepts when the figures exist. Without them the result is 5
// bytes, which its length test rejects.
std::vector<UInt8> FigureFileBytes(const TConstellationData& data)
{
    LHandleStream stream;
    stream.WriteUInt8(kFigureFileKind);
    if (data.fFigures != nullptr) {
        for (SInt32 n = 0; n < kFigureCount; ++n)
            (*data.fFigures)[size_t(n)].WriteFigure(stream);
    }
    stream.WriteInt32(kFigureFileEndMark);
    // The handle now belongs to this function; its bytes are copied out before it is disposed of.
    Handle handle = stream.GiveUpHandle();
    std::vector<UInt8> bytes(reinterpret_cast<const UInt8*>(*handle),
                             reinterpret_cast<const UInt8*>(*handle) + TbGetHandleSize(handle));
    TbDisposeHandle(handle);
    return bytes;
}

OSErr WriteFigureFile(const TConstellationData& data, const std::string& path)
{
    const std::vector<UInt8> bytes = FigureFileBytes(data);
    // The span only points into bytes, which must therefore live until the call returns.
    const std::span<const UInt8> pieces[] = {bytes};
    return ReplaceFileContents(path, pieces);
}

void AskAndWriteFigureFile(const TConstellationData& data)
{
    LFileDialog dialog;
    dialog.SetDialogTitle(LString255("Name of WoodCut file:").AsStringPtr());
    dialog.SetFilterForType(kDataFileType);
    // Start-up reads only data files whose names hold ".ssd".
    FileSpec spec;
    LString255 title;
    // Cancelling the dialog ends the command with nothing written and nothing reported.
    if (!dialog.AskSaveFile(spec, title, LString255("Constellation Woods.ssd").AsStringPtr()))
        return;
    const std::string path = TbFileSpecPath(spec);
    const OSErr err = WriteFigureFile(data, path);
    if (err != noErr)
        SignalString_(("Cannot write the figure file \"" + path + "\" (error " + std::to_string(err) + ")").c_str());
}
