// The panel of an option record in the Options dialog: the controls every
// record has (shown, its second setting, its other look, its colour, the
// font of its labels) wired to the record. Layers with more options make panels of their own from this one.
#pragma once

#include "core/LSender.h"
#include "toolkit/LView.h"

class TOption;

// The check boxes every panel must have, and the other look.
constexpr SInt32 kShownBox = 8001;
constexpr SInt32 kSecondaryBox = 8002;
constexpr SInt32 kAltDisplayBox = FourCharCode("Disp");
constexpr SInt32 kColourPopup = FourCharCode("Colo");
// The tabs of a panel whose controls lie on several pages.
constexpr SInt32 kPageTabs = FourCharCode("Taba");
// Which of the preferences' panel states a panel keeps its page in.
constexpr int kPlanetPanelState = 0;
constexpr int kCometPanelState = 4;
// The pop-ups of the font the record's labels are drawn in.
constexpr SInt32 kFontPopup = FourCharCode("FONT");
constexpr SInt32 kSizePopup = FourCharCode("SIZE");

// The panel of a record without one of its own.
constexpr SInt16 kCommonOptionsPanel = 1098;
// The options tool tips: the items of list 4001, installed through 3001.
constexpr SInt16 kOptionsToolTipList = 3001;

// While an Options dialog edits a situation drawn as a chart, the panels
// edit each record's chart colour.
extern Boolean gEditChartColours;

class TOptionsPanel : public LView, public LReceiver {
public:
    static constexpr OSType kClassID = FourCharCode("OptV");

    explicit TOptionsPanel(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    // Shows the record's settings in the controls there are and hears them.
    virtual void FillFromOption(TOption* record, SInt16 secondaryTipItem);
    void ReceiveMessage(SInt32 message, void* parameter) override;

    TOption* GetOptionRecord() const { return fOptionRecord; }

protected:
    // The page tabs show the page remembered in the preferences' panel
    // state of the index and remember each change of page there; "aPane ==
    // NULL" when missing.
    void FillPageTabs(int stateIndex);

    TOption* fOptionRecord = nullptr;

private:
    SInt16* fRememberedPage = nullptr;

    void FillControl(SInt32 paneID, Boolean value, Boolean required, SInt16 tipItem);
    void FillColour();
    void TakeColour();
    void FillFont();
    void TakeFontName(ConstStringPtr name);
    void TakeFontSize();
};

// The tool tip of the second setting of a record without a panel of its
// own: hiding while the view moves.
constexpr SInt16 kHideWhileMovingTip = 24;

// Builds the layout's panel into container and fills it from the record,
// with the tool tip item of its second setting; nil when the layout holds
// no options panel.
TOptionsPanel* MakeOptionsPanelFromLayout(SInt16 layout, LView* container, TOption* record,
                                          SInt16 secondaryTipItem = kHideWhileMovingTip);
