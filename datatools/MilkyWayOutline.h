// The Milky Way outline list: closed contours of J2000 positions at five
// levels of brightness, read as text lines "level,contour,seq,ra,dec"
// (degrees) under one heading line, each contour's points in order.
//
// A level's contours are taken together by parity: a point is inside when
// an odd number of them surround it. They are laid out on the plane of
// right ascension and declination (see MilkyWayCutting.h) and turned so that
// the inside lies on the left of every loop.
#pragma once

#include "datatools/MilkyWayCutting.h"

#include <istream>
#include <string>
#include <vector>

// A contour as the list gives it, its repeated last point left out.
struct TOutlineContour {
    int number = 0;
    std::vector<TPlanePoint> points;
};

// The contours of the level, in the order of their first lines. A line
// that cannot be read, a point out of order or a contour of fewer than
// three points gives an empty list and outProblem naming the line.
std::vector<TOutlineContour> ReadOutlineLevel(std::istream& text, int level, std::string& outProblem);

// The contours as loops of the plane. A contour that runs once around the
// sky is cut where it crosses right ascension 0 and closed over the north
// pole; one that crosses it and comes back is kept whole, with a copy
// shifted by a full turn. The loops are turned so that the inside lies on
// their left.
std::vector<TPlaneLoop> LayOutContours(const std::vector<TOutlineContour>& contours);

// Whether the point lies inside an odd number of the loops.
bool IsInsideByParity(const std::vector<TPlaneLoop>& loops, const TPlanePoint& point);
