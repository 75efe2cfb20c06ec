// Window 2200 of tests/layouts/popups.r, built afresh for each test, with
// the data folder's resources (the colour button's texts) and the test
// layouts open for the whole suite: the font menu the tests build is a
// resource of the layouts and must outlive each test's window.
#pragma once

#include "assertion_recorder.h"
#include "resource_files_fixture.h"

#include "core/LCommander.h"
#include "core/UClassRegistry.h"
#include "toolkit/CColorPopup.h"
#include "toolkit/CGroupFrameView.h"
#include "toolkit/LWindow.h"
#include "toolkit/TGreyTabView.h"
#include "toolkit/UReanimator.h"
#include "toolkit/w_CFontPopupMenu.h"

#include "support/offscreen_pixels.h"
#include "support/test_layouts.h"
#include "support/window_shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

// A group frame whose title pane the tests choose.
class TTitledGroupFrame : public CGroupFrameView {
public:
    static constexpr OSType kClassID = FourCharCode("GFrm");
    using CGroupFrameView::CGroupFrameView;
    void SetTitlePane(LPane* pane) { mTitlePane = pane; }
};

class PopupsWindow : public testing::Test {
protected:
    static constexpr SInt16 kLayout = 2200;

    static void SetUpTestSuite()
    {
        TestSupport::PrepareWindowShell();
        sData = std::make_unique<TOpenResourceFile>(DataFolderResourcePath());
        sLayouts = std::make_unique<TOpenResourceFile>(TestSupport::TestLayoutsPath());
        UReanimator::RegisterFrameworkClasses();
        RegisterClassCreator(CFontPopupMenu::kClassID, CFontPopupMenu::CreateFromStream);
        RegisterClassCreator(CFontSizePopupMenu::kClassID, CFontSizePopupMenu::CreateFromStream);
        RegisterClassCreator(CColorPopup::kClassID, CColorPopup::CreateFromStream);
        RegisterClassCreator(CCheckBoxGroup::kClassID, CCheckBoxGroup::CreateFromStream);
        RegisterClassCreator(TTitledGroupFrame::kClassID,
                             [](LStream* stream) -> void* { return static_cast<LPane*>(new TTitledGroupFrame(*stream)); });
        RegisterGreyTabClasses();
    }
    static void TearDownTestSuite()
    {
        sLayouts.reset();
        sData.reset();
    }

    void SetUp() override
    {
        ASSERT_TRUE(sData->IsOpen()) << sData->Path();
        ASSERT_TRUE(sLayouts->IsOpen()) << sLayouts->Path();
        fWindow = LWindow::BuildWindowFromResource(kLayout, &fTop);
        ASSERT_NE(fWindow, nullptr);
        fWindow->ShowPane();
    }
    void TearDown() override
    {
        for (LWindow* window : std::vector<LWindow*>(LWindow::WindowList()))
            delete window;
    }

    template <class T>
    T* Find(SInt32 paneID)
    {
        auto* pane = dynamic_cast<T*>(fWindow->FindPaneWithID(paneID));
        EXPECT_NE(pane, nullptr) << paneID;
        return pane;
    }

    void Paint()
    {
        fWindow->DrawInRegion(nullptr);
        GdiFlush();
    }
    COLORREF At(int x, int y) const { return GetPixel(fWindow->GetWin32DC(), x, y); }
    // The drawing layer rounds each component to the nearest of 256 levels.
    static COLORREF Native(const RGBColor& colour)
    {
        auto level = [](UInt16 component) { return std::min(255, (component + 128) >> 8); };
        return RGB(level(colour.red), level(colour.green), level(colour.blue));
    }
    // A spot of the window that no pane covers.
    COLORREF Background() const { return At(300, 320); }
    // What a click on a Win32 button does: the button tells its parent.
    static void Click(LPane* control) { SendMessageA(control->GetWin32Pane(), BM_CLICK, 0, 0); }

    static inline std::unique_ptr<TOpenResourceFile> sData;
    static inline std::unique_ptr<TOpenResourceFile> sLayouts;
    // Reports while windows come and go stay out of the debugger.
    TAssertionRecorder fReports;
    LCommander fTop{nullptr};
    LWindow* fWindow = nullptr;
};
