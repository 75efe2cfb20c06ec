/*
 * Runs the small views whose fields are edited from the keyboard, and gives them a variant that
 * draws through an offscreen buffer. A step button's message goes to the field that is the target,
 * from there through ApplyFieldValues into the situation and back out through LoadFieldValues, and
 * ends in a redraw at once. The step buttons come and go with the view's duty, the fields with its
 * situation. In the buffered class a flag held for the length of one pass decides whether drawing
 * goes to the buffer or to the window.
 */
#include "toolwindows/TFloaterView.h"

#include "core/DrawingColours.h"
#include "renderer/TScreenEnvironment.h"
#include "toolbox/TbPorts.h"
#include "toolbox/TbRegions.h"
#include "toolbox/TbResources.h"
#include "toolkit/CBevelButton.h"
#include "toolkit/IndUtilitiesDrawing.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/SkyPalette.h"
#include "toolwindows/TFloaterKeyField.h"

namespace {

constexpr SInt16 kFontSize = 10;

constexpr SInt16 kStepButtonWidth = 11;
constexpr SInt16 kStepButtonHeight = 10;
// The lower button starts one pixel above the upper one's bottom, so that
// the two share their border.
constexpr SInt16 kStepButtonSpacing = 9;
enum : SInt16 {
    kStepUpIcon = 5000,
    kStepDownIcon = 5001,
};

constexpr SInt16 kNoSituationStrings = 10013;
constexpr SInt16 kNoSituationItem = 5;
// QDPoint holds v before h, which the casts in GlobalFrame rely on too, so the text starts 14 down
// and 7 across.
constexpr QDPoint kNoSituationPen{14, 7};
// Below this depth the grey of the text would be dithered to nothing.
constexpr SInt16 kGreyTextDepth = 4;

} // namespace

// --- TFloaterView ----------------------------------------------------------------------

TFloaterView::TFloaterView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* application,
                           Boolean hasStepButtons, SInt16 h, SInt16 v)
    : LView(paneInfo, viewInfo), LCommander(application), fApplication(application),
      fHasStepButtons(hasStepButtons)
{
    // The size has to be set before the measuring, which applies this same font.
    fFontSpec.SetFontSpecSize(kFontSize);
    MeasureDigitWidth();
    if (fHasStepButtons)
        MakeStepButtons(h, v);
}

TFloaterView::~TFloaterView() = default;

// Numbers are right-aligned by counting digits, so one digit's width is
// all the fields need of the font.
void TFloaterView::MeasureDigitWidth()
{
    // A view that can't take the focus yet has no font to measure in, and fDigitWidth keeps its
    // initial 0.
    if (!FocusForDrawing())
        return;
    ApplyViewFont();
    static const unsigned char kDigit[] = {1, '0'};
    fDigitWidth = SInt16(gGDI.MeasureText(kDigit));
}

void TFloaterView::MakeStepButtons(SInt16 h, SInt16 v)
{
    // One number serves as the button's pane ID and as the message it sends, which is how
    // ReceiveMessage tells up from down.
    auto make = [this](SInt32 paneID, SInt16 top, SInt16 left, SInt16 iconID) {
        SPaneInfo info{};
        info.paneID = paneID;
        info.width = kStepButtonWidth;
        info.height = kStepButtonHeight;
        info.visible = false;
        info.enabled = true;
        info.left = left;
        info.top = top;
        info.superView = this;
        auto* button = new CIconButton(info, paneID, 0, kBevelBehaviour_Push, iconID, iconID, true);
        button->CompleteBuild();
        button->AddReceiver(this);
        button->HidePane();
        return button;
    };
    fStepUpButton = make(msg_FloaterStepUp, v, h, kStepUpIcon);
    // With v = 4 the upper button covers rows 4 to 13 and the lower one starts at 13, the shared
    // border row.
    fStepDownButton = make(msg_FloaterStepDown, SInt16(v + kStepButtonSpacing), h, kStepDownIcon);
}

void TFloaterView::ShowStepButtons(Boolean show)
{
    if (!fHasStepButtons)
        return;
    for (CIconButton* button : {fStepUpButton, fStepDownButton}) {
        if (button == nullptr)
            continue;
        if (show)
            button->ShowPane();
        else
            button->HidePane();
    }
}

SPaneInfo TFloaterView::FieldPaneInfo(SInt32 paneID, SInt16 left, SInt16 top, SInt16 width)
{
    SPaneInfo info{};
    info.paneID = paneID;
    info.width = width;
    info.height = kFieldHeight;
    info.visible = true;
    info.enabled = true;
    info.left = left;
    info.top = top;
    info.superView = this;
    return info;
}

void TFloaterView::ApplyViewFont() const
{
    fFontSpec.ApplyScaledFont(1.0);
}

void TFloaterView::MakeApplicationTarget() const
{
    if (fApplication != nullptr)
        ChangeTarget(fApplication);
}

// A click that lands on the view itself, beside its fields, ends the editing by giving the
// keyboard back to the application.
void TFloaterView::HandleClick(const SClickRecord&)
{
    MakeApplicationTarget();
}

void TFloaterView::DrawContent()
{
    ApplyViewFont();
    QDRect frame{};
    ComputeLocalFrame(frame);
    frame.right = SInt16(frame.right - 1);
    frame.bottom = SInt16(frame.bottom - 1);
    DrawBevelFrame(frame, true);
    gGDI.SetForegroundColor(kBlack2);
    if (fActiveSituation != nullptr)
        DrawSituationContent();
    else
        DrawNoSituationText();
}

