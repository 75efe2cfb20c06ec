// The dated document series: a text list of dates and times turns a sky
// document into saved copies of it, one per line, each at the line's
// moment (Alt) or at that moment seen from a place the Sun's position
// chooses (Ctrl). The copies go beside the document's file, each named
// after its line.
//
// Line, columns from 1: 1-4 year, 6-9 month ("Jan " to "Dec ", letter case
// as written), 10-11 day, 14-15 hour, 17-18 minute (universal time), 20-23
// a text added to the copy's name. Lines beginning with "//", blank lines
// and lines shorter than three characters are passed over.
//
// A line whose month is none of the twelve is skipped and named at the
// end; any other fault (a number out of range, a line too long, a copy
// that could not be saved) ends the series there, the copies saved before
// it staying.
#pragma once

#include "toolbox/TbFiles.h"
#include "toolbox/ToolboxTypes.h"

#include <memory>
#include <string>
#include <vector>

class LStream;
class TCorvanelDoc;
class TSituation;
struct CalendarDate;

// Subtracted from a copy's moment while the document's time runs forward,
// so that the copy, opened and running, reaches the moment soon after.
constexpr double kDatedCopyLead = 1.0 / 24.0;
constexpr double kDatedPlaceLead = 0.125;
// How far from the equator the Ctrl series moves its place, beyond the
// latitude opposite the Sun's: 35 degrees.
constexpr double kDatedPlaceShift = 0.6108652381980153;

// The month 1 to 12 of the four characters of columns 6-9, or 0.
SInt16 MonthOfCode(const std::string& code);
// The name of the line's copy, without the document's ending: columns 1-15,
// "h", columns 17-18, "m", columns 20-23 (as much of them as there is).
// Characters that no file name may hold become "-".
std::string DatedCopyName(const std::string& line);

enum class EDatedLine {
    kGood,
    kUnknownMonth,
    kBad,
};
// The moment of a line (second 0); kBad with outWhy for a number out of
// range.
EDatedLine ParseDatedLine(const std::string& line, CalendarDate& outDate, std::string& outWhy);

// What a series did, for the message that ends it.
struct TDatedSeriesReport {
    SInt32 saved = 0;
    std::vector<SInt32> skippedLines;   // unknown months
    SInt32 faultLine = 0;               // 0: the series ran to the end
    std::string fault;
};

// A tool driven by the lines of a text; it owns the text's stream.
class TLineCommand {
public:
    explicit TLineCommand(std::unique_ptr<LStream> stream);
    virtual ~TLineCommand();
    TLineCommand(const TLineCommand&) = delete;
    TLineCommand& operator=(const TLineCommand&) = delete;

protected:
    // The next data line into outLine; false at the end of the text.
    // Throws 508 for a line too long.
    bool NextLine(std::string& outLine);

    std::unique_ptr<LStream> fStream;
    SInt32 fLineCount = 0;
};

class TDatedSeries : public TLineCommand {
public:
    using TLineCommand::TLineCommand;

    // Saves one copy of the document per line. The document must have a
    // file: the copies go into its folder.
    TDatedSeriesReport RunSeries(TCorvanelDoc& document);

protected:
    // Puts the situation at the moment (and place) of a line.
    virtual void HandleLine(TSituation& situation, double julianDate) = 0;
    // Whether the document's time runs forward.
    static bool RunsForward(const TSituation& situation);

private:
    // False, with the report's fault, when the series must end.
    bool SaveLineCopy(TCorvanelDoc& document, const std::string& line, TDatedSeriesReport& report);
};

// Alt: the time of each line.
class TDatedCopySeries : public TDatedSeries {
public:
    using TDatedSeries::TDatedSeries;

protected:
    void HandleLine(TSituation& situation, double julianDate) override;
};

// Ctrl: the time of each line, seen from the longitude where the Sun then
// stands overhead, at the latitude opposite the Sun's, 35 degrees further
// from the equator. Throws kDatedPlaceFault when the document's place is
// not on the Earth.
class TDatedPlacedSeries : public TDatedSeries {
public:
    using TDatedSeries::TDatedSeries;

protected:
    void HandleLine(TSituation& situation, double julianDate) override;
};

constexpr SInt32 kDatedPlaceFault = 530;

// Where the Sun stands overhead on the Earth at the situation's time:
// longitude (east) and latitude, radians.
void SunOverheadPoint(TSituation& situation, double& outLongitude, double& outLatitude);
