/*
 * Keeps a limited list of star names sorted by rising magnitude code, then writes them beside
 * their stars without overlap. AddName fills the list while stars are visited and tells the caller
 * which codes are still worth offering. DrawStarNames then walks it from the front, with
 * PlaceLabel and MoveLabel finding room for each name. List order is therefore priority too: a
 * label gives way only to nodes before its own.
 */
#include "layers/TStarNameList.h"

#include "core/UDebugging.h"
#include "layers/LabelDrawing.h"
#include "layers/TLayerCanvas.h"
#include "layers/TLayerHandler.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "toolkit/PelloryGDI.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr SInt16 kRoomLeft = 32767;
constexpr SInt16 kNoneLeft = -32767;

// Mark styles of a label slid below or above its obstacle, by how far it
// had to go: steep when more than half an arrow, slanted beyond a quarter.
constexpr UInt8 kSlidDownSteep = 3;
constexpr UInt8 kSlidDownSlanted = 2;
constexpr UInt8 kSlidUpSteep = 5;
constexpr UInt8 kSlidUpSlanted = 4;

bool Meets(const QDRect& a, const QDRect& b)
{
    return !IsEmptyQDRect(IntersectQDRects(a, b));
}

UInt8 SlidDirection(SInt32 overlap, SInt16 arrowWidth, UInt8 steep, UInt8 slanted)
{
    // Both limits are whole quotients: with an arrow 12 wide, an overlap of 7 is steep, 4 to 6
    // slanted, and 3 or less keeps the plain arrow.
    if (overlap > arrowWidth / 2)
        return steep;
    if (overlap > arrowWidth / 4)
        return slanted;
    return kLabelMarkArrow;
}

Boolean ShowsArrows()
{
    return gSkyViewHost != nullptr && gSkyViewHost->GetPreferences().fShowArrows;
}

void ToPascal(const std::string& text, Str255 out)
{
    out[0] = UInt8(std::min<size_t>(text.size(), 255));
    std::memcpy(out + 1, text.data(), out[0]);
}

} // namespace

TStarNameList::TStarNameList(SInt32 maximum) : fMaximum(maximum)
{
}

SInt16 TStarNameList::AddName(QDPoint point, ConstStringPtr name, SInt16 code, Boolean symbolFont)
{
    TStarNameNode node;
    node.point = point;
    node.code = code;
    node.symbolFont = symbolFont;
    node.name.assign(reinterpret_cast<const char*>(name + 1), name[0]);
    // Among equal codes the newest goes first, so an older one is dropped sooner. With a maximum
    // of 2 and codes 100 and 200 kept, adding 150 drops the 200 and answers 150. A name fainter
    // than all those kept is itself dropped.
    auto place = std::find_if(fNodes.begin(), fNodes.end(),
                              [code](const TStarNameNode& other) { return other.code >= code; });
    fNodes.insert(place, std::move(node));
    if (SInt32(fNodes.size()) <= fMaximum)
        return kRoomLeft;
    fNodes.pop_back();
    return fNodes.empty() ? kNoneLeft : fNodes.back().code;
}

void TStarNameList::ResetPlacing()
{
    // Without this, a node left out now would keep its rectangle from an earlier drawing and block
    // later labels, and a node once moved could not move again.
    for (TStarNameNode& node : fNodes) {
        node.tried = false;
        node.label = QDRect{kUnplacedLabel, kUnplacedLabel, kUnplacedLabel, kUnplacedLabel};
    }
}

Boolean TStarNameList::PlaceLabel(TStarNameNode& node, QDRect rect, SInt16 arrowWidth)
{
    // The walk ends at the node itself, found by address, so the node must be an element of fNodes
    // and not a copy. Nodes left out before it hold an empty rectangle.
    auto other = fNodes.begin();
    while (other != fNodes.end()) {
        if (&*other == &node) {
            node.label = rect;
            return true;
        }
        if (Meets(other->label, rect)) {
            if (!MoveLabel(node, rect, other->label, arrowWidth))
                return false;
            // The moved rectangle may meet a label already passed, so the walk starts over.
            // MoveLabel succeeds once per placing, so this cannot loop.
            other = fNodes.begin();
            continue;
        }
        ++other;
    }
    SignalString_("the node is not in its list");
    return false;
}

