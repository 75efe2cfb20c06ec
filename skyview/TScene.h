// The sky view pane: shows the sky of one situation. It owns the projector
// that maps the sky to its pixels and the drawing target that each drawing
// pass prepares, fills and copies to the window; it listens to its
// situation and its projector, and as an idler lets the situation's time
// run, at most one step per finished drawing so that a slow view slows the
// animation instead of skipping steps.
#pragma once

#include "astronomy/FixedVectors.h"
#include "core/LCommander.h"
#include "core/LIdler.h"
#include "core/LSender.h"
#include "layers/TLayerCanvas.h"
#include "toolbox/TbGeometry.h"
#include "toolbox/TbMovies.h"
#include "toolkit/LView.h"

#include <vector>

class LStream;
class TMarquee;
class TProjector;
class TScreenEnvironment;
class TSelection;
class TSituation;

// Flip commands: how the view mirrors the sky.
enum : SInt32 {
    kFlipHorizontalCommand = 5809,
    kFlipVerticalCommand = 5810,
    kFlipBothCommand = 5811,
    kFlipNoneCommand = 5812,
};

// Messages of the sky view.
enum : SInt32 {
    kSceneFrameGrewMessage = 10006,
    kProjectorReplacedMessage = 10015,
};

// How a drawing pass was asked for: an update, or a view that is moving
// continuously (scrolling, dragging, animated slews and zooms).
enum : SInt16 {
    kUpdateDrawing = 1,
    kMovingDrawing = 2,
};

// Centring, zooming and lock: the keys that end an animated slew or zoom.
enum : SInt16 {
    kSlewKeyNone = 0,
    kSlewKeyStop = 1,   // "." or Escape: stop where the view is
    kSlewKeyJump = 2,   // Space: jump to the end
};
// At most this many frames per phase of an animated slew or zoom.
constexpr SInt32 kMaxSlewSteps = 400;
// Sounds of locking and slewing, and of the standard field.
constexpr SInt16 kLockSound = 9002;
constexpr SInt16 kSlewSound = 9003;
constexpr SInt16 kStandardFieldSound = 9016;
// The undo text of a zoom (string list 11000).
constexpr SInt16 kZoomUndoItem = 6;

// With a see-through horizon the ground under the observer goes in front of
// the layers below this serial and behind the rest.
constexpr SInt32 kFirstGroundLayer = 3000;
// The constellation labels and the selection marks go in front of the
// first layer from this serial on.
constexpr SInt32 kFirstLabelledLayer = 10000;

// Each movie frame lasts this long in the media's time scale.
constexpr TimeValue kMovieFrameDuration = 100;
// The height of the recording notice's strip under the recorded rectangle.
constexpr SInt16 kMovieNoticeHeight = 19;
// The message of a movie frame that could not be recorded.
constexpr SInt16 kSceneMessagesList = 10030;
constexpr SInt16 kMovieFrameFailedItem = 4;

// Colour icons of the zenith and nadir marks.
constexpr SInt16 kZenithMarkIcon = 3500;
constexpr SInt16 kNadirMarkIcon = 3501;
// A feet picture is shown only in views taller than this.
constexpr SInt32 kFeetMinimumSkyHeight = 320;

