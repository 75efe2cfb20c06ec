/*
 * Works through a list of dated lines and saves one copy of a document for each, set to that
 * line's date. RunSeries draws lines from NextLine until the list ends or a fault stops it, and
 * SaveLineCopy parses each line, lets HandleLine adjust the situation and then saves. The two
 * kinds of series differ in HandleLine alone: one sets the time, the other also moves the observer
 * to a place derived from where the Sun stands overhead. It is the document's own situation that
 * is changed before each copy, so the adjustment must be complete before the save. Copies saved
 * ahead of a fault remain and are counted in the report.
 */
#include "datatools/TDatedSeries.h"

#include "astronomy/Calendar.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/VectorConstants.h"
#include "core/LFile.h"
#include "core/LStream.h"
#include "core/LString.h"
#include "core/UPascalString.h"
#include "datatools/CustomTextFields.h"
#include "datatools/DataLines.h"
#include "skyview/TCorvanelDoc.h"
#include "skyview/TSituation.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

// Each code carries its trailing blank because columns 6 to 9 are compared as a whole, case
// included: "Mar " matches, "mar " does not.
constexpr std::array<const char*, 12> kMonthCodes{"Jan ", "Feb ", "Mar ", "Apr ", "May ", "Jun ",
                                                  "Jul ", "Aug ", "Sep ", "Oct ", "Nov ", "Dec "};
constexpr SInt32 kBadDateField = 1;
// Far finer than any view: the place depends on nothing drawn.
constexpr double kPlaceAccuracy = 1e-9;

// Columns first to last (from 1), blanks standing in for those the line
// lacks.
std::string Columns(const std::string& line, size_t first, size_t last)
{
    // A line of 8 characters ending in "Jan" still yields "Jan " for columns 6 to 9, and one of 4
    // characters yields four blanks.
    std::string text = line.size() >= first ? line.substr(first - 1, last - first + 1) : std::string();
    text.resize(last - first + 1, ' ');
    return text;
}

bool ReadField(const std::string& line, size_t first, size_t last, SInt32 low, SInt32 high, const char* what,
               SInt16& outValue, std::string& outWhy)
{
    const std::string field = Columns(line, first, last);
    try {
        // The narrowing holds as long as callers keep high within 16 bits; the largest now is
        // 9999. On a fault outValue is left as it was.
        outValue = SInt16(WholeText(reinterpret_cast<const unsigned char*>(field.data()), SInt32(field.size()),
                                    low, high, kBadDateField));
        return true;
    } catch (SInt32) {
        outWhy = std::string("the ") + what + " \"" + field + "\" (columns " + std::to_string(first) + " to " +
                 std::to_string(last) + ") is not a whole number from " + std::to_string(low) + " to " +
                 std::to_string(high);
        return false;
    }
}

bool IsForbiddenInName(char c)
{
    // The cast keeps characters above 127 from counting as negative, and so as control characters,
    // where char is signed.
    return static_cast<unsigned char>(c) < ' ' || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
}

} // namespace

SInt16 MonthOfCode(const std::string& code)
{
    for (size_t i = 0; i < kMonthCodes.size(); ++i) {
        if (code == kMonthCodes[i])
            return SInt16(i + 1);
    }
    return 0;
}

std::string DatedCopyName(const std::string& line)
{
    auto part = [&line](size_t first, size_t count) {
        return line.size() >= first ? line.substr(first - 1, count) : std::string();
    };
    // Columns 16 and 19, the separators, give way to letters: "2024 Mar 05  14:30:15.5" becomes
    // "2024 Mar 05  14h30m15.5". Columns 20 to 23 serve the name only; ParseDatedLine does not
    // read them. A short line gives a shorter name, without padding.
    std::string name = part(1, 15) + "h" + part(17, 2) + "m" + part(20, 4);
    // The text comes from the user's list: it must not lead out of the
    // document's folder, nor name a device or a stream.
    for (char& c : name) {
        if (IsForbiddenInName(c))
            c = '-';
    }
    return name;
}

EDatedLine ParseDatedLine(const std::string& line, CalendarDate& outDate, std::string& outWhy)
{
    CalendarDate date{};
    // The month is tested first because it tells dated lines from others: a heading is reported as
    // kUnknownMonth and skipped, while a line with a month but a bad number stops the series.
    date.month = MonthOfCode(Columns(line, 6, 9));
    if (date.month == 0) {
        outWhy = "the month \"" + Columns(line, 6, 9) + "\" (columns 6 to 9) is none of Jan to Dec";
        return EDatedLine::kUnknownMonth;
    }
    if (!ReadField(line, 1, 4, 1, 9999, "year", date.year, outWhy) ||
        !ReadField(line, 10, 11, 1, 31, "day", date.day, outWhy) ||
        !ReadField(line, 14, 15, 0, 23, "hour", date.hour, outWhy) ||
        !ReadField(line, 17, 18, 0, 59, "minute", date.minute, outWhy))
        return EDatedLine::kBad;
    // Set only once every field has passed, so the caller's date is never half filled.
    outDate = date;
    return EDatedLine::kGood;
}

// --- The line-driven tool ----------------------------------------------------------------

TLineCommand::TLineCommand(std::unique_ptr<LStream> stream) : fStream(std::move(stream))
{
    SkipByteOrderMark(*fStream);
}

TLineCommand::~TLineCommand() = default;

bool TLineCommand::NextLine(std::string& outLine)
{
    LString255 line;
    // The reader advances fLineCount itself, which lets RunSeries name the line in its report even
    // when the read throws.
    if (!ReadDataLine(*fStream, line, &fLineCount))
        return false;
    outLine.assign(reinterpret_cast<const char*>(line.ConstTextPtr()), line.Length());
    return true;
}