Boolean TStarNameList::MoveLabel(TStarNameNode& node, QDRect& rect, const QDRect& obstacle, SInt16 arrowWidth)
{
    if (node.tried)
        return false;
    node.tried = true;
    // The label is flipped about its left edge, its height unchanged: 100 to 160 becomes 40 to
    // 100.
    if (rect.left <= obstacle.left) {
        const SInt16 width = SInt16(rect.right - rect.left);
        rect.right = rect.left;
        rect.left = SInt16(rect.right - width);
        node.direction = kLabelMarkAfterText;
        return true;
    }
    const QDRect i = IntersectQDRects(rect, obstacle);
    const SInt32 overlap = i.bottom - i.top;
    const SInt16 height = SInt16(rect.bottom - rect.top);
    // An obstacle over the top edge, or over both edges, sends the label down: 50 to 62 against 45
    // to 55 overlaps by 5 and becomes 55 to 67.
    if (i.top == rect.top) {
        rect.top = i.bottom;
        rect.bottom = SInt16(rect.top + height);
        node.direction = SlidDirection(overlap, arrowWidth, kSlidDownSteep, kSlidDownSlanted);
        return true;
    }
    if (i.bottom == rect.bottom) {
        rect.bottom = i.top;
        rect.top = SInt16(rect.bottom - height);
        node.direction = SlidDirection(overlap, arrowWidth, kSlidUpSteep, kSlidUpSlanted);
        return true;
    }
    return false;
}

// Labels are placed around each other with or without arrows: without
// them the label simply starts at the star, with no mark.
void TStarNameList::DrawStarNames(TLayerCanvas* scene, TLayer* layer, const RGBColor& colour)
{
    if (fNodes.empty())
        return;
    const double scale = scene->fPrintScale;
    layer->ApplyLabelFont(scale);
    FontMetrics metrics{};
    gGDI.GetFontMetrics(metrics);
    const SInt16 up = SInt16(metrics.ascent - metrics.ascent / 3);
    const SInt16 down = SInt16(metrics.ascent / 3 + metrics.descent);
    const Boolean printStyle = scene->fPrinting || scene->IsChartView();
    const Boolean black = scene->fPrinting && !scene->IsChartView() && !scene->fPrintInColour;
    gGDI.SetForegroundColor(black ? RGBColor{0, 0, 0} : colour);
    gGDI.ApplyTextColor();
    const Boolean arrows = ShowsArrows();
    const SInt16 w = LabelLead(arrows, scale);
    ResetPlacing();
    for (TStarNameNode& node : fNodes) {
        const SInt16 r = printStyle ? SInt16(layer->GetDotSize(scene, node.code) / 2) : 0;
        Str255 name;
        ToPascal(node.name, name);
        const SInt16 width = SInt16(gGDI.MeasureText(name));
        node.direction = arrows ? kLabelMarkArrow : kLabelMarkNone;
        const QDRect rect{SInt16(node.point.v - up), node.point.h, SInt16(node.point.v + down),
                          SInt16(node.point.h + width + r + w)};
        if (!PlaceLabel(node, rect, w))
            continue;
        // Adding up to the box's top gives back the star's own height for an unmoved label, and
        // follows the shift of a slid one.
        QDPoint origin{SInt16(node.label.top + up), node.point.h};
        switch (node.direction) {
        case kLabelMarkNone:
        case kLabelMarkArrow:
        case kSlidDownSlanted:
        case kSlidUpSlanted: origin.h = SInt16(node.label.left + r); break;
        case kSlidDownSteep:
        case kSlidUpSteep: break;
        case kLabelMarkAfterText: origin.h = SInt16(node.label.left - r); break;
        default: SignalString_("Unsupported arrow direction"); break;
        }
        // A move sets the direction even when arrows are off, so the style is forced to none here.
        const SInt16 style = arrows ? SInt16(node.direction) : SInt16(kLabelMarkNone);
        if (node.symbolFont)
            DrawSymbolLabel(origin, name, style, layer->GetTextTraits(), scale);
        else
            DrawLabel(origin, name, style, layer->GetTextTraits(), scale);
    }
}
