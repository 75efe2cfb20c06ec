// The orbit editor: the window in which the user makes a body of his own or
// changes one made before (name, kind, size, brightness, colours, rotation,
// pole, orbital elements and two pictures), with a small sky of its own that
// previews the orbit. Built-in bodies open read-only, to be looked at.
//
// The editor works on a clone of the body's stored record: every control
// changes the clone, which only the editor's own sky uses; OK puts it in
// place of the record in the planet tree and in every sky, Cancel throws it
// away. One editor per body: opening a body whose editor is open brings
// that window to the front.
#pragma once

#include "core/LIdler.h"
#include "toolkit/LDialogWindow.h"

#include <vector>

class TDynamicPlanet;
class TOrbitElementsPanel;
class TOrbitScene;
class TSituation;
class TStaticPlanet;

constexpr SInt16 kOrbitEditorLayout = 3006;

class TOrbitEditor : public LDialogWindow, public LIdler {
public:
    static constexpr OSType kClassID = FourCharCode("OEdi");
    // A deferred redraw of the preview waits this long after the last change.
    static constexpr UInt32 kRedrawDelayTicks = 40;

    explicit TOrbitEditor(LStream& stream);
    ~TOrbitEditor() override;

    void BuildDone() override;
    // Once, after the build and before the window is shown: a new body
    // orbiting planetID, or the body planetID itself.
    void SetUpEditor(SInt32 planetID, Boolean newBody, Boolean readOnly);
    void ReceiveMessage(SInt32 message, void* parameter) override;
    void IdleTick(const EventRecord& event) override;
    void SetDescriptor(ConstStringPtr descriptor) override;
    // The picture buttons follow the clipboard and the pictures present.
    void GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                          StringPtr name) override;

    // 0 when there is no edited body.
    SInt32 GetEditedPlanetID() const;
    // Every edit ends here. Deferred: the preview redraws once, 40 ticks
    // after the last of a burst of changes; otherwise at once.
    void NoteEditorChange(Boolean deferred);
    // False for a slider being dragged while sliders do not update as they
    // move.
    Boolean ShouldRespond(SInt32 parameter) const;

    // What the element panels need of the editor.
    double GetMinPerihelion() const { return fMinPerihelion; }
    double GetMaxPerihelion() const { return fMaxPerihelion; }
    double GetParentMass() const;
    // The stored record of the body the edited one orbits; nil for none.
    // (The working copy hangs in no tree until OK.)
    TStaticPlanet* GetParentRecord() const;
    // The own sky's time, Julian centuries of dynamical time from J2000.
    double GetCenturies() const;
    Boolean IsReadOnly() const { return fReadOnly; }
    void SetUpDiameterSlider();
    void SetUpMagnitudeSlider();

    TStaticPlanet* GetWorkingCopy() const { return fStaticPlanetNew; }
    TSituation* GetOwnSituation() const { return fSituation; }
    TOrbitScene* GetScene() const { return fScene; }
    TOrbitElementsPanel* GetElementPanel() const { return fElementPanel; }
    UInt32 GetRedrawCountForTesting() const { return fRedrawCount; }

    // The open editors, in the order they were opened.
    static const std::vector<TOrbitEditor*>& GetEditorList();
    // The editor of the body; nil when none is open.
    static TOrbitEditor* FindEditorOf(SInt32 planetID);

    // Pictures: 'PICT' id of the open resource files to the clipboard as a
    // bitmap (a beep when it cannot be done); the clipboard's bitmap as a
    // draft of body's surface or atmosphere picture (false when nothing was
    // stored; dialog 3058 for a bitmap of the wrong size).
    static void CopyPictureToClipboard(SInt16 pictureID);
    static Boolean PastePictureFromClipboard(TStaticPlanet& body, Boolean surface);

private:
    // Preview.
    void MarkEditedBody();
    void ShowOrbitFromAbove();
    // Seen from above, the preview stands at twice the orbit's size: when an
    // edit changed that size twofold or more, it stands there afresh, or
    // the body would be lost in its parent's disc (or far outside).
    void FollowOrbitSize();
    void ShowBodyCloseUp();
    // The tab of each page chooses a preview: 1 (the elements) the orbit
    // from above, 2 and 3 (size and rotation, pictures) the body close up;
    // 0 leaves it as it is.
    void SwitchPreview(SInt32 tab);
    void ResetPreview();
    void SetUpPreviewView();
    void RedrawNow();

    // OK and Cancel.
    void ApplyEdits();
    void CancelEdits();
    void RebuildFloaterList();

    // Element panels.
    void SetUpOrbitLimits(Boolean reset);
    void ApplyBodyKind(Boolean reset);
    void BuildElementPanel(SInt32 panelType);
    void ChangeElementPanel(SInt32 panelType);
    void ChangeReferenceFrame();

    // Attributes.
    void SetUpControls();
    void SetUpNameFields();
    void ReceiveAttribute(SInt32 message, SInt32 parameter);
    void ChangeKind(SInt32 item);
    void ChangeRotationRate(double rotationsPerDay);
    void MakeRotationSynchronous();

    // Pictures.
    void SetUpPictures();
    // Copy, paste and clear of either picture; false for other messages.
    Boolean ReceivePictureMessage(SInt32 message);
    void ShowPicture(SInt32 pictureID, SInt16 resourceID);
    void PastePicture(Boolean surface);
    void ClearPicture(Boolean surface);
    SInt16 PictureNumber(Boolean surface) const;

    void SetPopupQuietly(SInt32 paneID, SInt32 value);
    void EnableControl(SInt32 paneID, Boolean enable);

    Boolean fResponding = true;
    TSituation* fSituation = nullptr;            // owned
    TOrbitScene* fScene = nullptr;               // a pane of the window
    TStaticPlanet* fStaticPlanetOriginal = nullptr;
    TStaticPlanet* fStaticPlanetNew = nullptr;   // owned until OK puts it in place
    TDynamicPlanet* fEditedBody = nullptr;       // of the own situation
    TOrbitElementsPanel* fElementPanel = nullptr;
    double fMinPerihelion = 1.0;
    double fMaxPerihelion = 1.01;
    UInt32 fLastChangeTicks = 0;
    Boolean fRedrawPending = false;
    Boolean fNameChanged = false;
    Boolean fReadOnly = true;
    UInt32 fRedrawCount = 0;
    Boolean fOrbitFromAbove = false;
    double fFramedAxis = 0;   // the semi-major axis the preview stands for
};

// The planet floater's Add and Edit: the editor of a new body orbiting
// planetID, or of the body itself (read-only for a built-in body); an
// editor already open for the body comes to the front instead.
TOrbitEditor* OpenOrbitEditor(SInt32 planetID, Boolean newBody);

// Registers the editor and its element panels.
void RegisterOrbitEditorClasses();
