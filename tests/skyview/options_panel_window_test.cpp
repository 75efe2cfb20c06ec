// The font and size pop-ups of an options panel: filled from the record's
// font, and a choice in either goes into the record, the font's face number
// with its name.
#include "toolkit/dialog_desktop_fixture.h"

#include "app/ProgramClasses.h"
#include "core/LString.h"
#include "layers/TOption.h"
#include "layers/TOptionsPanel.h"
#include "toolkit/LFontSpec.h"
#include "toolkit/LWindow.h"
#include "toolkit/w_CFontPopupMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr SInt16 kPanelWindow = 2270;
constexpr SInt32 kPanelID = 2271;
constexpr SInt16 kSecondaryTip = 24;

std::string FontNameOf(const TOption& record)
{
    LString255 name;
    record.fFontFace->GetFontSpecName(name);
    return std::string(reinterpret_cast<const char*>(name.AsStringPtr() + 1), name.Length());
}

class OptionsPanelFonts : public DialogDesktop {
protected:
    void SetUp() override
    {
        DialogDesktop::SetUp();
        RegisterProgramClasses();
        fWindow.reset(LWindow::BuildWindowFromResource(kPanelWindow, &fTop));
        ASSERT_NE(fWindow, nullptr);
        fPanel = dynamic_cast<TOptionsPanel*>(fWindow->FindPaneWithID(kPanelID));
        ASSERT_NE(fPanel, nullptr);
        fFonts = dynamic_cast<CFontPopupMenu*>(fPanel->FindPaneWithID(kFontPopup));
        fSizes = dynamic_cast<CFontSizePopupMenu*>(fPanel->FindPaneWithID(kSizePopup));
        ASSERT_NE(fFonts, nullptr);
        ASSERT_NE(fSizes, nullptr);
        fRecord.fFontFace->SetFontSpecName(LString255("Twice").AsStringPtr());
        fRecord.fFontFace->SetFontSpecSize(11);
        fRecord.fFontFace->SetFontSpecFace(1);
        fPanel->FillFromOption(&fRecord, kSecondaryTip);
    }
    void TearDown() override
    {
        fWindow.reset();
        DialogDesktop::TearDown();
    }

    std::unique_ptr<LWindow> fWindow;
    TOptionsPanel* fPanel = nullptr;
    CFontPopupMenu* fFonts = nullptr;
    CFontSizePopupMenu* fSizes = nullptr;
    TOption fRecord;
};

TEST_F(OptionsPanelFonts, ThePopupsShowTheRecordsFont)
{
    // 11 points falls between the listed 10 and 12.
    LString255 chosen;
    fFonts->GetPopupItemText(SInt16(fFonts->GetValue()), chosen);
    EXPECT_TRUE(chosen == LString255("Twice"));
    EXPECT_EQ(fSizes->GetSelectedFontSize(), 12);
    EXPECT_EQ(FontNameOf(fRecord), "Twice") << "filling changes nothing";
    EXPECT_EQ(fRecord.fFontFace->GetFontSpecSize(), 11);
}

TEST_F(OptionsPanelFonts, AChoiceGoesIntoTheRecord)
{
    // Item 1, "Plain Face", is no installed font: its face is the system's.
    fFonts->SetValue(1);
    EXPECT_EQ(FontNameOf(fRecord), "Plain Face");
    EXPECT_EQ(fRecord.fFontFace->GetFontSpecFace(), 0);
    fSizes->SetValue(5);
    EXPECT_EQ(fRecord.fFontFace->GetFontSpecSize(), 18);
}

} // namespace
