// The on-screen information: lines of text in a corner of the view, drawn
// last, over everything: the viewing location, dates and times, the view
// centre's coordinates, the field of view and the view's orientation with
// two arrows; and a telescope field circle at the view centre. The
// location and the time write their own lines through DrawInfoLine.
#pragma once

#include "astronomy/TInfoLineSink.h"
#include "layers/TInfoOptions.h"
#include "layers/TLayerHandler.h"

#include <string>
#include <vector>

class TInfoLayerHandler : public TLayerHandler {
public:
    TInfoLayerHandler();
    TLayer* MakeLayer(TLayerSituation* situation) override;
};

class TInfoLayer : public TLayer, public TInfoLineSink {
public:
    TInfoLayer(TLayerSituation* situation, TLayerHandler* handler);
    void Draw(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect,
              Boolean moving) override;

    // Writes the line at the current position, then steps to the next.
    void DrawInfoLine(ConstStringPtr line) override;
    // One line height on: down on paper and in an upper corner, up in a
    // lower one.
    void NextInfoLine();
    // The room under a printed sky that the lines need; 0 while hidden.
    SInt32 PrintInfoLayer(TLayerCanvas* scene);

    TInfoOptions& GetOptions() const { return *static_cast<TInfoOptions*>(fSettings); }
    // The lines of the last pass, in the order written.
    const std::vector<std::string>& GetLinesForTesting() const { return fLines; }
    // Whether the last pass drew the telescope circle.
    Boolean DrewTelescopeForTesting() const { return fDrewTelescope; }

private:
    void StartLines(const QDRect& sky);
    void DrawInfoLines(TLayerCanvas* scene, const QDRect& sky);
    void DrawRADecLine();
    void DrawFieldLine(TLayerCanvas* scene);
    void DrawOrientation(TLayerCanvas* scene);
    void DrawArrow(const QDPoint& base, const VPoint& centre, const VPoint& tip, ConstStringPtr label);
    void DrawTelescope(TLayerCanvas* scene, const QDRect& sky);

    SInt16 fLinePosition = 0;
    SInt16 fStartPosition = 0;
    SInt16 fColumn = 0;
    SInt16 fLineHeight = 0;
    SInt16 fAscent = 0;
    Str31 fPoleLabel{};
    Str31 fRALabel{};
    Boolean fPrinting = false;
    std::vector<std::string> fLines;
    Boolean fDrewTelescope = false;
};
