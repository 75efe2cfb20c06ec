// The element pages of the orbit editor: four forms of the same element
// object (the working copy's), each a panel built from its own layout.
//   1 'CEdi' perihelion (comet) elements, layout 3008
//   2 'AsEd' mean-distance (asteroid) elements, layout 3009
//   3 'NAEd' a two-line element set as text, layout 3011
//   4 'AMEd' satellite elements in the units of a two-line set, layout 3010
// Switching panels never converts the elements; only panels 1 and 2 clear
// a rate of the mean motion that a two-line set gave, in an editable editor.
#pragma once

#include "core/LSender.h"
#include "toolkit/LView.h"

#include <string>

class CEditSlider;
class CFloatField;
class CIntegerField;
class TOrbitalElements;
class TOrbitEditor;
class TStaticPlanet;

// Panel types, as the 'KPop' pop-up numbers them.
enum : SInt32 {
    kCometPanel = 1,
    kAsteroidPanel = 2,
    kTwoLinePanel = 3,
    kSatellitePanel = 4,
};

// The layout of a panel type; 0 outside 1 to 4.
SInt16 ElementPanelLayout(SInt32 panelType);

class TOrbitElementsPanel : public LView, public LReceiver {
public:
    explicit TOrbitElementsPanel(LStream& stream);
    virtual void SetUp(TOrbitEditor* editor, TStaticPlanet* record);

protected:
    // The editor's time, mass and bounds.
    double Centuries() const;
    // The record's derived values, then the preview's redraw, deferred for
    // a typed value.
    void Changed(SInt32 parameter);
    void ChangedDeferred();
    Boolean Responds(SInt32 parameter) const;
    CEditSlider* Slider(SInt32 paneID, double value, double minimum, double maximum, SInt16 tip);
    CFloatField* FloatField(SInt32 paneID, double value, SInt16 tip);
    CIntegerField* IntegerField(SInt32 paneID, SInt32 value, SInt16 tip);
    double SliderValue(SInt32 paneID);
    double FieldNumber(SInt32 paneID);
    void ShowSliderValue(SInt32 paneID, double value);

    TOrbitalElements* fElements = nullptr;   // the record's
    TOrbitEditor* fEditor = nullptr;
    TStaticPlanet* fRecord = nullptr;
};

class TCometElementsPanel : public TOrbitElementsPanel {
public:
    static constexpr OSType kClassID = FourCharCode("CEdi");
    using TOrbitElementsPanel::TOrbitElementsPanel;
    void SetUp(TOrbitEditor* editor, TStaticPlanet* record) override;
    void ReceiveMessage(SInt32 message, void* parameter) override;

private:
    void RefreshPerihelionTime();
    double ClampedPerihelion(double q) const;
};

class TAsteroidElementsPanel : public TOrbitElementsPanel {
public:
    static constexpr OSType kClassID = FourCharCode("AsEd");
    using TOrbitElementsPanel::TOrbitElementsPanel;
    void SetUp(TOrbitEditor* editor, TStaticPlanet* record) override;
    void ReceiveMessage(SInt32 message, void* parameter) override;
};

class TSatelliteElementsPanel : public TOrbitElementsPanel {
public:
    static constexpr OSType kClassID = FourCharCode("AMEd");
    using TOrbitElementsPanel::TOrbitElementsPanel;
    void SetUp(TOrbitEditor* editor, TStaticPlanet* record) override;
    void ReceiveMessage(SInt32 message, void* parameter) override;
};

class TTwoLineElementsPanel : public TOrbitElementsPanel {
public:
    static constexpr OSType kClassID = FourCharCode("NAEd");
    using TOrbitElementsPanel::TOrbitElementsPanel;
    void SetUp(TOrbitEditor* editor, TStaticPlanet* record) override;
    // 'SetN' reads both lines into the elements and shows the program's
    // own rendering of them; other messages are not for this panel.
    void ReceiveMessage(SInt32 message, void* parameter) override;
    // The texts of both line fields.
    void GetLines(std::string& outLine1, std::string& outLine2) const;

private:
    void ShowLines();
};

// The record's rate of change of the mean motion needs positions computed
// this often at most (centuries: 15 minutes).
void NoteMeanMotionRate(TStaticPlanet& record, double rate);

void RegisterOrbitElementsPanels();