class TScene : public LView,
               public LSender,
               public LReceiver,
               public LCommander,
               public LIdler,
               public TLayerCanvas {
public:
    // A view for a window: the flip command from the preferences, the view
    // centre (radians) in the orientation frame, the scale in pixels per
    // radian.
    TScene(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSituation* situation,
           double centreLatitude, double centreLongitude, double scale, Boolean activatesScene);
    // A view that no window shows, without a projector, a situation or a
    // frame: for code that reads a view's settings outside a drawing pass.
    TScene();
    ~TScene() override;

    // A view of a sky document, from its view record (version 2 to 20):
    // the flip, the centre, the field of view across the pane's width and
    // the locked object.
    TScene(LStream* stream, SInt32 version, const SPaneInfo& paneInfo, const SViewInfo& viewInfo,
           TSituation* situation, Boolean activatesScene);
    // The view record of a sky document.
    virtual void ReadViewState(LStream* stream, SInt32 version);
    virtual void WriteViewState(LStream* stream, SInt32 version);

private:
    // What a view record holds before its locked object.
    struct SViewRecordStart {
        SInt32 fFlipCommand;
        double fCentreLatitude;
        double fCentreLongitude;
        double fFieldOfView;
    };
    static SViewRecordStart ReadViewRecordStart(LStream* stream, SInt32 version);
    TScene(const SViewRecordStart& start, const SPaneInfo& paneInfo, const SViewInfo& viewInfo,
           TSituation* situation, Boolean activatesScene);
    void ReadLockedObject(LStream* stream);

public:

    // Pane operations.
    void GrowFrame(SInt32 dw, SInt32 dh, Boolean refresh) override;
    void DrawInRegion(RgnHandle region) override;
    void DrawContent() override;
    void PrintContent(SInt32 h, SInt32 v) override;
    void ActivatedHook() override;
    void ReceiveMessage(SInt32 message, void* parameter) override;
    void IdleTick(const EventRecord& event) override;

    // The drawing pass; subclasses replace its steps.
    virtual void DrawScene(const QDRect& rect, SInt16 mode);
    virtual void BeginSceneDrawing();
    virtual void EndSceneDrawing();
    virtual void DrawOverlays();
    virtual void GetSkyPortRect(QDRect& outRect);
    virtual void DrawZenithNadirMarks(const QDRect& rect);
    virtual void DrawFeetAndBorder(const QDRect& rect);
    virtual void GetSkySize(SInt16& outWidth, SInt16& outHeight) const;
    void GetSkyVRect(VRect& outRect) const override;
    void GetSkyRect(QDRect& outRect) const override;
    virtual void NoteActivation();

    // Builds the projector of the command (4802 stereographic, 4813 to
    // 4815 flipped); any other command keeps the present one.
    void SetProjectionKind(SInt32 projectionCommand, double centreLatitude, double centreLongitude,
                           double scale);
    // Lays the sky out again for the present frame size.
    void UpdateProjectorSize();
    // A redraw is due: the next pass also releases the next time step.
    void ForceRedraw();
    void DrawNow();
    // One time step for this view when the last one has been drawn; true
    // while a redraw is pending.
    Boolean AdvanceSceneTime();
    // The marching outline round the rectangle, in place of any shown.
    void ShowMarquee(const QDRect& rect);
    void HideMarquee();
    // Ends a running recording; nothing happens without one.
    void StopMovieRecording();
    // The strip under the recorded rectangle, a pixel wider on each side.
    void GetMovieNoticeRect(QDRect* outRect) const;
    // The frames recorded and the seconds they last, in that strip.
    void DrawRecordingNotice();
    // --- Mouse tools: the click of each tool, its trackers and cursor ---
    void HandleClick(const SClickRecord& click) override;
    void ChooseCursor(QDPoint point, const EventRecord& event) override;
    // The drawing target of the sky rectangle: off screen while a tracker
    // redraws the view at each step, back on screen after; false when it
    // could not be made.
    Boolean SetUpTrackingEnvironment(Boolean offscreen);
    // Asks for the movie file, then records the rectangle's frames from
    // the next change of the sky on; nothing while a recording runs. A
    // recording starts whole or not at all: a failure on the way deletes
    // what was made and is reported.
    void StartMovieRecording(const QDRect* rect);
    // The same into the file, without asking.
    void StartMovieRecordingInto(const FileSpec& spec, const QDRect* rect);
    // An error the next start answers in place of making the track, so
    // that a failure after the file exists can be shown; 0 for none.
    static OSErr sTrackErrorForTesting;
    // --- End of the mouse tools ---

    // --- Commands and keys of the view ---
    // The view's own commands: zooming, moving and looking, the home and
    // solar-system views, the viewing elevation, projection and flips, the
    // selection and the windows that act on it; the rest go up the chain.
    Boolean HandleCommand(CommandT command, void* parameter) override;
    void GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                          StringPtr name) override;
    // The letters of the directions, the arrows and the zoom keys; never a
    // key typed with Alt.
    Boolean HandleKey(const EventRecord& event) override;
    // --- End of the commands and keys ---
    // The angles the sky spans across and down (radians), each at most
    // half a turn.
    void GetFieldAngles(double& outHorizontal, double& outVertical) const override;

    // --- Centring, zooming, field of view and lock (TSceneSlews.cpp) ---
    // Centres the view on the selection's position (computed to a pixel
    // unless fullAccuracy): at once; with pan as an animated slew; with
    // zoom to the object's own scale as well (animated with pan). Answers
    // whether the user cancelled the slew.
    Boolean GoToObject(TSelection* selection, Boolean fullAccuracy, Boolean zoom, Boolean pan);
    // GoToObject as one undo step that also holds the selection and the
    // lock: optionally selects the object alone, and locks on it. The undo
    // text is the item of the sky actions' string list.
    void CentreOnObject(TSelection* selection, SInt16 undoTextItem, Boolean fullAccuracy,
                        Boolean zoom, Boolean pan, Boolean select, Boolean lock);
    // The object the view follows (nil: none); the view takes it and frees
    // the one it followed. A new object is gone to first (see GoToObject);
    // when the user cancels that slew, the object is freed and nothing is
    // locked.
    void SetLockedObject(TSelection* selection, Boolean zoom = false, Boolean pan = false);
    // Centres on the direction (equatorial J2000): at once or animated, and
    // with zoom at the scale (pixels per radian). Answers whether the user
    // cancelled the slew.
    Boolean SlewToVector(const TFixedVector& j2000, Boolean zoom, Boolean animate, double scale);
    // The same for a direction in the local horizon frame.
    Boolean SlewToLocalVector(const TFixedVector& local, Boolean zoom, Boolean animate,
                              double scale);
    // Centres at once, telling the view's receivers. A view locked on the
    // planet the observer stands on looks straight down instead.
    void CentreOnVectorNow(const TFixedVector& j2000);
    // The sky under the pane's local point becomes the centre.
    void CentreOnPoint(QDPoint localPoint);
    // Pans to the direction at a steady speed on screen, zooming out first
    // when the way is long (never beyond the scale asked for or the
    // standard one); outKey is the slew key that ended it early. Answers
    // whether it ran to the end.
    Boolean AnimateSlew(const TFixedVector& j2000, SInt16& outKey, double scale);
    // Zooms in by steps to the scale, drawing each; a smaller scale than
    // the present one does nothing.
    void AnimateZoomTo(double scale);
    // Whether a slew key is held: kSlewKeyStop for "." or Escape, else
    // kSlewKeyJump for Space (pressed since the slew started counts too).
    static Boolean CheckSlewKeys(SInt16& outKey);
    // One zoom step of the preferences' size (twice with Shift, half with
    // Alt, four times with big), shown by a zoom rectangle with animate.
    void ZoomStep(Boolean zoomIn, Boolean big, Boolean animate);
    // Sets the scale; with liftLimit it may go past the standard field
    // whatever the preference says. Zooming in may lock (see ZoomStep).
    void SetViewScale(double scale, Boolean liftLimit);
    // Back to the standard field, as one undo step.
    void ZoomToStandardField();
    // Locks on the sky position at the centre, which the view then follows
    // while time runs.
    void LockOnViewCentre();
    // The field across and down for the radians per pixel, each at most pi.
    void ComputeFieldAngles(double radiansPerPixel, double& outHorizontal,
                            double& outVertical) const;
    // The scale (pixels per radian) at which the sky's width spans the angle.
    double ScaleForFieldOfView(double angle) const;
    void SetFieldOfView(double angle);
    // More than 60 degrees across or down.
    Boolean IsWideField() const;
    // Where the circle of the altitude (the local z, 1.0 = 2147483647)
    // meets the left and right edges of the sky, as local unit vectors.
    // Answers true when it had to fall back on a guess from the centre's
    // longitude.
    Boolean FindAltitudeLineEnds(TFixedVector& outLeft, TFixedVector& outRight, SInt32 altitude);
    // Shows a zoom by drawing a rectangle that moves from one rectangle to
    // the other (global coordinates) over the screen.
    void AnimateZoomRect(const QDRect& fromGlobal, const QDRect& toGlobal);
    // --- end of centring, zooming and lock ---
    // The situation's chart view: dark drawing on a light sky.
    Boolean IsChartView() const override;
    // The pane's own, for the drawing code as well.
    Boolean InvalidateFrame() override { return LView::InvalidateFrame(); }
    TLayerSituation* GetLayerSituation() const override;
    // --- For layers that draw less while the view moves fast ---
    Boolean GetLastDrawing(TFixedVector& outCentre, VRect& outSkyRect, double& outScale) const override;
    // --- End of the view's last drawing ---
    // The flip command in force decides the projection a view starts with.
    static SInt32 ProjectionForFlip(SInt32 flipCommand);

    // --- Picking, the selection tools' clicks and the context menu ---
    // The object under the local point: every layer but the constellations
    // proposes its nearest within six pixels and IsBetterPick chooses.
    // The caller owns the answer (nil: none); the pixel distance means
    // something only with an answer.
    TSelection* PickObjectAt(QDPoint local, SInt16& outPixelDistance);
    // Within fPickTolerance of the best the brighter candidate wins; a
    // candidate nearer by more than the tolerance wins whatever its
    // brightness. Magnitudes in hundredths, smaller is brighter.
    Boolean IsBetterPick(SInt32 bestDistance, SInt16 bestMagnitude, SInt32 candidateDistance,
                         SInt16 candidateMagnitude) const;
    // The information window of the selection; until those windows exist
    // the user is told they are not there yet.
    virtual void ShowSelectionInfo(TSelection* selection);
    // What the arrow (tool 0) and the constellation tool (1) do with a
    // click, for the view's HandleClick: the home-view keys, then the
    // context menu's default choice, or on a double click with one object
    // selected its information.
    void ClickWithSelectionTool(const SClickRecord& click);
    // "a"+"z" held: the view centre becomes the home view; "a"+"m": the
    // field across becomes the standard one. True (after a beep) when the
    // keys took the click.
    Boolean TakeHomeViewKeys();
    // The context menu at the click: shown (right click, with the plug-ins'
    // items) or its default choice carried out (left click).
    void RunContextMenu(const SClickRecord& click, Boolean showMenu);
    void HandleRightClick(const SClickRecord& click) override;
    // The middle button does nothing in a sky view.
    void HandleMiddleClick(const SClickRecord&) override {}
    // --- end of picking ---

    static TScene* FindSceneAtPoint(QDPoint globalPoint, QDPoint& outLocalPoint);
    static void RefreshAllScenes();
    // Every view, in the order they were made; nil while there is none.
    static std::vector<TScene*>* sSceneList;
    static TScene* sActiveScene;

    SInt32 fFlipCommand = kFlipNoneCommand;
    TFixedVector fLastCentre{0, 0, 0};
    VRect fLastSkyRect{0, 0, 0, 0};
    double fLastScale = 0.0;
    SInt32 fPickTolerance = 0;
    TSelection* fLockedObject = nullptr;   // owned
    Boolean fMarqueeShown = false;
    TMarquee* fMarquee = nullptr;   // owned
    Boolean fRecording = false;
    Boolean fRecordingPaused = false;
    // The media that receives the frames, and the recorded rectangle.
    Media fMovieMedia = nullptr;
    QDRect fMovieRect{0, 0, 0, 0};
    // The movie being written, which owns the media.
    Movie fMovie = nullptr;
    Boolean fIsOrbitEditorView = false;
    TScreenEnvironment* fScreenEnvironment = nullptr;   // owned
    TSituation* fSituation = nullptr;
    Boolean fActivatesScene = false;
    Boolean fNeedsRedraw = true;

