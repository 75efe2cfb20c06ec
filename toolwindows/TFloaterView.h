// The views of the floating tool windows that show values of the active sky
// view's situation (its time, its step, its place) in small fields edited
// from the keyboard. The view is a commander so that it is on duty exactly
// while one of its fields is being edited; while on duty it may show two
// small step buttons that step the field being edited. Without a situation
// it hides its fields and shows a fixed text.
//
// TOffscreenFloaterView draws itself and its fields into a buffer of its own
// and copies the finished picture to the window in one piece, so that
// typing and stepping never flicker.
#pragma once

#include "core/LCommander.h"
#include "core/LSender.h"
#include "toolkit/LFontSpec.h"
#include "toolkit/LView.h"

#include <memory>

class CIconButton;
class TScreenEnvironment;
class TSituation;

// The step buttons' pane IDs and value messages.
constexpr SInt32 msg_FloaterStepUp = 9000;
constexpr SInt32 msg_FloaterStepDown = 9001;

class TFloaterView : public LView, public LCommander, public LReceiver {
public:
    // The application is the super commander; it takes the keyboard back
    // when editing ends. h and v place the step buttons, when there are any.
    TFloaterView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* application,
                 Boolean hasStepButtons, SInt16 h, SInt16 v);
    ~TFloaterView() override;

    // LPane operations.
    void HandleClick(const SClickRecord& click) override;
    void DrawContent() override;

    // LCommander operations.
    void DutyStarted() override;
    void DutyEnded() override;

    // LReceiver operations: the step buttons.
    void ReceiveMessage(SInt32 message, void* parameter) override;

    // Operations added by floater views.
    // Shows and loads the fields for a situation, or hides them for none.
    virtual void SetActiveSituation(TSituation* situation);
    // Writes the edited values of the fields into the situation.
    virtual void ApplyFieldValues() = 0;
    // Reads the values to show from the situation.
    virtual void LoadFieldValues() = 0;
    // What the view draws besides its fields while it has a situation.
    virtual void DrawSituationContent() {}

    TSituation* GetActiveSituation() const { return fActiveSituation; }
    LCommander* GetApplication() const { return fApplication; }
    SInt16 GetDigitWidth() const { return fDigitWidth; }
    CIconButton* GetStepUpButtonForTesting() const { return fStepUpButton; }
    CIconButton* GetStepDownButtonForTesting() const { return fStepDownButton; }

protected:
    static constexpr SInt16 kFieldHeight = 11;
    // The frame of a field of this view: shown, enabled, one line high.
    SPaneInfo FieldPaneInfo(SInt32 paneID, SInt16 left, SInt16 top, SInt16 width);
    // Makes the view's font current in the drawing layer.
    void ApplyViewFont() const;
    // Ends any editing of the floaters' fields.
    void MakeApplicationTarget() const;
    // Redraws the view at once, rather than at the next update.
    void RedrawNow() { DrawInRegion(nullptr); }

    SInt16 fDigitWidth = 0;
    TSituation* fActiveSituation = nullptr;

private:
    void MeasureDigitWidth();
    void MakeStepButtons(SInt16 h, SInt16 v);
    void ShowStepButtons(Boolean show);
    void DrawNoSituationText();

    LCommander* fApplication = nullptr;
    Boolean fHasStepButtons = false;
    CIconButton* fStepUpButton = nullptr;
    CIconButton* fStepDownButton = nullptr;
    LFontSpec fFontSpec;
};

class TOffscreenFloaterView : public TFloaterView {
public:
    TOffscreenFloaterView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* application,
                          Boolean hasStepButtons, SInt16 h, SInt16 v);
    ~TOffscreenFloaterView() override;

    void DrawInRegion(RgnHandle region) override;
    // While a pass draws into the buffer, the fields that ask for their
    // target get the buffer.
    Boolean SetUpDrawingTarget() override;

    SInt16 GetBufferDepthForTesting() const { return fScreenDepth; }
    TScreenEnvironment* GetEnvironmentForTesting() const { return fEnvironment.get(); }

private:
    // The frame of the view on the screen, and its origin there.
    void GlobalFrame(QDRect& global, QDPoint& origin);
    void RebuildBufferIfDepthChanged();
    void DrawIntoBuffer(RgnHandle region);

    std::unique_ptr<TScreenEnvironment> fEnvironment;
    // The depth the buffer was made for; no screen has the first value, so
    // the first drawing always makes the buffer.
    SInt16 fScreenDepth = 44;
    Boolean fDrawingIntoBuffer = false;
};
