// A row of up to ten file-folder tabs drawn in greys above a page frame,
// switching the pages of another view: selecting tab n scrolls the target
// view to page n (n vertical scroll units down) and tells the receivers,
// with the tab view's pane ID as the message and a pointer to the new tab
// index (32 bits) as parameter. Tabs that do not fit the frame's width are
// dropped when the row is drawn.
#pragma once

#include "core/LSender.h"
#include "core/LString.h"
#include "toolkit/LView.h"

constexpr SInt16 kMostGreyTabs = 10;

class TGreyTabView : public LView, public LSender {
public:
    static constexpr OSType kClassID = FourCharCode("AGAi");

    // After the pane and view records: the target's pane ID (0 for none),
    // the labels' text traits and the bottom-edge flag (a byte). One empty
    // tab, selected.
    explicit TGreyTabView(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    // False, changing nothing, for more than ten tabs.
    virtual Boolean SetTabCount(SInt16 count);
    virtual void SetTabLabel(SInt16 index, const LString255& label);
    // Empty past the last tab.
    virtual void GetTabLabel(SInt16 index, LString& label) const;
    virtual void SelectTab(SInt16 index);
    virtual SInt16 GetSelectedTab() const { return mSelectedTab; }
    // -1 before the first change of tab.
    virtual SInt16 GetPreviousTab() const { return mPreviousTab; }
    virtual void DrawTabLabel(const LString& label, SInt32 left, SInt32 width, SInt32 baseline);
    virtual void MeasureTabs();
    virtual void ShowSelectedPage(Boolean refresh);

    void NoteMouseUp(const EventRecord& event) override;
    void DrawContent() override;
    void BuildDone() override;

    SInt16 GetTabCountForTesting() const { return mTabCount; }
    SInt16 GetTabWidthForTesting(SInt16 index) const { return mTabWidths[index]; }
    SInt16 GetTabPositionForTesting(SInt16 index) const { return mTabPositions[index]; }

private:
    void InvalidateTab(SInt16 index, SInt16 rightMargin);
    void DrawPageFrame(SInt32 T, SInt32 L, SInt32 B, SInt32 R);
    void DrawTab(SInt16 index, SInt32 x, SInt32 y, SInt32 right, SInt32 baseline);
    void DrawTabBody(SInt16 index, SInt32 x, SInt32 y, SInt32 right);
    void DrawTabSlants(SInt32 x, SInt32 y, SInt32 right);
    void DrawTabBottom(SInt16 index, SInt32 x, SInt32 y, SInt32 right);

    SInt16 mTabCount = 1;
    SInt16 mSelectedTab = 0;
    SInt16 mPreviousTab = -1;
    LString255 mLabels[kMostGreyTabs];
    SInt16 mTabWidths[kMostGreyTabs];
    SInt16 mTabPositions[kMostGreyTabs] = {};
    SInt16 mTextTraitsID = 0;
    SInt32 mTargetPaneID = 0;
    Boolean mBottomEdge = false;
};

// The same tabs, labelled from a string list.
class TGreyTabListView : public TGreyTabView {
public:
    static constexpr OSType kClassID = FourCharCode("AGAx");

    // The tab view's record, then the ID of the 'STR#' of labels (int16).
    // A list of more than ten labels gives the first ten; a missing list
    // leaves the one empty tab.
    explicit TGreyTabListView(LStream& stream);
    static void* CreateFromStream(LStream* stream);

private:
    void LoadLabels(SInt16 listID);
};

// As many tabs as the 'STR#' listID has items, at most ten, titled by the
// items; a missing list leaves the tabs as they are.
void SetTabTitlesFromList(TGreyTabView& tabs, SInt16 listID);

// Registers both tab views' class IDs.
void RegisterGreyTabClasses();
