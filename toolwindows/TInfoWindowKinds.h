// The information windows by kind of object, each built from its own layout
// with the data lines its kind has: catalogue stars, solar-system bodies,
// custom catalogue objects, constellations, Guide Star Catalog stars and
// deep-sky objects. All but the constellations' carry the situation panel.
#pragma once

#include "toolwindows/TInfoWindow.h"

class TSAOInfoWindow : public TInfoWindow {
public:
    static constexpr OSType kClassID = FourCharCode("GSAO");
    using TInfoWindow::TInfoWindow;
    void FillInfoWindow(const TSelection& selection, Boolean selectOnFill, TScene& scene) override;
};

// The body's distance, brightness, lit part and size follow the window's
// time and place; the Moon's window also names its phase.
class TPlanetInfoWindow : public TInfoWindow, public LReceiver {
public:
    static constexpr OSType kClassID = FourCharCode("GPla");
    using TInfoWindow::TInfoWindow;
    void FillInfoWindow(const TSelection& selection, Boolean selectOnFill, TScene& scene) override;
    void ReceiveMessage(SInt32 message, void* parameter) override;

private:
    void ShowRotation();
    void ShowOrbitalPeriod();
    void ShowLunarPhase(double phaseAngle);
};

// The objects of a custom catalogue name their own extra fields; the window
// grows a row for each.
class TCustomInfoWindow : public TInfoWindow {
public:
    static constexpr OSType kClassID = FourCharCode("GCus");
    using TInfoWindow::TInfoWindow;
    void FillInfoWindow(const TSelection& selection, Boolean selectOnFill, TScene& scene) override;
    // The field names up to the last named one (-1: none) and the object's
    // values: label and value rows, and the window grows to hold them.
    void ShowExtraFields(SInt32 lastNamedField, const std::string (&names)[8], const std::string (&values)[8]);
};

// A constellation's names and description, and a small sky view of its own
// in place of the panel.
class TConstellationInfoWindow : public TInfoWindow {
public:
    static constexpr OSType kClassID = FourCharCode("GCon");
    using TInfoWindow::TInfoWindow;
    void FillInfoWindow(const TSelection& selection, Boolean selectOnFill, TScene& scene) override;

private:
    void ShowTexts(SInt32 constellation);
    void MakeSkyView();
};

class TGuideStarInfoWindow : public TInfoWindow {
public:
    static constexpr OSType kClassID = FourCharCode("GHub");
    using TInfoWindow::TInfoWindow;
    void FillInfoWindow(const TSelection& selection, Boolean selectOnFill, TScene& scene) override;
};

class TMessierInfoWindow : public TInfoWindow {
public:
    static constexpr OSType kClassID = FourCharCode("GMes");
    using TInfoWindow::TInfoWindow;
    void FillInfoWindow(const TSelection& selection, Boolean selectOnFill, TScene& scene) override;
};

// Registers the information windows under their class IDs.
void RegisterInfoWindowClasses();
