// The data-tool commands as the user meets them: the tools this version
// lacks say so in a message, the custom catalogue command asks for a text
// file (answered here by a scripted chooser) and converts what was chosen,
// and no tool command is enabled while a modal window is up.
#include "tool_desktop.h"

#include "core/LFileStream.h"
#include "core/LStream.h"
#include "core/TKeyedDataFile.h"
#include "datatools/CityListConverter.h"
#include "core/w_UFileChooser.h"
#include "datatools/TConverterCommander.h"
#include "toolkit/LModalDialogHandler.h"

#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace ToolTests;

namespace {

// Answers the open dialog with a path, or cancels it when the path is empty.
class TScriptedChooser : public UFileChooser {
public:
    explicit TScriptedChooser(std::string answer) : fAnswer(std::move(answer)), fPrevious(Install(this)) {}
    ~TScriptedChooser() override { Install(fPrevious); }

    bool Choose(OPENFILENAMEA& block, bool open, DWORD& outError) override
    {
        ++fAsked;
        fOpen = open;
        fFilter.assign(block.lpstrFilter, FilterLength(block.lpstrFilter));
        outError = 0;
        if (fAnswer.empty())
            return false;
        std::strncpy(block.lpstrFile, fAnswer.c_str(), block.nMaxFile);
        const std::size_t slash = fAnswer.find_last_of('\\');
        std::strncpy(block.lpstrFileTitle, fAnswer.c_str() + slash + 1, block.nMaxFileTitle);
        return true;
    }
    void TellUser(const char*) override {}

    static std::size_t FilterLength(const char* filter)
    {
        std::size_t length = 0;
        while (filter[length] != 0 || filter[length + 1] != 0)
            ++length;
        return length + 1;
    }

    int fAsked = 0;
    bool fOpen = false;
    std::string fFilter;

private:
    std::string fAnswer;
    UFileChooser* fPrevious;
};

// The commander with the conversion itself replaced by a note of the text
// it was given, and of whether the other windows were disabled meanwhile.
class TNotingCommander : public TConverterCommander {
public:
    void ConvertCatalogue(LStream& stream) override
    {
        ++fConversions;
        fStartMarker = stream.GetMarker();
        std::string text(std::size_t(stream.GetLength()), '\0');
        SInt32 count = SInt32(text.size());
        stream.GetBytes(text.data(), count);
        fText = text;
        fOtherEnabled = IsWindowEnabled(fOther) != FALSE;
    }

    HWND fOther = nullptr;
    int fConversions = 0;
    SInt32 fStartMarker = -1;
    std::string fText;
    bool fOtherEnabled = true;
};

class ConverterCommands : public ToolDesktop {
protected:
    TNotingCommander fCommander;
};

} // namespace

// Nobody holds a key here: the line-list command's plain tool, the city
// list. A whole list replaces the Earth's places in the locations file the
// commander was given; a list with a bad line names it and leaves the
// places as they were.
TEST_F(ConverterCommands, TheCityListReplacesTheEarthsPlacesOnlyWhenEveryLineConverts)
{
    TestSupport::ScratchDirectory folder("converter-commands");
    const std::string europe = "Europe                                     0              0       0      0";
    const std::string lisbon = "    Lisbon                        38.716667         -9.133333       0      0";
    const std::string porto = "    Porto                         north             -8.6          0      0";
    folder.WriteText("Good.txt", europe + "\r\n" + lisbon + "\r\n");
    folder.WriteText("Bad.txt", europe + "\r\n" + lisbon + "\r\n" + porto + "\r\n");
    TKeyedDataFile locations(folder.Spec("Corvanel Locations"));
    fCommander.SetLocationsFile(&locations);
    auto earthPlaces = [&locations] {
        SInt32 offset = 0, length = 0;
        LStream* stream = locations.FindDatum(kLocationListDatumCode, kEarthLocationListID, offset, length);
        std::vector<std::string> names;
        if (stream == nullptr)
            return names;
        stream->MoveMarker(offset, kStreamFromStart);
        std::vector<TCityRecord> records;
        std::string why;
        if (ReadCityList(*stream, length == kUnknownDatumLength ? stream->GetLength() - offset : length, records, why))
            for (const TCityRecord& record : records)
                names.push_back(record.name);
        return names;
    };
    {
        TScriptedChooser chooser(folder.Path("Good.txt"));
        TMessageScript script;
        EXPECT_TRUE(fCommander.HandleCommand(cmd_ConvertLineList, nullptr));
        EXPECT_EQ(script.fTitle, "City List Converted");
        EXPECT_EQ(script.fMessage, "The Earth's saved places are now the 2 entries of the city list.");
    }
    EXPECT_EQ(earthPlaces(), (std::vector<std::string>{"Europe", "Lisbon"}));
    {
        TScriptedChooser chooser(folder.Path("Bad.txt"));
        TMessageScript script;
        EXPECT_TRUE(fCommander.HandleCommand(cmd_ConvertLineList, nullptr));
        EXPECT_EQ(script.fTitle, "City List Not Converted");
        EXPECT_EQ(script.fMessage.rfind("Line 3: the latitude \"north\" (columns 35 to 44)", 0), 0u) << script.fMessage;
    }
    EXPECT_EQ(earthPlaces(), (std::vector<std::string>{"Europe", "Lisbon"}));
    // Without a locations file nothing can be kept, and the user is told.
    fCommander.SetLocationsFile(nullptr);
    TScriptedChooser chooser(folder.Path("Good.txt"));
    TMessageScript script;
    EXPECT_TRUE(fCommander.HandleCommand(cmd_ConvertLineList, nullptr));
    EXPECT_EQ(script.fTitle, "City List Not Converted");
    EXPECT_EQ(fCommander.fConversions, 0);
    locations.CancelSaveOnClose();
}

