// The program's own table of the 110 deep-sky objects and the writer that
// turns it into the deep-sky data file: right ascension, declination and
// apparent size become the unit vectors of each object's centre and of the
// corners of its extent.
#pragma once

#include "layers/TMessierObject.h"

#include <string>

// One row of the table, as catalogues give it. A southern declination has
// both parts negative (0 and -49 is -0.8167 deg).
struct SMessierRow {
    SInt16 number;
    const char* designation;
    UInt8 constellation;
    double raHours, raMinutes;
    double decDegrees, decArcminutes;
    double magnitude;
    double widthArcminutes, heightArcminutes;   // east-west, north-south
    UInt8 type;
    double thousandsOfLightYears;   // 0: no distance known
};

// The row of object n, 1 to 110.
const SMessierRow& MessierRow(SInt16 number);

// The record of one row; the picture ids are the bases plus the number.
void BuildMessierRecord(TMessierObject& outObject, const SMessierRow& row, SInt16 smallPictureBase,
                        SInt16 pictureBase);

// The objects 1 to 110 of the table (objects[n - 1] is object n).
void BuildMessierObjects(TMessierObject* outObjects);

// Writes the deep-sky data file of the table at the path, replacing what
// is there in one step; the error of the step that failed.
OSErr WriteMessierFileFromTable(const std::string& path);
