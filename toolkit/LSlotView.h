// A placeholder view into which a pane from elsewhere can be moved for a
// while and later given back, as the sky window does to host panels.
#pragma once

#include "toolkit/LView.h"

// Where an occupant sits in the slot. Horizontal (bits 12): at the far
// (right) side, at the near (left) side, centred, or stretched to the
// slot's width; vertical (bits 3): at the bottom, at the top, centred, or
// stretched to the slot's height.
enum : SInt16 {
    kSlotHorizontalMask = 12,
    kSlotRight = 12,
    kSlotLeft = 8,
    kSlotCentredH = 4,
    kSlotStretchH = 0,
    kSlotVerticalMask = 3,
    kSlotBottom = 3,
    kSlotTop = 2,
    kSlotCentredV = 1,
    kSlotStretchV = 0,
    kSlotDefaultAlignment = -1,
};

class LSlotView : public LView {
public:
    // The stream record after the view's: the default alignment (int16).
    explicit LSlotView(LStream& stream);
    LSlotView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SInt16 defaultAlignment);
    // Gives the occupant back first.
    ~LSlotView() override;

    // Moves the pane in, aligned by flags (kSlotDefaultAlignment: the
    // slot's own), giving back any occupant first.
    virtual void InstallOccupant(LPane* pane, SInt16 flags);
    // Puts the occupant back where it came from, as it was; nil without one.
    virtual LPane* RemoveOccupant();

    void CountPrintSheets(SInt32& across, SInt32& down) override;
    Boolean ScrollToPrintSheet(SInt32 h, SInt32 v) override;


private:
    void AlignOccupant(SInt16 flags);

    LPane* mOccupant = nullptr;
    LView* mOldSuperView = nullptr;
    Handle mSavedFrame = nullptr;
    SInt16 mDefaultAlignment = 0;
};
