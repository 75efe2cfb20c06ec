// The layer that draws the constellations of a situation: boundaries,
// stick figures, pictures and names. It walks the constellation lookup grid
// with a chunk picker, so that only the constellations of the cells in view
// are touched, and marks those it drew; their names come later in the
// drawing pass (DrawConstellationLabels), after every layer below the
// bodies, so that stars and guides never cover a name.
#pragma once

#include "astronomy/FixedVectors.h"
#include "layers/TChunkedLayer.h"

#include <optional>
#include <string>
#include <vector>

class TConstellationData;
struct TObjectDrawRecord;

// The draw-time identifier of constellation n: this plus n.
constexpr SInt32 kConstellationDrawIdentifier = 0x43530000;
class TConstellationOptions;

// How the layer colours what it draws.
enum EConstellationColourMode : UInt8 {
    colourMode_Caller = 0,      // the colour the caller has set
    colourMode_Highlight = 1,   // boundaries and names in the highlight colour
    colourMode_Options = 2,     // the option record's colours
};

// The colours of one drawing; a colour is left alone where set is false.
struct TConstellationColours {
    Boolean set = false;
    RGBColor lines{}, boundaries{}, names{};
};

// Black on paper without colour; otherwise by mode, each option colour
// replaced by its inverted twin on paper and in chart view.
TConstellationColours ChooseConstellationColours(const TConstellationOptions& options, UInt8 mode,
                                                 Boolean printing, Boolean printInColour, Boolean chart,
                                                 const RGBColor& highlight);

// The B1875 points a boundary edge is drawn through, both ends included:
// a meridian arc in one to six pieces by its length, a parallel arc in 5°
// steps the short way round.
std::vector<TFixedVector> BoundaryEdgePoints(const TFixedVector& a, const TFixedVector& b);

class TConstellationLayer : public TChunkedLayer {
public:
    TConstellationLayer(TLayerSituation* situation, TLayerHandler* handler, TConstellationData* data);

    void DrawChunks(TLookupChunkPicker* picker, TLayerCanvas* scene, const VRect& rect) override;
    TSelection* FindObjectAt(TLayerCanvas* scene, const QDPoint& point, SInt32& outDistance) override;
    void ResetSearch() override;
    TSelection* FindNext(TFindRequest& request) override;
    Boolean IsSearchable() override;

    // The names of the constellations marked for drawing in this pass, which
    // are then unmarked.
    void DrawConstellationLabels(TLayerCanvas* scene);
    // Constellation n alone, with its name: as the user chose it to be
    // highlighted (highlight), or boundaries, lines and name in the
    // caller's colour.
    void DrawHighlighted(TLayerCanvas* scene, UInt8 n, Boolean highlight);

    // Marks the constellations of the picker's visible cells; true when so
    // many cells are in view that pictures are drawn a level lower.
    Boolean MarkVisibleConstellations(TLookupChunkPicker& picker);
    // The next constellation whose name (or asterism) matches, from the
    // search position on; 89 when none.
    UInt8 FindNextNumber(TFindRequest& request);

    TConstellationOptions& GetOptions() const;
    UInt8 fColourMode = colourMode_Options;

private:
    TConstellationData* GetData() const;
    void DrawConstellation(UInt8 n, Boolean linesFallback, Boolean lowerDetail);
    // A boundary point as it is drawn: a J2000 direction, and whether a
    // run of lines starts there (each edge's first point).
    struct TBoundaryPoint {
        TFixedVector direction;
        Boolean startsEdge;
    };
    const std::vector<TBoundaryPoint>& BoundaryPoints(UInt8 n, const UInt8* polygon);
    void DrawBoundary(UInt8 n, const UInt8* polygon);
    void DrawLines(const UInt8* lines);
    void DrawName(UInt8 n);
    // Constellation n's name as the options show it.
    const std::string& NameText(UInt8 n);
    void OfferToPlugins(UInt8 n, TObjectDrawRecord& record);
    Boolean DrawPicture(UInt8 n, Boolean lowerDetail);
    void DrawMarked(Boolean lowerDetail);

    TConstellationData* fData;   // the handler's
    TConstellationColours fColours;
    Handle fLines = nullptr;
    Handle fBoundaries = nullptr;
    // Each constellation's boundary points and the polygon they were made of.
    std::vector<std::vector<TBoundaryPoint>> fBoundaryPoints;
    std::vector<const UInt8*> fBoundaryPolygons;
    // The names made so far, for the Latin and common names they were made
    // with (-1: none made).
    std::vector<std::optional<std::string>> fNameTexts;
    int fNamesMadeFor = -1;
};