void TFloaterView::DrawNoSituationText()
{
    gGDI.SetForegroundColor(GetScreenDepth() <= kGreyTextDepth ? kBlack2 : kGrey4E20);
    Str255 text{};
    TbGetIndexedString(text, kNoSituationStrings, kNoSituationItem);
    gGDI.MovePenTo(kNoSituationPen.h, kNoSituationPen.v);
    gGDI.DrawTextAtPen(text);
}

void TFloaterView::DutyStarted()
{
    ShowStepButtons(true);
}

void TFloaterView::DutyEnded()
{
    ShowStepButtons(false);
}

// The buttons show only while one of this view's fields is the target, so
// the target is the field to step.
void TFloaterView::ReceiveMessage(SInt32 message, void*)
{
    if (message != msg_FloaterStepUp && message != msg_FloaterStepDown)
        return;
    // The cast also fails for a null target or one that is no field, and then the message has no
    // effect.
    auto* field = dynamic_cast<TFloaterKeyField*>(gTargetCommander);
    if (field == nullptr)
        return;
    const Boolean changed =
        message == msg_FloaterStepUp ? field->IncrementValue() : field->DecrementValue();
    if (changed)
        ApplyFieldValues();
    // Values are read back even when nothing was written, so the redraw shows what the load
    // delivers and not what was there before the step.
    LoadFieldValues();
    RedrawNow();
}

void TFloaterView::SetActiveSituation(TSituation* situation)
{
    // Only a repeated situation returns early. A repeated null goes on, so a new view, which
    // starts with none, still gets its fields hidden by a first call with null.
    if (situation != nullptr && situation == fActiveSituation)
        return;
    // Panes are shown only on the way from no situation to one; a change between two situations
    // leaves their visibility alone. The step buttons are left out because they wait for
    // DutyStarted.
    if (fActiveSituation == nullptr && situation != nullptr) {
        ForEachSubpane([this](LPane* pane) {
            if (pane != fStepUpButton && pane != fStepDownButton)
                pane->ShowPane();
        });
    } else if (situation == nullptr) {
        ForEachSubpane([](LPane* pane) { pane->HidePane(); });
    }
    // The pointer is stored before the load, which reads from the active situation.
    fActiveSituation = situation;
    LoadFieldValues();
    InvalidateFrame();
}

// --- TOffscreenFloaterView -------------------------------------------------------------

TOffscreenFloaterView::TOffscreenFloaterView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo,
                                             LCommander* application, Boolean hasStepButtons, SInt16 h,
                                             SInt16 v)
    : TFloaterView(paneInfo, viewInfo, application, hasStepButtons, h, v),
      fEnvironment(std::make_unique<TScreenEnvironment>())
{
}

TOffscreenFloaterView::~TOffscreenFloaterView() = default;

// Turns the local frame into screen coordinates by treating top-left and bottom-right as two
// points. The conversion uses the current port, so the view must be focused. A local frame of 40
// by 100 at the origin, in a view 300 down and 200 across, becomes top 300, left 200, bottom 340,
// right 300.
void TOffscreenFloaterView::GlobalFrame(QDRect& global, QDPoint& origin)
{
    ComputeLocalFrame(global);
    TbLocalToGlobal(reinterpret_cast<QDPoint*>(&global.top));
    TbLocalToGlobal(reinterpret_cast<QDPoint*>(&global.bottom));
    origin = QDPoint{0, 0};
    TbLocalToGlobal(&origin);
}

// The buffer has the screen's depth; after a move to another screen or a
// change of display mode it is made again.
void TOffscreenFloaterView::RebuildBufferIfDepthChanged()
{
    const SInt16 depth = GetScreenDepth();
    if (depth == fScreenDepth)
        return;
    fScreenDepth = depth;
    QDRect global{};
    QDPoint origin{};
    GlobalFrame(global, origin);
    gGDI.SetDrawingTargetToPane(this);
    fEnvironment->SetUpEnvironment(TScreenEnvironment::kOnscreen, &global, origin, nullptr);
    fEnvironment->SetUpEnvironment(TScreenEnvironment::kOffscreen, &global, origin, nullptr);
}

void TOffscreenFloaterView::DrawInRegion(RgnHandle region)
{
    if (!IsShownOnScreen() || !FocusForDrawing())
        return;
    RebuildBufferIfDepthChanged();
    if (fEnvironment->IsOffscreen())
        DrawIntoBuffer(region);
    DropDrawingFocus(nullptr);
}

// The buffer's coordinates are the view's own; the view stays focused for
// the whole pass, so the fields that focus on it keep drawing into the
// buffer.
void TOffscreenFloaterView::DrawIntoBuffer(RgnHandle region)
{
    fEnvironment->BeginDrawing();
    fDrawingIntoBuffer = true;
    gFocusedView = this;
    // When there is nothing to draw the closing steps below still run, so the buffer is released
    // and the focus restored.
    if (SetDrawingRegion(region)) {
        DrawFrameWithAddOns();
        DrawSubpanes(mDrawingRegion);
    }
    TbClearRegion(mDrawingRegion);
    fDrawingIntoBuffer = false;
    fEnvironment->EndDrawing();
    // gFocusedView was set by hand above, so the focus is dropped first; otherwise FocusForDrawing
    // could take the view as focused already and leave the window's port unset for the copy.
    DropDrawingFocus(nullptr);
    FocusForDrawing();
    fEnvironment->CopyToWindow(nullptr);
}

Boolean TOffscreenFloaterView::SetUpDrawingTarget()
{
    if (!fDrawingIntoBuffer)
        return TFloaterView::SetUpDrawingTarget();
    fEnvironment->BeginDrawing();
    return true;
}
