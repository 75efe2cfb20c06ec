// The window of a sky document on a planet or in space: a scroller holding
// the sky view fills it below a Win32 toolbar. It is made for a new
// document, or from a document's stream, which gives its place on the
// screen and its view.
#pragma once

#include "skyview/TDocumentWindow.h"

#include <memory>
#include <string>

class LStream;
class TCorvanelDoc;
class TScene;
class TSituationDropTarget;
class TSkyScroller;

constexpr SInt16 kSkyWindowResourceID = 3000;
// The window record of a sky window.
extern const SWindowInfo kSkyWindowInfo;

class TSkyWindow : public TDocumentWindow {
public:
    // A new document's window ('WINd' 3000); the situation becomes the
    // window's supercommander.
    explicit TSkyWindow(TSituation* situation);
    // An opened document's window: the window state re-read from the start
    // of the stream (versions >= 20), then the view count and the first
    // view record read from the stream's current position (just after the
    // situation record).
    TSkyWindow(TSituation* situation, LStream& stream, SInt32 version);
    ~TSkyWindow() override;

    TScene* GetScene() const;
    TSkyScroller* GetScroller() const { return fScroller; }
    // The window takes drops for the document: times, locations and sky
    // objects of other windows, and files from the shell.
    void ReceiveDropsFor(TCorvanelDoc* document);

    // The time readout shows the time of the moment the window draws.
    void SendWindowMessage() override;
    // The sky view and the scroller cover the whole content.
    LRESULT HandleEraseBackground(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    Boolean HandleNotify(NMHDR* header) override;
    void WindowRestored() override;
    void WindowMaximized() override;
    void WindowMinimized() override;
    // The content lies below the toolbar and above the bottom bar.
    void SetWindowDimensions(SInt16 width, SInt16 height) override;

private:
    // What the Undo or Redo tool tip shows: the text of its menu item now.
    std::string UndoToolTipText(SInt32 command);
    SPaneInfo ScrollerPaneInfo();
    void AttachScroller(TSkyScroller* scroller);
    void PlaceFromStream(LStream& stream, SInt32 version);
    void MakeToolbar();
    SInt16 ToolbarHeight() const;
    // Whether every other framework window would leave the desktop empty:
    // each is hidden, iconic or hides itself while the program is
    // suspended.
    static Boolean OthersLeaveDesktopEmpty(const LWindow* minimised);

    TSkyScroller* fScroller = nullptr;   // a subpane
    // Goes before the panes it covers.
    std::unique_ptr<TSituationDropTarget> fDropTarget;
    SInt16 fContentOffset = 0;           // the toolbar's height above the content
};
