// The sky view of a space ship: the sky seen out of a cockpit. Three
// cockpit pictures take the place of the horizon feet, a head-up display
// shows the ship's speed, where it is and two scales of its heading, and
// the keyboard steers the ship at every turn of the event loop while its
// window is in front. Time runs without the idle sleep: in real-time flow
// the clock follows the system's at every turn.
//
// The display's brightness is its red: ',' dims it, '.' brightens it,
// between 0x1111 and 0xFFFF.
#pragma once

#include "astronomy/TSpaceShipLocation.h"
#include "renderer/TPictTexture.h"
#include "skyview/TScene.h"
#include "toolbox/TbKeys.h"

// The cockpit pictures: top left, top right and the console at the bottom.
constexpr SInt16 kCockpitTopLeftPicture = 4579;
constexpr SInt16 kCockpitTopRightPicture = 4578;
constexpr SInt16 kCockpitConsolePicture = 4577;

// The display's red at its dimmest and brightest, where it starts and what
// one loop turn with ',' or '.' held changes.
constexpr UInt16 kDimmestDisplayRed = 0x1111;
constexpr UInt16 kBrightestDisplayRed = 0xFFFF;
constexpr UInt16 kStartingDisplayRed = 0x8888;
constexpr UInt16 kDisplayRedStep = 0x111;

class TSpaceShipScene : public TScene {
public:
    // Looks along the ecliptic, 0.15 rad above it, at the standard scale.
    TSpaceShipScene(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSituation* situation);
    ~TSpaceShipScene() override;

    // The view keeps its size and stays centred in its window.
    void FollowSuperFrameResize(SInt32 dw, SInt32 dh, Boolean refresh) override;
    // Active, it is served at every loop turn; inactive, when idle.
    void ActivatedHook() override;
    void DeactivatedHook() override;
    // Keys go on along the command chain: the ship reads the keyboard
    // state itself.
    Boolean HandleKey(const EventRecord& event) override;
    void EndSceneDrawing() override;
    // The cockpit, while the situation's feet setting is on.
    void DrawFeetAndBorder(const QDRect& rect) override;
    // Time with the real-time interval held at 0, then the keyboard.
    void IdleTick(const EventRecord& event) override;
    void NoteActivation() override;

    // Dims (',') or brightens ('.') the display by one step; true when the
    // colour changed.
    Boolean StepDisplayBrightness(const KeyMap keys);
    UInt16 GetDisplayRed() const { return fDisplayColour.red; }
    // The red of the bright texts: a step above the display's, at most
    // 0xFFFF.
    static UInt16 BrightRed(UInt16 displayRed);
    // The display marks speeds above the speed of light "c<".
    static Boolean IsMarkedFasterThanLight(double speed) { return speed > kLightSpeedAUPerHour; }

private:
    TSpaceShipLocation* GetShip() const;
    // Whether the keyboard is the ship's: its window is the active one.
    Boolean TakesKeyboard();
    void DrawCockpitPicture(TPictTexture& texture, SInt16 pictureID, const QDRect& sky, UInt32 key);
    void DrawHeadUpDisplay();
    void DrawSpeedBox(TSpaceShipLocation& ship, const QDRect& box);
    void DrawPosition(TSpaceShipLocation& ship, const QDRect& box);
    void DrawPitchScale(double latitude, SInt32 cx, SInt32 cy);
    void DrawHeadingScale(double longitude, SInt32 cx, SInt32 cy);

    TPictTexture fTopLeft;
    TPictTexture fTopRight;
    TPictTexture fConsole;
    RGBColor fDisplayColour{kStartingDisplayRed, 0, 0};
};
