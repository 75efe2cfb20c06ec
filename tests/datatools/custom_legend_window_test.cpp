// A custom catalogue's page of the Options dialog, built from the data
// folder's layout: the legend pane takes the catalogue's own resources when
// they hold the legend picture; without it the tabs take their place,
// titled from the data folder's list.
#include "tool_desktop.h"

#include "app/ProgramClasses.h"
#include "core/LFileStream.h"
#include "core/LHandleStream.h"
#include "datatools/TCustomCatalogueConverter.h"
#include "datatools/conversion_files.h"
#include "layers/TCustomCatalogueData.h"
#include "layers/TCustomLayerHandler.h"
#include "layers/TCustomOptions.h"
#include "layers/TCustomOptionsPanel.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TSkyViewHost.h"
#include "toolbox/TbMemory.h"
#include "toolkit/TGreyTabView.h"

#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using namespace ToolTests;

namespace {

// A window of the test layouts to build the page into.
constexpr SInt16 kContainerWindow = 2270;
// Passed to the handler in BuildPage; the tests do not read it back.
constexpr SInt16 kCustomCommand = 5220;

// Turns a fault told by the converter into a test failure. ADD_FAILURE does not leave the
// function, so BuildPage still goes on and the failure carries the fault's code.
class TQuietConverter : public TCustomCatalogueConverter {
public:
    explicit TQuietConverter(LStream& text) : TCustomCatalogueConverter(text, false) {}
    void ReportError(ExceptionCode code) override { ADD_FAILURE() << "conversion fault " << code; }
};

// BuildPage takes a catalogue the whole way from text through star file and handler to the options
// panel. The panel comes back as a bare pointer into fWindow, so it is good only until that window
// is reset.
class CustomLegendPage : public ToolDesktop {
protected:
    void SetUp() override
    {
        ToolDesktop::SetUp();
        // The tests look panes up by their program classes, so these are registered before any
        // window is built from a layout.
        RegisterProgramClasses();
        fLayouts = TestSupport::OpenTestLayouts();
        ASSERT_GT(fLayouts, 0);
        // Kept so that TearDown can put it back; the list that replaces it is a member and is gone
        // once the fixture is.
        fSaved = gHandlersWithoutApplication;
        gHandlersWithoutApplication = &fHandlers;
    }
    void TearDown() override
    {
        // The window goes first, while the handler list its page was built with is still in place
        // and the layouts are still open.
        fWindow.reset();
        gHandlersWithoutApplication = fSaved;
        // GoogleTest runs TearDown even when an assertion in SetUp has failed, so the layouts may
        // never have been opened.
        if (fLayouts > 0)
            TbCloseResourceFile(fLayouts);
        ToolDesktop::TearDown();
    }

    // A one-object catalogue, with resources beside it holding the legend
    // when asked, loaded as a handler; its page built into a window.
    TCustomOptionsPanel* BuildPage(const std::string& name, bool withLegend)
    {
        const std::string path = fScratch.Path(name + ".ssd");
        {
            const std::string text = "#Header\tName\t" + name + "\r\n1\t1\t5\t9\t10\t20\tOne\r\n";
            LHandleStream stream;
            stream.WriteExactly(text.data(), SInt32(text.size()));
            stream.MoveMarker(0, kStreamFromStart);
            // The answer has to be alive while RunConversion asks where to save; the block ends
            // it, with the converter and the stream, before the file is opened for reading.
            TestSupport::TSaveAnswer answer;
            answer.fPath = path;
            TQuietConverter converter(stream);
            converter.RunConversion();
        }
        // The resources are named after the whole file name, as in Charted.ssd.qtr, and are
        // written before the handler is made.
        if (withLegend)
            WriteLegend(path + ".qtr");
        FileSpec spec;
        EXPECT_EQ(MakeFileSpecFromPath(path, spec), noErr);
        auto file = std::make_unique<LFileStream>(spec);
        file->OpenDataFile(kFileReadPermission);
        // The open file passes to the catalogue data and the data to the handler. The handler
        // itself stays a plain pointer because the options record below needs it too.
        auto* handler = new TCustomLayerHandler(std::make_unique<TCustomCatalogueData>(std::move(file)), kCustomCommand);
        fHandlers.AddHandler(handler, false);
        fRecord = std::make_unique<TCustomOptions>(handler->GetSerialNumber(), handler);
        fRecord->SetDefaults();
        fWindow.reset(LWindow::BuildWindowFromResource(kContainerWindow, nullptr));
        // A fatal assertion can only stand in a function returning void, so a missing window is
        // noted here and returned as null, which the tests then stop at.
        EXPECT_NE(fWindow, nullptr);
        return fWindow == nullptr ? nullptr : dynamic_cast<TCustomOptionsPanel*>(fRecord->MakeOptionsPanel(fWindow.get()));
    }

