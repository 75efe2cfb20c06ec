/*
 * Runs the data-tool commands: a command number picks a tool, the user names its files in dialogs,
 * the work goes to converters and builders declared elsewhere, and the outcome is told in a
 * message. A null stream, empty path or false from a dialog step ends a command quietly, since the
 * user either cancelled or has already been told. Faults arrive in three forms, as thrown codes,
 * as returned error values and as filled-in reports, and each tool turns its own kind into text
 * for the user. Small scope guards hold program-wide state, the disabled windows and the debugger
 * sink, and put it back on every way out.
 */
#include "datatools/TConverterCommander.h"

#include "core/LFile.h"
#include "core/LFileStream.h"
#include "core/LHandleStream.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "core/UKeyState.h"
#include "core/UPascalString.h"
#include "core/w_LFileDialog.h"
#include "core/w_MacToolbox.h"
#include "core/w_UAtomicFile.h"
#include "datatools/BuildData.h"
#include "datatools/CityListConverter.h"
#include "datatools/TDatedSeries.h"
#include "datatools/MessierTable.h"
#include "layers/MessierEditing.h"
#include "datatools/TSAOConverter.h"
#include "datatools/TSAOMerge.h"
#include "skyview/TCorvanelDoc.h"
#include "toolbox/TbMemory.h"
#include "toolkit/LDocApplication.h"
#include "toolkit/UDesktop.h"
#include "toolkit/UModalDialogs.h"

#include <windows.h>

#include <span>
#include <string>
#include <vector>

namespace {

// The other windows stay disabled for the whole of a tool's run, whichever
// way the run ends.
class StDisabledWindows {
public:
    StDisabledWindows() { UDesktop::DisableOtherWindows(nullptr); }
    ~StDisabledWindows() { UDesktop::ReenableWindows(); }
    // A copy would run the destructor a second time and enable the windows while the tool is still
    // at work.
    StDisabledWindows(const StDisabledWindows&) = delete;
    StDisabledWindows& operator=(const StDisabledWindows&) = delete;
};

// An open dialog of all files, titled by the item.
bool AskFile(SInt16 titleItem, FileSpec& outSpec)
{
    LFileDialog dialog;
    dialog.SetDialogTitle(LString255(kDataToolStrings, titleItem).AsStringPtr());
    LString255 title;
    return dialog.AskOpenFile(outSpec, title);
}

// What the builder reports of a refused input or a failed file call, kept
// for the user instead of going to the debugger.
class StReportCatcher {
public:
    // Both globals are saved before they are replaced, so the destructor can restore whatever was
    // set before. The text is cleared here, not at the end, so it can still be read until the next
    // catcher is made. A catcher made inside another would wipe what the outer one had caught.
    StReportCatcher() : fSavedSink(gDebuggerSink), fSavedMode(gAssertReportMode)
    {
        Caught().clear();
        gDebuggerSink = Catch;
        gAssertReportMode = reportMode_Debugger;
    }
    ~StReportCatcher()
    {
        gDebuggerSink = fSavedSink;
        gAssertReportMode = fSavedMode;
    }
    StReportCatcher(const StReportCatcher&) = delete;
    StReportCatcher& operator=(const StReportCatcher&) = delete;

    // The text is static because the sink is a plain function pointer and has no object through
    // which it could reach a member.
    static std::string& Caught()
    {
        static std::string text;
        return text;
    }

private:
    static void Catch(const char* text)
    {
        // The first report is kept and later ones are dropped, so the user sees what went wrong
        // first and not what followed from it.
        if (Caught().empty())
            Caught() = text;
    }

