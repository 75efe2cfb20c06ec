/*
 * Reads one level of a contour list and lays it out as loops on a plane, each turned with the
 * inside on its left. LayOutContours needs contours with points in them, as ReadOutlineLevel
 * gives, since it reads their first and last point without a check. It unwraps each contour to see
 * whether it circles the sky, then closes it over the pole or keeps it with shifted copies. The
 * loops are all gathered before IsInsideByParity helps decide their direction, because a point's
 * side depends on the whole set.
 */
#include "datatools/MilkyWayOutline.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// How far beside an edge the inside is looked for, in degrees.
constexpr double kSideStep = 1e-7;

std::string LineProblem(int line, const char* what)
{
    return "line " + std::to_string(line) + ": " + what;
}

bool ReadFields(const std::string& line, int& level, int& contour, int& seq, double& ra, double& dec)
{
    std::istringstream in(line);
    char c1 = 0, c2 = 0, c3 = 0, c4 = 0;
    in >> level >> c1 >> contour >> c2 >> seq >> c3 >> ra >> c4 >> dec;
    // Running into the line's end while reading the last number sets eof but not fail, so such a
    // line still counts as read.
    return !in.fail() && c1 == ',' && c2 == ',' && c3 == ',' && c4 == ',' && ra >= 0 && ra <= 360 &&
           dec >= -90 && dec <= 90;
}

// The change of right ascension from a to b, the short way round.
double Step(double from, double to)
{
    // From 350 to 10 the plain difference is -340, which becomes 20.
    double step = to - from;
    if (step > 180)
        step -= 360;
    else if (step < -180)
        step += 360;
    return step;
}

// The contour with its right ascensions made continuous.
std::vector<TPlanePoint> Unwrapped(const std::vector<TPlanePoint>& points)
{
    // Right ascensions may leave the range 0 to 360 here: 350, 10 becomes 350, 370.
    std::vector<TPlanePoint> out{points.front()};
    for (size_t i = 1; i < points.size(); ++i)
        out.push_back({out.back().x + Step(points[i - 1].x, points[i].x), points[i].y});
    return out;
}

// A contour once around the sky: from where it crosses right ascension 0
// round to that crossing, then over the north pole back to its start.
TPlaneLoop AroundThePole(const std::vector<TPlanePoint>& points)
{
    const size_t n = points.size();
    size_t cross = 0;
    while (cross < n && std::fabs(points[(cross + 1) % n].x - points[cross].x) <= 180)
        ++cross;
    const TPlanePoint& a = points[cross % n];
    const TPlanePoint& b = points[(cross + 1) % n];
    // a lies on one side of the cut, b on the other.
    const double edge = a.x > 180 ? 360.0 : 0.0;
    // With a at 358 and b at 4, edge is 360 and bx is 364, so y lies 2/6 of the way from a to b.
    // The loop then starts at 0, runs from b round to a, and closes up the 360 side and over the
    // pole.
    const double bx = b.x + (edge == 360.0 ? 360.0 : -360.0);
    // a on the cut itself (0 beside 360) is where the contour crosses it.
    const double y = bx != a.x ? a.y + (edge - a.x) * (b.y - a.y) / (bx - a.x) : a.y;
    const double start = 360.0 - edge;
    TPlaneLoop loop{{start, y}};
    for (size_t i = 1; i <= n; ++i)
        loop.push_back(points[(cross + i) % n]);
    loop.push_back({edge, y});
    loop.push_back({edge, 90.0});
    loop.push_back({start, 90.0});
    return loop;
}

// Whether the edge closes a loop along the plane's border: over the pole
// or along right ascension 0 or 360, where other loops close too.
bool IsClosingEdge(const TPlanePoint& a, const TPlanePoint& b)
{
    return (a.y == 90.0 && b.y == 90.0) || (a.x == b.x && (a.x == 0.0 || a.x == 360.0));
}

// Whether the inside lies left of the loop's longest edge of its own.
bool InsideOnLeft(const TPlaneLoop& loop, const std::vector<TPlaneLoop>& all)
{
    size_t longest = 0;
    double best = -1;
    for (size_t i = 0; i < loop.size(); ++i) {
        const TPlanePoint& a = loop[i];
        const TPlanePoint& b = loop[(i + 1) % loop.size()];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (length > best && !IsClosingEdge(a, b)) {
            best = length;
            longest = i;
        }
    }
    const TPlanePoint& a = loop[longest];
    const TPlanePoint& b = loop[(longest + 1) % loop.size()];
    // The left of a direction (dx, dy) is (-dy, dx); dividing by the length makes the step from
    // the edge's middle kSideStep long. For an edge from (0, 0) to (10, 0) the point tested is (5,
    // 1e-7).
    const TPlanePoint left{(a.x + b.x) / 2 - (b.y - a.y) / best * kSideStep,
                           (a.y + b.y) / 2 + (b.x - a.x) / best * kSideStep};
    return IsInsideByParity(all, left);
}

} // namespace