    // Returns void so that it can use fatal assertions; one that fails ends only this function,
    // and BuildPage carries on.
    static void WriteLegend(const std::string& path)
    {
        FileSpec spec;
        // File not found is the expected answer for a file that is yet to be made.
        const OSErr named = MakeFileSpecFromPath(path, spec);
        ASSERT_TRUE(named == noErr || named == fnfErr) << named;
        // Resources are added to the current resource file, and opening the new one makes it
        // current; the earlier one is put back at the end.
        const SInt16 previous = TbCurrentResourceFile();
        ASSERT_EQ(TbCreateResourceFile(&spec, kProgramCreator, kDataFileType, -1), noErr);
        const SInt16 ref = TbOpenResourceFile(&spec, kFileReadWritePermission);
        ASSERT_GT(ref, 0);
        // Twelve zero bytes are enough, as the tests look at which panes are visible and not at
        // the picture.
        Handle bytes = TbNewHandle(12);
        std::memset(*bytes, 0, 12);
        // The handle belongs to the resource file from here on, so it is not disposed of; closing
        // the file writes it out.
        TbAddResource(bytes, FourCharCode("PICT"), kLegendPictureID, nullptr);
        TbCloseResourceFile(ref);
        TbUseResourceFile(previous);
    }

    // Members are destroyed from the last to the first: the window before the record that made its
    // page, the record before the handler list, and the scratch folder after them all.
    TestSupport::ScratchDirectory fScratch{"custom-legend"};
    TLayerHandlerList fHandlers;
    TLayerHandlerList* fSaved = nullptr;
    SInt16 fLayouts = -1;
    std::unique_ptr<TCustomOptions> fRecord;
    std::unique_ptr<LWindow> fWindow;
};

// The label is a Pascal string with its length in the first byte, so the text starts one byte in
// and is taken by length, not up to a zero.
std::string LabelOf(const TGreyTabView& tabs, SInt16 index)
{
    LString255 label;
    tabs.GetTabLabel(index, label);
    return std::string(reinterpret_cast<const char*>(label.AsStringPtr() + 1), label.Length());
}

TEST_F(CustomLegendPage, TheLegendPaneShowsWhenTheCataloguesResourcesHoldTheLegend)
{
    TCustomOptionsPanel* page = BuildPage("Charted", true);
    ASSERT_NE(page, nullptr);
    auto* legend = dynamic_cast<TLegendPicture*>(page->FindPaneWithID(FourCharCode("Lege")));
    auto* tabs = dynamic_cast<TGreyTabView*>(page->FindPaneWithID(FourCharCode("LeTa")));
    ASSERT_NE(legend, nullptr);
    ASSERT_NE(tabs, nullptr);
    // Anything but off passes, so the test does not depend on whether the window around the pane
    // is itself showing.
    EXPECT_NE(legend->GetVisibleState(), triState_Off);
    EXPECT_EQ(tabs->GetVisibleState(), triState_Off);
    EXPECT_EQ(page->FindPaneWithID(FourCharCode("LePg"))->GetVisibleState(), triState_Off);
}

TEST_F(CustomLegendPage, WithoutALegendTheTabsShowTitledFromTheirList)
{
    // No resource file is written beside this catalogue, which is the only difference from the
    // page of the test above.
    TCustomOptionsPanel* page = BuildPage("Plain", false);
    ASSERT_NE(page, nullptr);
    auto* legend = dynamic_cast<TLegendPicture*>(page->FindPaneWithID(FourCharCode("Lege")));
    auto* tabs = dynamic_cast<TGreyTabView*>(page->FindPaneWithID(FourCharCode("LeTa")));
    ASSERT_NE(legend, nullptr);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(legend->GetVisibleState(), triState_Off);
    EXPECT_NE(tabs->GetVisibleState(), triState_Off);
    // Fatal, because the labels read next are only there to compare if both tabs exist.
    ASSERT_EQ(tabs->GetTabCountForTesting(), 2);
    EXPECT_EQ(LabelOf(*tabs, 0), "Legend");
    EXPECT_EQ(LabelOf(*tabs, 1), "Symbols");
}

} // namespace