protected:
    void DrawLayers(const QDRect& rect, Boolean moving);
    // The slots between the layers: planets, constellation labels and the
    // selection marks.
    void DrawPlanetsUnderGround(const VRect& area, Boolean moving);
    void DrawLabelsAndEarlyMarks();
    // A frame of the running recording for a pass that follows a change;
    // the error of adding it.
    OSErr RecordFrameIfDue(const QDRect& movieRect);
    void StopRecordingAfterFailedFrame();
    // Builds the movie, its track and media and the compressor; throws the
    // error of the step that failed.
    void BeginMovie(const FileSpec& spec, const QDRect& rect);
    // Releases the movie and the compressor; the file is finished, or
    // deleted when keepFile is false or it holds no frame. The error of a
    // frame compressed meanwhile or of finishing the file, or noErr.
    OSErr ReleaseMovie(Boolean keepFile);
    // The pause, stop and record buttons under the rectangle.
    void MakeControlStrip();
    void RemoveControlStrip();
    // Pause, record and stop from the strip's buttons.
    void HearControlStrip(SInt32 message, void* parameter);
    // A stop pressed on the strip, carried out at an idle turn.
    void StopIfRequested();
    Boolean fStopRequested = false;
    void DrawFeet(const QDRect& sky, const QDRect& rect);
    void FillBlackAfterFailure();

