// The constellation pictures: one picture per constellation laid over the
// sky between four corner points and drawn as a textured quadrangle, and
// the figure file that keeps where each picture lies.
//
// Figure file (data kind 9), big-endian, 6,591 bytes: the kind byte 9, 89
// records of 74 bytes (centre and corners 1 to 4 as three Int32 each, size
// Int32 16.16 radians, picture ID Int16, magnification Int32, reference
// scale Int32 pixels per radian), then the end mark 123456789.
#pragma once

#include "astronomy/FixedVectors.h"
#include "toolbox/TbFiles.h"
#include "toolbox/TbGeometry.h"
#include "toolbox/ToolboxTypes.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class LFileStream;
class LStream;
class TConstellationData;
class TPictTexture;
class TProjector;
class TScreenEnvironment;

constexpr UInt8 kFigureFileKind = 9;
constexpr SInt32 kFigureRecordSize = 74;
constexpr SInt32 kFigureCount = 89;
constexpr SInt32 kFigureFileSize = 1 + kFigureRecordSize * kFigureCount + 4;
constexpr SInt32 kFigureFileEndMark = 123456789;
constexpr SInt16 kFirstFigurePicture = 23500;
// Where a picture starts without a figure file: 0.4 radians across, drawn
// six times enlarged about its centre.
constexpr SInt32 kDefaultFigureSize = 26214;
constexpr SInt32 kDefaultFigureMagnification = 6;

class TConstellationFigure {
public:
    TConstellationFigure();
    virtual ~TConstellationFigure();
    TConstellationFigure(const TConstellationFigure&) = delete;
    TConstellationFigure& operator=(const TConstellationFigure&) = delete;

    // Lays a square picture of the size (16.16 radians, before
    // magnification) about the centre, its top towards the north pole.
    void PlaceFigure(const TFixedVector& centre, SInt32 size, SInt16 pictureID, SInt32 magnification);
    void ReadFigure(LStream& stream);
    void WriteFigure(LStream& stream) const;

    // Draws the picture into the buffer; false when it was not drawn
    // (missing, off the view, too small, too large or too coarse), so that
    // the caller may draw the lines in its place.
    Boolean DrawFigure(TProjector& projector, TScreenEnvironment& buffer, const VRect& bounds, SInt32 quality,
                       SInt32 brightness, Boolean lowerDetail);
    // The level of detail a picture of the projected diagonal estimate
    // (pixels) is loaded at.
    UInt8 ChooseLevel(double diagonal, SInt32 quality, Boolean lowerDetail) const;

    // One editing key (character code); alt makes every step five times
    // smaller. False for keys that edit nothing.
    Boolean EditFigure(UInt8 key, Boolean alt, double pixelsPerRadian);
    // The step of one key press, in units of the picture's size.
    double EditStep(Boolean alt, double pixelsPerRadian) const;

    TFixedVector fCentre{0, 0, 0};
    std::array<TFixedVector, 4> fCorners{};
    SInt32 fSize = 1000;             // 16.16 radians, corner 1 to corner 4, magnified
    SInt32 fReferenceScale = 1000;   // pixels per radian the placement was made for
    SInt16 fPictureID = 0;
    SInt32 fMagnification = 1;
    SInt32 fCachedWidth = -1;
    SInt32 fCachedHeight = -1;

private:
    void RecomputeSize();
    void Rotate(int axis, double angle);
    void Turn(double angle);
    void Stretch(int a, int b, double factor);

    std::unique_ptr<TPictTexture> fPicture;
};

// The 89 figures and the figure file they came from, kept by the
// constellation data.
class TConstellationFigures {
public:
    TConstellationFigures();
    ~TConstellationFigures();

    TConstellationFigure& operator[](size_t n) { return *fFigures[n]; }
    const TConstellationFigure& operator[](size_t n) const { return *fFigures[n]; }

    std::vector<std::unique_ptr<TConstellationFigure>> fFigures;
    std::unique_ptr<LFileStream> fFile;   // the figure file, kept open for its pictures
};

// Why the figure file's bytes cannot be read as one; empty when they can.
std::string CheckFigureFile(const std::vector<UInt8>& bytes);

// Makes the figures of the data once: from the file (its kind byte read
// already) when given, else at the constellation centres. A file that fails
// its checks is named in the damaged-files notes and left; a second file
// after the figures exist is reported and left.
void LoadFigures(TConstellationData& data, std::unique_ptr<LFileStream> file);

// The figure file's bytes for the data's figures (none: only the kind byte
// and the end mark).
std::vector<UInt8> FigureFileBytes(const TConstellationData& data);
// Replaces the file at the path with the figure file; the error of the
// step that failed, the old file then left as it was.
OSErr WriteFigureFile(const TConstellationData& data, const std::string& path);
// Command 9007: asks for the file, then writes it; a failure is reported.
void AskAndWriteFigureFile(const TConstellationData& data);
