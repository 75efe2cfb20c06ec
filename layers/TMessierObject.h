// One deep-sky object of the 110 the deep-sky layer shows, as its data file
// holds it and as the drawing pass uses it, with the file's record format.
//
// The deep-sky data file, big-endian: the kind byte 6, the 84-byte records
// of objects 1 to 110 in order, and the end mark 123456789: 9,245 bytes.
// Record: the centre and the north-east, north-west, south-east and
// south-west corners (fixed vectors, equatorial J2000), the zoom field of
// view (int32, 1.31 radians), type and constellation (one byte each),
// number, magnitude (hundredths), small picture id and picture id (int16
// each), the distance in light years (float) and a 6-byte NUL-terminated
// designation.
#pragma once

#include "astronomy/FixedVectors.h"
#include "renderer/TPictTexture.h"
#include "toolbox/ToolboxTypes.h"

#include <string>
#include <vector>

class LStream;

constexpr SInt16 kMessierObjectCount = 110;
constexpr SInt32 kMessierRecordSize = 84;
constexpr SInt32 kMessierEndMark = 123456789;
constexpr SInt32 kMessierFileSize = 1 + kMessierRecordSize * kMessierObjectCount + 4;
constexpr UInt8 kMessierDataKind = 6;
constexpr SInt16 kMessierSmallPictureBase = 13000;
constexpr SInt16 kMessierPictureBase = 14000;
// The picture every object shares while it is drawn small.
constexpr SInt16 kMessierSharedPictureID = 14091;

// Texts of the labels: the common names by number, the words around them.
constexpr SInt16 kMessierNameStrings = 13000;
constexpr SInt16 kMessierBeforeNameItem = 111;
constexpr SInt16 kMessierAfterNameItem = 112;
constexpr SInt16 kMessierBeforeNumberItem = 113;
// The names of the types, by type + 1.
constexpr SInt16 kMessierKindStrings = 10045;

enum EMessierObjectType : UInt8 {
    messierType_SupernovaRemnant = 0,
    messierType_GlobularCluster = 1,
    messierType_OpenCluster = 2,
    messierType_None = 3,
    messierType_DiffuseNebula = 4,
    messierType_BrightNebula = 5,
    messierType_PlanetaryNebula = 6,
    messierType_Galaxy = 7,
    messierType_DoubleStar = 8,
};

struct TMessierObject {
    TPictTexture fPicture;
    // The full-size width and height of the object's own picture, read
    // when it is first to be drawn; -1, -1 before.
    SInt32 fLevelWidth = -1;
    SInt32 fLevelHeight = -1;
    TFixedVector fNorthEast{0, 0, 0};
    TFixedVector fNorthWest{0, 0, 0};
    TFixedVector fSouthEast{0, 0, 0};
    TFixedVector fSouthWest{0, 0, 0};
    TFixedVector fCentre{0, 0, 0};
    SInt32 fZoomFieldOfView = 0;
    UInt8 fType = messierType_None;
    UInt8 fConstellation = 0;
    SInt16 fNumber = 0;
    SInt16 fMagnitude = 0;
    SInt16 fSmallPictureID = 0;
    SInt16 fPictureID = 0;
    float fDistance = 0.0f;
    char fDesignation[6] = {};
    // Half the angle between the north-east and south-west corners, 1.31
    // radians; derived, never stored.
    SInt32 fAngularRadius = 0;
};

// The 84 bytes of the record, and back; reading derives the angular radius
// and forgets the picture size.
void WriteMessierRecord(const TMessierObject& object, LStream& stream);
void ReadMessierRecord(TMessierObject& object, LStream& stream);
void ComputeAngularRadius(TMessierObject& object);

// Where the object's label, icon, mark and hit test are placed: its centre,
// but for object 43 a fixed direction that keeps its label off object 42's.
TFixedVector GetMessierLabelVector(const TMessierObject& object);

// "M" and the number, and/or the common name between its two words; an
// object without a common name gets none. At most 255 characters.
std::string MakeMessierLabel(const TMessierObject& object, Boolean showNumber, Boolean showName);
// The item of the kind names for the type: type + 1, item 4 for an unknown type.
SInt16 MessierKindItem(UInt8 type);
// The 1.31 angle turned into a double in radians.
double MessierRadians(SInt32 fixedAngle);

// Whether the bytes are a whole deep-sky data file: its length, kind byte
// and end mark; empty when they are, else what is wrong.
std::string CheckMessierFile(const std::vector<UInt8>& bytes);
// The whole file of the objects 1 to 110 (objects[n - 1] is object n).
std::vector<UInt8> MessierFileBytes(const TMessierObject* objects);
// Replaces the file at the path by those bytes in one step, so that a
// failure leaves the old file whole; the error of the step that failed.
OSErr WriteMessierFileAt(const std::string& path, const TMessierObject* objects);