TEST_F(ConverterCommands, TheCatalogueCommandConvertsTheChosenTextFromItsStart)
{
    TestSupport::ScratchDirectory folder("converter-commands");
    folder.WriteText("Stars.txt", "Name My Stars\r\nCount 1\r\n");
    TScriptedChooser chooser(folder.Path("Stars.txt"));
    TMessageScript script;
    LCommander top(nullptr);
    LModalDialogHandler other(kMessageDialogLayout, &top);
    fCommander.fOther = other.GetDialog()->GetWin32Window();

    EXPECT_TRUE(fCommander.HandleCommand(cmd_ConvertCustomCatalogue, nullptr));
    EXPECT_EQ(chooser.fAsked, 1);
    EXPECT_TRUE(chooser.fOpen);
    // Text files first, and every file on offer.
    EXPECT_EQ(chooser.fFilter, std::string("Text Files (*.txt)\0*.txt\0All Files (*.*)\0*.*\0", 45));
    EXPECT_EQ(fCommander.fConversions, 1);
    EXPECT_EQ(fCommander.fStartMarker, 0);
    EXPECT_EQ(fCommander.fText, "Name My Stars\r\nCount 1\r\n");
    // The other windows were disabled during the conversion and are back.
    EXPECT_FALSE(fCommander.fOtherEnabled);
    EXPECT_TRUE(IsWindowEnabled(fCommander.fOther));
    EXPECT_FALSE(script.fAnswered);
    // The file was closed at the end: it can be removed.
    EXPECT_TRUE(DeleteFileA(folder.Path("Stars.txt").c_str()));
}

TEST_F(ConverterCommands, ACancelledChoiceConvertsNothingAndSaysNothing)
{
    TScriptedChooser chooser("");
    TMessageScript script;
    EXPECT_TRUE(fCommander.HandleCommand(cmd_ConvertCustomCatalogue, nullptr));
    EXPECT_EQ(chooser.fAsked, 1);
    EXPECT_EQ(fCommander.fConversions, 0);
    EXPECT_FALSE(script.fAnswered);
}

TEST_F(ConverterCommands, AChosenFileThatCannotBeOpenedIsNamedInAMessage)
{
    TestSupport::ScratchDirectory folder("converter-commands");
    TScriptedChooser chooser(folder.Path("Gone.txt"));
    TMessageScript script;
    EXPECT_TRUE(fCommander.HandleCommand(cmd_ConvertCustomCatalogue, nullptr));
    EXPECT_EQ(fCommander.fConversions, 0);
    EXPECT_TRUE(script.fAnswered);
    EXPECT_EQ(script.fTitle, "Cannot Open the File");
    EXPECT_EQ(script.fMessage, "The file \x93Gone.txt\x94 could not be opened for reading.");
}

TEST_F(ConverterCommands, NoToolIsEnabledWhileAModalWindowIsUp)
{
    LCommander top(nullptr);
    LModalDialogHandler* handler = nullptr;
    TFeedbackWindow* window = TFeedbackWindow::MakeWithHandler(&top, handler);
    ASSERT_NE(window, nullptr);
    window->ShowPane();
    window->ActivatePane();
    for (CommandT command : {cmd_ConvertSAOCatalogue, cmd_ConvertLineList, cmd_MergeSAOCatalogue,
                             cmd_ConvertCustomCatalogue}) {
        Boolean enabled = true, usesMark = true;
        UInt16 mark = 0;
        Str255 name{};
        fCommander.GetCommandStatus(command, enabled, usesMark, mark, name);
        EXPECT_FALSE(enabled) << command;
    }
    delete handler;
}
