// The data-tool commander: the last link of every command chain, made by the
// application object as its own super commander, so that a data-tool command
// reaches it from any window when nothing nearer handles the number. Each
// command runs its tool to the end inside the command, modally.
//
// The SAO conversion and merge, the custom catalogue conversion and the
// solar-system data file are in this version; the other tools' commands say
// plainly that they are not available.
#pragma once

#include "core/LCommander.h"

#include <memory>
#include <string>

class LFileStream;
struct FileSpec;
class LStream;
class TKeyedDataFile;
class TSAOMerge;

enum : CommandT {
    cmd_BuildPlanetFile = 9003,
    cmd_BuildDeepSkyFile = 9004,
    cmd_ConvertSAOCatalogue = 9008,
    cmd_ConvertLineList = 9009,       // a city list, or a series of dated documents
    cmd_MergeSAOCatalogue = 9011,
    cmd_ConvertCustomCatalogue = 9012,
};

// The texts of the data-tool commands.
constexpr SInt16 kDataToolStrings = 10070;
enum : SInt16 {
    kNotAvailableTitleItem = 1,
    kSAOConversionItem = 2,
    kDatedCopiesItem = 3,
    kDatedPlacesItem = 4,
    kCityListItem = 5,
    kSAOMergeItem = 6,
    kTextFilterItem = 7,
    kCannotOpenTitleItem = 8,
    kCannotOpenItem = 9,
    kTermIndexTitleItem = 10,
    kTermsTitleItem = 11,
    kPlanetFilePromptItem = 12,
    kPlanetFileNameItem = 13,
    kPlanetFileNotWrittenTitleItem = 14,
    kPlanetFileNotWrittenItem = 15,
};

// The tools of the line-list command, by the modifier keys held when it is
// dispatched.
enum class ELineListTool {
    kDatedCopies,   // Alt: one saved copy of the sky document per dated line
    kDatedPlaces,   // Ctrl: the same, the viewing place moved for each line
    kCityList,      // neither: a city list into the locations file
};

class TConverterCommander : public LCommander {
public:
    // Made with no super commander; the application then attaches itself.
    TConverterCommander();
    ~TConverterCommander() override;

    Boolean HandleCommand(CommandT command, void* parameter) override;
    void GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                          StringPtr name) override;

    static bool IsConverterCommand(CommandT command);
    // Alt decides first, then Ctrl.
    static ELineListTool LineListTool(bool altDown, bool controlDown);
    // Asks for a text file with the open dialog; the file opened read-only,
    // at its start, or nil when the dialog was cancelled or the file could
    // not be opened (which the user is told).
    static std::unique_ptr<LFileStream> ChooseTextFile();

    // The locations file the application holds open, into which a city
    // list is converted (nil: none, and the conversion says so). It stays
    // the application's.
    void SetLocationsFile(TKeyedDataFile* locations) { fLocationsFile = locations; }

protected:
    // The conversion of a chosen catalogue: ConvertCustomCatalogue.
    virtual void ConvertCatalogue(LStream& stream);

private:
    void ConvertChosenCatalogue();
    // Asks for the program's SAO text and converts it into the SAO star file.
    void ConvertChosenSAOText();
    // Asks for the program's SAO text, the ADC SAO file and the text to
    // write, and writes the two merged.
    void MergeChosenSAOTexts();
    // The save dialog of the merged text: the path chosen, empty when the
    // dialog was cancelled.
    static std::string AskTextFileToWrite();
    static void WriteMergedText(const TSAOMerge& merge, const std::string& path);
    // Asks for the term index, the terms and the file to write, then
    // writes it; a cancelled dialog ends the command with nothing written.
    void BuildChosenPlanetFile();
    // Asks for the file and writes the deep-sky data of the program's table.
    void WriteChosenDeepSkyFile();
    void ConvertLineList();
    // Asks for a city list and makes it the Earth's saved places, or says
    // which line stopped it, leaving the old places.
    void ConvertChosenCityList();
    // Asks for a dated list and a sky document, and saves the document's
    // dated copies.
    void RunDatedSeries(ELineListTool tool);
    // A message of the data-tool strings; a "*" in it becomes insert.
    static void ShowNotice(SInt16 titleItem, SInt16 messageItem, const char* insert = "");

    TKeyedDataFile* fLocationsFile = nullptr;
};

// Writes the solar-system data file from the two inputs. Empty when it was
// written; otherwise why not, and output is as it was before.
std::string BuildPlanetFileOrSayWhy(const FileSpec& termIndex, const FileSpec& terms,
                                    const FileSpec& output);

// Converts the custom star catalogue of an open text stream into a chunked
// star file the user names, and tells how it went: the fault, or that the
// file was written. The caller keeps the stream.
void ConvertCustomCatalogue(LStream& stream);