private:
    void JoinSceneList();
    void LeaveSceneList();
    void ChooseProjection(double centreLatitude, double centreLongitude, double scale);
    void NoteLastDrawing();
    void HideCursorWhileStill();
    // Centring, zooming and lock.
    class TAnimationFrames;
    struct TSlewPath;
    TSlewPath StartSlewPath(const TFixedVector& j2000);
    // The phases of AnimateSlew; each answers whether a slew key ended it.
    Boolean ZoomOutForSlew(TAnimationFrames& frames, double angle, double scale,
                           UInt32& ioFrameTime, SInt16& outKey);
    Boolean PanAlongSlew(TAnimationFrames& frames, TSlewPath& path, UInt32 frameTime,
                         SInt16& outKey);
    // The zoom rectangle of a zoom step.
    void ShowZoomStep(Boolean zoomIn);
    Boolean FallBackOnAltitudeLineEnds(TFixedVector& outLeft, TFixedVector& outRight,
                                       SInt32 altitude);
    // Frees the object followed and takes the one given, without going to
    // it: for the view record, whose view already looks where it was saved.
    void ReplaceLockedObject(TSelection* selection);
    void ShowLockedPlanetRow(TSelection* selection);
    // A planet selection of the ground the observer stands on, in a local
    // orientation.
    Boolean IsLockedOnOwnGround() const;
    // After zooming in: a view in real-time flow narrower than half a
    // degree locks on its centre.
    void LockIfZoomedIntoRealTime();
    void UpdatePlanetFloater();
};

// The active view was destroyed or another took its place. While the
// application exists, a change between some view and none renames the
// Options and Magnitudes items (with no view they edit the defaults), and
// the tool windows and the plug-ins are told.
void SetActiveScene(TScene* scene);
