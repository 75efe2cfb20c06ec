// The crowd of scenery items standing around an observer on the ground: up
// to 100 places of five kinds of picture, made once from a fixed seed so
// that they are the same every time and everywhere, sorted from the
// farthest to the nearest. A drawing pass asks for the items inside the
// window of angles that the view spans.
//
// Units: positions in the local horizon frame (x north, y west, z up) in
// 1.31 fixed point of 6.68e-07 AU (about 100 km); angles in 16.16 radians,
// a full turn being 411774.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <vector>

constexpr SInt32 kSceneryItemCount = 100;
constexpr SInt32 kScenerySeed = 670992;
constexpr SInt32 kFullTurnFixed16 = 411774;
// The kind that has no picture.
constexpr SInt32 kNoSceneryKind = 5;

struct TSceneryItem {
    SInt32 fAngle;             // 0 to kFullTurnFixed16 - 1
    SInt32 fX, fY, fZ;         // from the observer's foot, 1.31
    SInt32 fKind;              // 0 to 4, or kNoSceneryKind
    SInt32 fInverseDistance;   // 0x7FFFFFFF / horizontal distance
};

class TSceneryItemList {
public:
    TSceneryItemList();

    // The one list of the program, made on first use.
    static TSceneryItemList& Get();

    // Outside the list: a far item of no kind.
    TSceneryItem GetSceneryItem(SInt32 index) const;
    // The window from angle low to angle high (both 16.16), widened by
    // about 2.4 degrees on each side; equal angles give the whole turn. A
    // window across north has high < low. Restarts the walk.
    void SetAngleWindow(SInt32 low, SInt32 high);
    Boolean IsInAngleWindow(const TSceneryItem& item) const;
    // The next item inside the window, farthest first; false at the end.
    Boolean NextInWindow(TSceneryItem& outItem);

    SInt32 GetWindowLowForTesting() const { return fLow; }
    SInt32 GetWindowHighForTesting() const { return fHigh; }

private:
    std::vector<TSceneryItem> fItems;
    SInt32 fCursor = 0;
    SInt32 fHigh = 0;
    SInt32 fLow = 0;
};
