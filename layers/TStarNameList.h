// The names of the brightest stars of one drawing: at most so many, kept
// brightest first, and placed at the end of the drawing beside their stars
// so that no label covers an earlier (brighter) one. A label in the way is
// first mirrored to the star's other side, or slid off the obstacle's top
// or bottom; a label that still meets another is left out.
#pragma once

#include "toolbox/TbGeometry.h"
#include "toolbox/ToolboxTypes.h"

#include <list>
#include <string>

class TLayer;
class TLayerCanvas;

// A label rectangle not yet placed.
constexpr SInt16 kUnplacedLabel = -32767;

struct TStarNameNode {
    QDPoint point{};
    SInt16 code = 0;
    Boolean symbolFont = false;   // the first character is a Greek letter
    std::string name;
    QDRect label{kUnplacedLabel, kUnplacedLabel, kUnplacedLabel, kUnplacedLabel};
    UInt8 direction = 0;          // the mark style the label is drawn with
    Boolean tried = false;        // moved once already in this placing
};

class TStarNameList {
public:
    explicit TStarNameList(SInt32 maximum);

    // Adds the name in brightness order (before the first name not
    // brighter) and drops the faintest beyond the maximum. Answers the
    // code a star must be brighter than to be offered next: 32767 while
    // there is room, else the code of the faintest name kept (-32767 when
    // none is kept).
    SInt16 AddName(QDPoint point, ConstStringPtr name, SInt16 code, Boolean symbolFont);

    // Draws the names beside their stars in the colour (black when printed
    // without colour), each where it meets no brighter label.
    void DrawStarNames(TLayerCanvas* scene, TLayer* layer, const RGBColor& colour);

    // Places the node's label at the rectangle, moving it around the labels
    // of brighter nodes; false when it cannot be placed. w is the arrow
    // width, which decides how a slid label's arrow slants.
    Boolean PlaceLabel(TStarNameNode& node, QDRect rect, SInt16 arrowWidth);

    // Every node's tried flag cleared and label unplaced.
    void ResetPlacing();

    const std::list<TStarNameNode>& GetNodes() const { return fNodes; }
    std::list<TStarNameNode>& GetNodesForTesting() { return fNodes; }
    SInt32 GetCount() const { return SInt32(fNodes.size()); }

private:
    Boolean MoveLabel(TStarNameNode& node, QDRect& rect, const QDRect& obstacle, SInt16 arrowWidth);

    std::list<TStarNameNode> fNodes;
    SInt32 fMaximum;
};