std::vector<TOutlineContour> ReadOutlineLevel(std::istream& text, int level, std::string& outProblem)
{
    std::vector<TOutlineContour> contours;
    outProblem.clear();
    std::string line;
    int number = 0;
    int lastSeq = 0;
    std::getline(text, line);   // the heading
    while (std::getline(text, line)) {
        // Counts the lines after the heading, so number + 1 is the line in the text.
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        int lineLevel = 0, contour = 0, seq = 0;
        double ra = 0, dec = 0;
        if (!ReadFields(line, lineLevel, contour, seq, ra, dec)) {
            outProblem = LineProblem(number + 1, "not a level, contour, sequence number and position");
            return {};
        }
        if (lineLevel != level)
            continue;
        if (contours.empty() || contours.back().number != contour) {
            contours.push_back({contour, {}});
            lastSeq = 0;
        }
        // Sequence numbers start at 1 in each contour, as lastSeq goes back to 0 when the contour
        // number changes.
        if (seq != lastSeq + 1) {
            outProblem = LineProblem(number + 1, "a point out of its contour's order");
            return {};
        }
        lastSeq = seq;
        contours.back().points.push_back({ra, dec});
    }
    for (TOutlineContour& contour : contours) {
        std::vector<TPlanePoint>& points = contour.points;
        // The repeat is dropped before the count: a triangle written as four points passes, while
        // three points ending on the first do not.
        if (points.size() > 1 && points.front() == points.back())
            points.pop_back();
        if (points.size() < 3) {
            outProblem = "contour " + std::to_string(contour.number) + " has fewer than three points";
            return {};
        }
    }
    return contours;
}

std::vector<TPlaneLoop> LayOutContours(const std::vector<TOutlineContour>& contours)
{
    std::vector<TPlaneLoop> loops;
    for (const TOutlineContour& contour : contours) {
        const std::vector<TPlanePoint> open = Unwrapped(contour.points);
        // The sum of all steps, the closing one included: about 0 for a contour that comes back,
        // about 360 either way for one round the sky. Points at 0, 120 and 240 give 240 + 120 =
        // 360.
        const double turn = open.back().x + Step(contour.points.back().x, contour.points.front().x) - open.front().x;
        if (std::fabs(turn) > 180) {
            loops.push_back(AroundThePole(contour.points));
            continue;
        }
        loops.push_back(open);
        double least = 360, most = 0;
        for (const TPlanePoint& point : open) {
            least = std::min(least, point.x);
            most = std::max(most, point.x);
        }
        // A contour unwrapped to 350 to 370 reaches past 360, so a copy at -10 to 10 covers the
        // part beyond right ascension 0.
        for (const double shift : {360.0, -360.0}) {
            if ((shift > 0 && least < 0) || (shift < 0 && most > 360)) {
                TPlaneLoop copy = open;
                for (TPlanePoint& point : copy)
                    point.x += shift;
                loops.push_back(std::move(copy));
            }
        }
    }
    std::vector<bool> turnAround(loops.size());
    for (size_t i = 0; i < loops.size(); ++i)
        turnAround[i] = !InsideOnLeft(loops[i], loops);
    for (size_t i = 0; i < loops.size(); ++i) {
        if (turnAround[i])
            std::reverse(loops[i].begin(), loops[i].end());
    }
    return loops;
}

bool IsInsideByParity(const std::vector<TPlaneLoop>& loops, const TPlanePoint& point)
{
    bool inside = false;
    for (const TPlaneLoop& loop : loops) {
        for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
            const TPlanePoint& a = loop[i];
            const TPlanePoint& b = loop[j];
            // Counts the edges that a ray toward greater x meets. A corner at the point's own
            // height counts once where the contour passes through: for y = 5, an edge from 0 to 5
            // fails and one from 5 to 10 passes. Level edges fail the first test, so the division
            // is not by zero.
            if ((a.y > point.y) != (b.y > point.y) &&
                point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
    }
    return inside;
}