    DebuggerSink fSavedSink;
    UInt8 fSavedMode;
};

// The texts of the city list and the dated series.
constexpr SInt16 kLineListStrings = 10076;
// These are positions in string list 10076, counted from 1, so the order here and the order of the
// list have to change together.
enum : SInt16 {
    kCityListConvertedTitle = 1,
    kCityListConverted = 2,
    kCityListNotConvertedTitle = 3,
    kCityListBadLine = 4,
    kNoLocationsFile = 5,
    kDatedSeriesTitle = 6,
    kDatedCopiesSaved = 7,
    kDatedLinesSkipped = 8,
    kDatedSeriesStopped = 9,
    kDatedSeriesNotRun = 10,
    kChooseDocumentTitle = 11,
};

// The list's text with each "*" replaced in turn by the inserts.
std::string LineListText(SInt16 item, std::initializer_list<std::string> inserts)
{
    std::string text = IndexedString(kLineListStrings, item);
    size_t from = 0;
    for (const std::string& insert : inserts) {
        const size_t star = text.find('*', from);
        if (star == std::string::npos)
            break;
        text.replace(star, 1, insert);
        from = star + insert.size();
    }
    return text;
}

void ShowLineListMessage(SInt16 titleItem, const std::string& text)
{
    UModalDialogs::ShowMessageText(kLineListStrings, titleItem, LString255(text.c_str()).AsStringPtr());
}

std::string DatedSeriesSummary(const TDatedSeriesReport& report)
{
    std::string text = LineListText(kDatedCopiesSaved, {std::to_string(report.saved)});
    if (!report.skippedLines.empty()) {
        std::string lines;
        for (SInt32 line : report.skippedLines)
            lines += (lines.empty() ? "" : ", ") + std::to_string(line);
        text += LineListText(kDatedLinesSkipped, {lines});
    }
    if (report.faultLine != 0)
        text += LineListText(kDatedSeriesStopped, {std::to_string(report.faultLine), report.fault});
    return text;
}

// The sky document of a file the user chooses, opened by the application
// or already open; nil when the dialog was cancelled or the file could not
// be opened (which the document told).
TCorvanelDoc* ChooseSkyDocument(LCommander& commander)
{
    LFileDialog dialog;
    dialog.SetDialogTitle(LString255(kLineListStrings, kChooseDocumentTitle).AsStringPtr());
    dialog.SetFilterForType(kDocumentFileType);
    FileSpec spec;
    LString255 title;
    if (!dialog.AskOpenFile(spec, title))
        return nullptr;
    // The application is looked for among the commanders directly below the given one, by its
    // type. The list counts from 1, and the walk stops at the first match, right after the
    // document is opened.
    const LItemArray& subs = commander.GetSubCommanders();
    for (ArrayIndexT i = 1; UInt32(i) <= subs.GetCount(); ++i) {
        LCommander* sub = nullptr;
        subs.CopyItem(i, &sub);
        if (auto* application = dynamic_cast<LDocApplication*>(sub)) {
            application->OpenDocumentFile(spec);
            break;
        }
    }
    // The document is found by its file and not taken from the opening call, so one that was open
    // before and one just opened are both found the same way, and a failed opening gives nil.
    return TCorvanelDoc::FindDocumentOfFile(spec);
}

// Both kinds of slash count as separators: "C:\Data/stars.txt" gives "stars.txt". A path without a
// separator is returned whole.
std::string FileNameOf(const FileSpec& spec)
{
    const std::string path = TbFileSpecPath(spec);
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

TConverterCommander::TConverterCommander()
    : LCommander(nullptr)
{
}

TConverterCommander::~TConverterCommander() = default;

// Has to name the same commands as the switch in HandleCommand. One handled there but left out
// here would get its menu status from the base class instead of being enabled.
bool TConverterCommander::IsConverterCommand(CommandT command)
{
    switch (command) {
    case cmd_ConvertSAOCatalogue:
    case cmd_ConvertLineList:
    case cmd_MergeSAOCatalogue:
    case cmd_ConvertCustomCatalogue:
    case cmd_BuildPlanetFile:
    case cmd_BuildDeepSkyFile:
        return true;
    default:
        return false;
    }
}

ELineListTool TConverterCommander::LineListTool(bool altDown, bool controlDown)
{
    if (altDown)
        return ELineListTool::kDatedCopies;
    return controlDown ? ELineListTool::kDatedPlaces : ELineListTool::kCityList;
}

// Every tool command is handled here, whatever comes of it: a failure of the
// tool is shown by the tool and goes no further.
Boolean TConverterCommander::HandleCommand(CommandT command, void* parameter)
{
    switch (command) {
    case cmd_ConvertSAOCatalogue:
        ConvertChosenSAOText();
        return true;
    case cmd_ConvertLineList:
        ConvertLineList();
        return true;
    case cmd_MergeSAOCatalogue:
        MergeChosenSAOTexts();
        return true;
    case cmd_ConvertCustomCatalogue:
        ConvertChosenCatalogue();
        return true;
    case cmd_BuildPlanetFile:
        BuildChosenPlanetFile();
        return true;
    case cmd_BuildDeepSkyFile:
        WriteChosenDeepSkyFile();
        return true;
    default:
        // Numbers that belong to no tool go on to the base class with their parameter, and its
        // answer is returned.
        return LCommander::HandleCommand(command, parameter);
    }
}

void TConverterCommander::GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                           UInt16& mark, StringPtr name)
{
    if (IsConverterCommand(command)) {
        enabled = true;
        usesMark = false;
    } else {
        LCommander::GetCommandStatus(command, enabled, usesMark, mark, name);
    }
    // Comes after both branches so that it overrides them: while a modal window is up, the
    // commands whose status came from the base class are disabled as well.
    if (UDesktop::ActiveModalWindow() != nullptr)
        enabled = false;
}

void TConverterCommander::ConvertLineList()
{
    // The modifier keys are read once, before a dialog opens, so releasing them while choosing a
    // file does not change the tool.
    const ELineListTool tool = LineListTool(IsAltKeyDown(), IsControlKeyDown());
    if (tool == ELineListTool::kCityList)
        ConvertChosenCityList();
    else
        RunDatedSeries(tool);
}

// The whole list is converted before the old places are replaced, so that
// a bad line leaves the user's places as they were.
void TConverterCommander::ConvertChosenCityList()
{
    // Declared first and so destroyed last: the other windows are still disabled while the closing
    // message is shown.
    StDisabledWindows disabled;
    std::unique_ptr<LFileStream> text = ChooseTextFile();
    if (text == nullptr)
        return;
    std::vector<TCityRecord> records;
    TCityListFault fault;
    if (!ConvertCityList(*text, records, fault)) {
        ShowLineListMessage(kCityListNotConvertedTitle,
                            LineListText(kCityListBadLine, {std::to_string(fault.line), fault.what}));
        return;
    }
    // The null test has to come first, as the file is dereferenced in the second half. Having no
    // locations file and failing to store the list give the same message.
    if (fLocationsFile == nullptr || !StoreEarthCityList(*fLocationsFile, records)) {
        ShowLineListMessage(kCityListNotConvertedTitle, LineListText(kNoLocationsFile, {}));
        return;
    }
    ShowLineListMessage(kCityListConvertedTitle,
                        LineListText(kCityListConverted, {std::to_string(records.size())}));
}

void TConverterCommander::RunDatedSeries(ELineListTool tool)
{
    std::unique_ptr<LFileStream> text = ChooseTextFile();
    if (text == nullptr)
        return;
    TCorvanelDoc* document = ChooseSkyDocument(*this);
    if (document == nullptr)
        return;
    std::unique_ptr<TDatedSeries> series;
    // The series takes over the stream, and text is null from here on. Both choices were made
    // before this point, so a cancelled dialog never leaves a series half set up.
    if (tool == ELineListTool::kDatedCopies)
        series = std::make_unique<TDatedCopySeries>(std::move(text));
    else
        series = std::make_unique<TDatedPlacedSeries>(std::move(text));
    const TDatedSeriesReport report = series->RunSeries(*document);
    if (report.faultLine == 0 && !report.fault.empty())
        ShowLineListMessage(kDatedSeriesTitle, LineListText(kDatedSeriesNotRun, {}));
    else
        ShowLineListMessage(kDatedSeriesTitle, DatedSeriesSummary(report));
}

void TConverterCommander::ConvertChosenCatalogue()
{
    StDisabledWindows disabled;
    if (std::unique_ptr<LFileStream> text = ChooseTextFile())
        ConvertCatalogue(*text);
}

void TConverterCommander::ConvertChosenSAOText()
{
    StDisabledWindows disabled;
    if (std::unique_ptr<LFileStream> text = ChooseTextFile()) {
        // The converter is given a bare pointer, and the stream outlives it because it belongs to
        // the enclosing if. The converter stands outside the try so that it still exists in the
        // handler and can report the fault itself.
        TSAOConverter converter(text.get());
        try {
            converter.RunConversion();
        } catch (ExceptionCode code) {
            converter.ReportError(code);
        }
    }
}

// Nothing is written before the third file is chosen; a cancelled dialog
// ends the command there.
void TConverterCommander::MergeChosenSAOTexts()
{
    // Declared outside the try because the handler asks it for the line at fault. The program's
    // text is added before the ADC file, and each stream is released as soon as it has been read,
    // before the next dialog opens.
    TSAOMerge merge;
    try {
        std::unique_ptr<LFileStream> program = ChooseTextFile();
        if (program == nullptr)
            return;
        merge.AddProgramText(*program);
        program.reset();
        std::unique_ptr<LFileStream> adc = ChooseTextFile();
        if (adc == nullptr)
            return;
        merge.AddADCFile(*adc);
        adc.reset();
        const std::string path = AskTextFileToWrite();
        if (!path.empty())
            WriteMergedText(merge, path);
    } catch (ExceptionCode code) {
        TStarFileWriter::ShowFaultDialog(TSAOConverter::ConversionFaultMessage(code, merge.FaultLine()),
                                         merge.FaultLine());
    }
}

std::string TConverterCommander::AskTextFileToWrite()
{
    LFileDialog dialog;
    dialog.SetDialogTitle(LString255("Enter file name:").AsStringPtr());
    FileSpec target;
    LString255 title;
    if (!dialog.AskSaveFile(target, title, LString255("New File To write to").AsStringPtr()))
        return {};
    return TbFileSpecPath(target);
}

// The whole text replaces the file in one step: a file chosen to be
// replaced is kept as it was when the text cannot be written.
void TConverterCommander::WriteMergedText(const TSAOMerge& merge, const std::string& path)
{
    LHandleStream text;
    merge.WriteMerged(text);
    // The handle now belongs to this function and no longer to the stream. The span below points
    // into its block, so the handle is disposed of only after the file has been written, and
    // before the throw, so that a failed write does not leak it. MergeChosenSAOTexts catches the
    // thrown code and shows it.
    Handle data = text.GiveUpHandle();
    const std::span<const UInt8> bytes(reinterpret_cast<const UInt8*>(*data), size_t(TbGetHandleSize(data)));
    const std::span<const UInt8> pieces[] = {bytes};
    const OSErr err = ReplaceFileContents(path, pieces);
    TbDisposeHandle(data);
    if (err != noErr)
        Throw_(kStarFileWriteFault);
}

void TConverterCommander::BuildChosenPlanetFile()
{
    StDisabledWindows disabled;
    FileSpec termIndex, terms, output;
    // The second dialog is not shown when the first is cancelled.
    if (!AskFile(kTermIndexTitleItem, termIndex) || !AskFile(kTermsTitleItem, terms))
        return;
    LFileDialog dialog;
    dialog.SetDialogTitle(LString255(kDataToolStrings, kPlanetFilePromptItem).AsStringPtr());
    LString255 title;
    if (!dialog.AskSaveFile(output, title, LString255(kDataToolStrings, kPlanetFileNameItem).AsStringPtr()))
        return;
    // An empty answer means success, and then nothing is shown; any other text is inserted into
    // the notice.
    const std::string why = BuildPlanetFileOrSayWhy(termIndex, terms, output);
    if (!why.empty())
        ShowNotice(kPlanetFileNotWrittenTitleItem, kPlanetFileNotWrittenItem, why.c_str());
}

// Unlike the other tools, the other windows stay enabled meanwhile.
void TConverterCommander::WriteChosenDeepSkyFile()
{
    FileSpec target;
    if (!AskMessierFileToSave(target))
        return;
    if (const OSErr err = WriteMessierFileFromTable(TbFileSpecPath(target)); err != noErr)
        TellMessierFileNotWritten(target, err);
}

void TConverterCommander::ConvertCatalogue(LStream& stream)
{
    ConvertCustomCatalogue(stream);
}

std::unique_ptr<LFileStream> TConverterCommander::ChooseTextFile()
{
    LFileDialog dialog;
    dialog.SetFilterText(LString255(kDataToolStrings, kTextFilterItem).AsStringPtr());
    FileSpec chosen;
    LString255 title;
    if (!dialog.AskOpenFile(chosen, title))
        return nullptr;
    auto text = std::make_unique<LFileStream>(chosen);
    // Opening and moving to the start share one handler, and the error code is not used: either
    // failure shows the same notice with the file's name, and the stream is destroyed on return.
    // Callers therefore treat null as already dealt with.
    try {
        text->OpenDataFile(kFileReadPermission);
        text->MoveMarker(0, kStreamFromStart);
    } catch (ExceptionCode) {
        ShowNotice(kCannotOpenTitleItem, kCannotOpenItem, FileNameOf(chosen).c_str());
        return nullptr;
    }
    return text;
}

void TConverterCommander::ShowNotice(SInt16 titleItem, SInt16 messageItem, const char* insert)
{
    std::string text = IndexedString(kDataToolStrings, messageItem);
    // Only the first "*" is replaced, and a message without one is shown unchanged. LineListText
    // is the counterpart for several inserts.
    if (const std::size_t star = text.find('*'); star != std::string::npos)
        text.replace(star, 1, insert);
    UModalDialogs::ShowMessageText(kDataToolStrings, titleItem, LString255(text.c_str()).AsStringPtr());
}


// Turns a thrown fault into text for the caller. What the builder reported on the way is
// preferred, as it says more than a number; if nothing was reported, the code is used, so that -36
// gives "error -36". The answer is never empty after a caught fault, which matters because empty
// means that the file was written.
std::string BuildPlanetFileOrSayWhy(const FileSpec& termIndex, const FileSpec& terms, const FileSpec& output)
{
    StReportCatcher catcher;
    try {
        BuildPlanetFile(termIndex, terms, output);
        return "";
    } catch (ExceptionCode error) {
        // Copied out, since the shared text is cleared when the next catcher is made.
        std::string why = StReportCatcher::Caught();
        return why.empty() ? "error " + std::to_string(error) : why;
    }
}
