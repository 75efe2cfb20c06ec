// The viewing location of the active sky view in the tools floater. On a
// body it shows the place's name and its latitude and longitude as two
// keyboard fields; typed digits, the compass letters, arrows and steps move
// the place at once, and one edit of the fields is one undoable action.
// Anywhere else it shows the observer's ecliptic position.
#pragma once

#include "toolwindows/TFloaterKeyField.h"
#include "toolwindows/TFloaterView.h"

class TAngleField;
class TPlanetLocation;

class TLocationFloaterView : public TOffscreenFloaterView {
public:
    static constexpr SInt32 kPaneID = FourCharCode("LocC");
    static constexpr SInt32 kLatitudeID = FourCharCode("Lati");
    static constexpr SInt32 kLongitudeID = FourCharCode("Long");

    TLocationFloaterView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* application,
                         TSituation* situation);
    ~TLocationFloaterView() override;

    // TFloaterView operations.
    void ApplyFieldValues() override;
    void LoadFieldValues() override;
    void DrawSituationContent() override;
    void DutyStarted() override;
    void DutyEnded() override;

    // What the fields edit, radians.
    double& Latitude() { return fLatitude; }
    double& Longitude() { return fLongitude; }
    Boolean IsOnBody() const { return fOnBody; }
    Boolean IsHovering() const { return fHovering; }

    TAngleField* GetLatitudeField() const { return fLatitudeField; }
    TAngleField* GetLongitudeField() const { return fLongitudeField; }

private:
    // The situation's location when it stands on a body, else none.
    TPlanetLocation* BodyLocation() const;
    void DrawBodyContent();
    void DrawSpaceContent();

    double fLongitude = 0;
    double fLatitude = 0;
    Boolean fOnBody = false;
    Boolean fHovering = false;
    TAngleField* fLongitudeField = nullptr;
    TAngleField* fLatitudeField = nullptr;
    double fStartLatitude = 0;
    double fStartLongitude = 0;
    SInt32 fStartZoneSeconds = 0;
};

// A field of the location view: it edits one angle the view holds.
class TAngleField : public TFloaterKeyField {
public:
    TAngleField(const SPaneInfo& info, LCommander* super, TLocationFloaterView* view);

protected:
    // Draws the angle's whole degrees ending short of the letter that
    // tells its side, which is drawn at the field's right.
    void DrawAngle(double angle, ConstStringPtr positiveLetter, ConstStringPtr negativeLetter);

    TLocationFloaterView* fOwnerLocationView;
};

class TLatitudeField : public TAngleField {
public:
    using TAngleField::TAngleField;
    Boolean IncrementValue() override;
    Boolean DecrementValue() override;
    // Digits, and N or S to change the hemisphere.
    Boolean TypeCharacter(char character, Boolean startNew) override;
    void DrawContent() override;
};

// East positive.
class TLongitudeField : public TAngleField {
public:
    using TAngleField::TAngleField;
    Boolean IncrementValue() override;
    Boolean DecrementValue() override;
    // Digits, and E or W to change the side.
    Boolean TypeCharacter(char character, Boolean startNew) override;
    void DrawContent() override;
};