// --- The series ------------------------------------------------------------------------

TDatedSeriesReport TDatedSeries::RunSeries(TCorvanelDoc& document)
{
    TDatedSeriesReport report;
    if (!document.HasFile() || document.GetFile() == nullptr) {
        report.fault = "the document has no file beside which its copies could go";
        return report;
    }
    std::string line;
    try {
        while (NextLine(line)) {
            if (!SaveLineCopy(document, line, report)) {
                report.faultLine = fLineCount;
                break;
            }
        }
    } catch (SInt32 code) {
        // Only SInt32 codes become a report; exceptions of other types pass on to the caller.
        report.faultLine = fLineCount;
        report.fault = code == kLineTooLongFault ? "the line is longer than 254 characters"
                       : code == kDatedPlaceFault ? "the document's place is not on the Earth"
                                                  : "error " + std::to_string(code);
    }
    return report;
}

bool TDatedSeries::SaveLineCopy(TCorvanelDoc& document, const std::string& line, TDatedSeriesReport& report)
{
    CalendarDate date{};
    switch (ParseDatedLine(line, date, report.fault)) {
    case EDatedLine::kUnknownMonth:
        report.skippedLines.push_back(fLineCount);
        // The parser has already written its reason here. It is cleared because a skipped line is
        // no fault, and true lets the series go on.
        report.fault.clear();
        return true;
    case EDatedLine::kBad:
        return false;
    case EDatedLine::kGood:
        break;
    }
    HandleLine(*document.GetSituation(), CalendarToJulianDate(date));
    const std::string folder = TbFileSpecPath(document.GetFile()->GetFileSpec());
    // Despite its name, folder holds the document's full path, which is cut after its last
    // backslash. Without a backslash, npos + 1 wraps round to 0 and the folder part is empty.
    const std::string path = folder.substr(0, folder.find_last_of('\\') + 1) + DatedCopyName(line) +
                             IndexedString(kFileKindStrings, kDocumentExtensionItem);
    FileSpec spec{};
    // A new copy's file is not there yet: that is no fault.
    const OSErr err = MakeFileSpecFromPath(path, spec);
    if ((err != noErr && err != fnfErr) || !document.SaveCopyToFile(spec)) {
        report.fault = "its copy \"" + FileNameOfPath(path) + "\" could not be saved";
        return false;
    }
    ++report.saved;
    return true;
}

bool TDatedSeries::RunsForward(const TSituation& situation)
{
    return situation.fTime->GetFlowCommand() == cmd_RunForward;
}

void TDatedCopySeries::HandleLine(TSituation& situation, double julianDate)
{
    // A copy whose time runs forward starts early, so that it runs up to the listed date. Julian
    // dates count days, so the lead is in days too.
    if (RunsForward(situation))
        julianDate -= kDatedCopyLead;
    situation.fTime->SetJulianDate(julianDate, false);
}

void TDatedPlacedSeries::HandleLine(TSituation& situation, double julianDate)
{
    auto* location = dynamic_cast<TPlanetLocation*>(situation.fXLocation);
    // Checked before anything is set, so a refused place leaves the situation's time and location
    // unchanged.
    if (location == nullptr || !location->IsEarth() || location->GetBody() == nullptr)
        throw kDatedPlaceFault;
    // The exact date must be set first, since SunOverheadPoint reads the time from the situation.
    // The lead is taken off only at the end, so the place belongs to the listed moment and not to
    // the earlier start.
    situation.fTime->SetJulianDate(julianDate, false);
    double longitude = 0.0, latitude = 0.0;
    SunOverheadPoint(situation, longitude, latitude);
    // The place lies on the Sun's meridian, mirrored across the equator and then moved further
    // from it by the shift. With the Sun overhead at 0.3 radians north, the latitude becomes -0.3
    // - kDatedPlaceShift; a latitude of exactly 0 is shifted north.
    latitude = -latitude;
    latitude += latitude < 0.0 ? -kDatedPlaceShift : kDatedPlaceShift;
    location->SetLongitude(longitude, false);
    location->SetLatitude(latitude);
    if (RunsForward(situation))
        situation.fTime->SetJulianDate(julianDate - kDatedPlaceLead, false);
}

void SunOverheadPoint(TSituation& situation, double& outLongitude, double& outLatitude)
{
    auto* location = dynamic_cast<TPlanetLocation*>(situation.fXLocation);
    TLocationBody* earth = location != nullptr ? location->GetBody() : nullptr;
    if (earth == nullptr)
        throw kDatedPlaceFault;
    const double centuries = situation.fTime->GetDynamicalCenturies();
    TVector earthPosition;
    earth->ComputePositionAt(centuries, &situation, kPlaceAccuracy, earthPosition);
    // Reversing the Earth's position turns the direction from Sun to Earth into that from Earth to
    // Sun.
    TVector towardSun{-earthPosition.x, -earthPosition.y, -earthPosition.z};
    towardSun.NormalizeVector();
    // The frame of an observer at the north pole, turned half round, takes
    // the equator of date to the body's own longitude and latitude.
    TFixedMatrix pole;
    earth->BuildBodyFrame(TSphericalVector(0.0, std::numbers::pi / 2, 1.0), centuries, pole);
    TFixedMatrix toBody;
    toBody.MatrixProduct(kHalfTurnFixedMatrix, pole);
    TFixedVector direction(towardSun);
    direction.SetToProduct(toBody, direction);
    const TSphericalVector point{TVector(direction)};
    // Brings longitudes from pi upwards into the negative half: 3/2 pi becomes -1/2 pi, and pi
    // itself becomes -pi.
    outLongitude = point.longitude >= std::numbers::pi ? point.longitude - 2 * std::numbers::pi : point.longitude;
    outLatitude = point.latitude;
}
