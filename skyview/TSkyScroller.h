// The scroller of a sky window: it holds the sky view, and its two scroll
// bars do not scroll an image but show and turn the view's direction in its
// orientation frame, the vertical bar the latitude (-90 to 90 degrees, north
// at the top) and the horizontal bar the longitude (0 to 360 degrees). A
// press on a bar, held and released, or a thumb drag is one gesture: the
// view is unlocked while it runs and one undoable scroll ends it. Left of
// the horizontal bar lies the place of the location and time readouts.
// Command 7003 hides and shows the bars.
#pragma once

#include "astronomy/Vectors.h"
#include "core/LCommander.h"
#include "toolkit/LActiveScroller.h"

class LStream;
class TScene;
class TSelection;
class TSituation;

constexpr OSType kSkyScrollerID = FourCharCode("ScSc");
constexpr OSType kSkyViewPaneID = FourCharCode("SkyV");
// The readouts beside the horizontal bar.
constexpr OSType kLocationReadoutID = FourCharCode("LocD");
constexpr OSType kTimeReadoutID = FourCharCode("TimD");
constexpr CommandT cmd_ScrollBars = 7003;

// What the scroller leaves around the sky view, and where the bars sit.
constexpr SInt16 kSkyViewInset = 3;
constexpr SInt16 kSkyViewWidthLoss = 21;
constexpr SInt16 kSkyViewHeightLoss = 22;
constexpr SScrollerInsets kSkyScrollerInsets{41, 15, 0, 15};
// From this width on the readouts show their texts and the horizontal bar
// starts further right.
constexpr SInt16 kWideScrollerWidth = 365;
constexpr SInt16 kWideReadoutShift = 225;
// The readouts' widths in narrow scrollers (their icons only) and what they
// gain in wide ones.
constexpr SInt16 kNarrowReadoutWidth = 20;
constexpr SInt16 kLocationReadoutGain = 80;
constexpr SInt16 kTimeReadoutGain = 145;

class TSkyScroller : public LActiveScroller, public LCommander {
public:
    // A new view looking at the centre (radians, orientation frame) with
    // the field of view as a scale (kStandardScale for the standard one).
    TSkyScroller(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSituation* situation,
                 double centreLatitude, double centreLongitude, double scale);
    // The view of a sky document, from the view record at the stream's
    // position.
    TSkyScroller(LStream& stream, SInt32 version, const SPaneInfo& paneInfo, const SViewInfo& viewInfo,
                 TSituation* situation);
    ~TSkyScroller() override;

    TScene* GetScene() const { return fScene; }
    TSituation* GetSituation() const { return fSituation; }
    Boolean AreBarsShown() const { return fBarsShown != 0; }
    Boolean IsWideLayoutForTesting() const { return fWideLayout; }

    // The bars from the view direction.
    void AdjustScrollBars() override;
    void ReceiveMessage(SInt32 message, void* parameter) override;
    // Arrows and pages turn the view by a fifteenth of its field or all of it.
    void VertScrollAction(SInt16 part) override;
    void HorzScrollAction(SInt16 part) override;
    void ThumbTracked(SInt32 value, LNativeScrollBar* bar) override;

    void GrowFrame(SInt32 dw, SInt32 dh, Boolean refresh) override;
    void DrawContent() override;
    // Hidden bars stay hidden when the window comes to the front.
    void ActivatedHook() override;

    Boolean HandleCommand(CommandT command, void* parameter) override;
    void GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                          StringPtr name) override;

private:
    // The step of a part of a bar for a field of view (radians): a
    // fifteenth of it for an arrow, all of it for a page, towards the start
    // positive; 0 for any other part.
    static double StepOfPart(SInt16 part, double field);
    // The bars' values for a view direction (radians).
    static SInt32 LatitudeBarValue(double latitude);
    static SInt32 LongitudeBarValue(double longitude);

    struct SceneTag {};
    TSkyScroller(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSituation* situation, SceneTag);
    static SPaneInfo ScenePaneInfo(const SPaneInfo& scrollerInfo, LView* scroller);
    void InstallScene(TScene* scene);
    void ApplyStartingBarsShown();
    void ListenToViewDirection();
    void StartGesture();
    void EndGesture();
    void SetCentreFromBar(LNativeScrollBar* bar, SInt32 value);
    void TurnByPart(LNativeScrollBar* bar, SInt16 part);
    // The sky drawn at once.
    void DrawSceneNow();
    void ToggleBars();
    void SetBarsAndReadoutsVisible(Boolean visible);
    void SetWindowGrowBox(Boolean on);
    void MakeReadouts();
    void LayOutReadouts();
    UInt8 OrientationFrameKind() const;

    UInt8 fBarsShown = 1;
    Boolean fWideLayout = false;
    Boolean fGestureRunning = false;
    TSphericalVector fRememberedCentre{0, 0, 0};
    TSelection* fRememberedLock = nullptr;   // handed to the undo action
    TSituation* fSituation = nullptr;
    TScene* fScene = nullptr;   // a subpane
};
