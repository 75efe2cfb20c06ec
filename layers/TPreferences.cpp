/*
 * Moves the two preference records between a stream and their structs, puts them back to defaults
 * and repairs values that fail a check. One template per record lists the fields once, and the
 * reader or writer passed into it decides the direction, so both directions share one field order.
 * The read functions check no range themselves; that is left to the repair functions. These
 * compare a struct with limits, copy defaults from a freshly built one and gather the names of the
 * replaced fields in a TRepairList.
 */
#include "layers/TPreferences.h"

#include "core/UStreamFields.h"

#include <cmath>
#include <cstdlib>

namespace {

// The limits are inclusive: a path step count of 1000000 passes, while 1000001 goes back to 150.
constexpr double kLargestStep = 1000000.0;
constexpr UInt32 kLargestCount = 1000000;
constexpr SInt32 kLargestItem = 500;

// The stored general record (55 bytes), in file order.
template <typename Fields, typename Prefs>
void GeneralFields(Fields& fields, Prefs& prefs)
{
    // The order of these calls is the file format, so a moved or added line makes stored records
    // unreadable. The sizes add up to the record: 9 flags, 3 doubles (24), 5 longs (20) and a
    // short (2) give 55 bytes. For writing, Prefs is deduced as a const struct.
    fields.Flag(prefs.fAllowZoomOut);
    fields.Flag(prefs.fUseSound);
    fields.Double(prefs.fElevationStep);
    fields.Double(prefs.fElevationStepRatio);
    fields.Flag(prefs.fShowNadirMarks);
    fields.Flag(prefs.fAskToSave);
    fields.Flag(prefs.fFindZoom);
    fields.Flag(prefs.fMagnifyMoon);
    fields.Flag(prefs.fImmediateUpdates);
    fields.Flag(prefs.fPanToObjects);
    fields.Flag(prefs.fSpareFlag);
    fields.Long(prefs.fPanSpeed);
    fields.Double(prefs.fZoomStep);
    fields.UnsignedLong(prefs.fPathSteps);
    fields.UnsignedLong(prefs.fAnimationInterval);
    fields.UnsignedLong(prefs.fRealTimeInterval);
    fields.UnsignedLong(prefs.fUndoLevels);
    fields.Short(prefs.fSunGlareMode);
}

// The stored display record, in file order. The tool, the time step's unit
// and the screen mode are bytes kept as longs.
template <typename Fields, typename Prefs>
void DisplayFields(Fields& fields, Prefs& prefs)
{
    // Here too the call order is the format: 23 flags, 14 shorts (28), 12 longs (48) and 3 doubles
    // (24) give 123 bytes. The reserved fields must stay in the list, since they hold the later
    // ones at their offsets.
    fields.Long(prefs.fConstellationToolSetting);
    fields.Flag(prefs.fSelectFound);
    fields.Flag(prefs.fSelectFromPlanetList);
    fields.Double(prefs.fHomeLongitude);
    fields.Double(prefs.fHomeLatitude);
    fields.Short(prefs.fOptionsPanelChoice);
    fields.Flag(prefs.fShowScrollBars);
    fields.Flag(prefs.fCheckMonitor);
    fields.AsLong(prefs.fCurrentTool);
    for (auto& state : prefs.fPanelStates)
        fields.Short(state);
    for (auto& flag : prefs.fConstellationFlags)
        fields.Flag(flag);
    fields.AsLong(prefs.fTimeStepUnit);
    fields.Long(prefs.fTimeStepAmount);
    fields.Long(prefs.fTimeFlowCommand);
    fields.AsLong(prefs.fDefaultScreenMode);
    fields.Short(prefs.fAltitudeFormat);
    fields.Short(prefs.fAzimuthFormat);
    fields.Short(prefs.fRAFormat);
    fields.Short(prefs.fDecFormat);
    fields.Flag(prefs.fShowArrows);
    fields.Double(prefs.fStandardFieldOfView);
    for (auto& component : prefs.fMarkColour)
        fields.UnsignedShort(component);
    fields.Short(prefs.fSoundSetItem);
    for (auto& value : prefs.fReserved1)
        fields.Long(value);
    fields.Flag(prefs.fShowInfo);
    fields.Flag(prefs.fShowToolbar);
    fields.Flag(prefs.fDragFullWindows);
    fields.Flag(prefs.fReserved2);
    fields.Flag(prefs.fTrackerOption);
    fields.Flag(prefs.fPrintOption);
    for (auto& flag : prefs.fReserved3)
        fields.Flag(flag);
    fields.Long(prefs.fOrientationCommand);
    fields.Long(prefs.fFlipCommand);
}

// Collects the names of the fields put back to their defaults.
class TRepairList {
public:
    // The field is changed in place, so a value derived from it must be computed after its check.
    // Two failures give a text such as "fZoomStep, fPanSpeed".
    template <typename T>
    void Check(bool sound, T& field, const T& standard, const char* name)
    {
        if (sound)
            return;
        field = standard;
        if (!fNames.empty())
            fNames += ", ";
        fNames += name;
    }
    std::string Names() const { return fNames; }

private:
    std::string fNames;
};

bool InRange(double value, double low, double high)
{
    return value >= low && value <= high;   // false for a NaN
}

// A flag is stored as a whole byte, so a damaged record can hold values such as 7, which fail
// here.
bool IsFlag(Boolean value)
{
    return value == 0 || value == 1;
}

} // namespace

void TGeneralPreferences::SetElevationStep(double step)
{
    fElevationStep = step;
    // Raising multiplies by 1 + step and lowering by 1 - ratio, which cancel out: for 0.34 the
    // ratio is about 0.2537, and 1.34 * 0.7463 is 1. A step of -1 would divide by zero.
    fElevationStepRatio = step / (1.0 + step);
}

void ReadGeneralPreferences(LStream& stream, TGeneralPreferences& prefs)
{
    UStreamFieldReader fields(stream);
    GeneralFields(fields, prefs);
}

void WriteGeneralPreferences(LStream& stream, const TGeneralPreferences& prefs)
{
    UStreamFieldWriter fields(stream);
    GeneralFields(fields, prefs);
}

void ReadDisplayPreferences(LStream& stream, TDisplayPreferences& prefs)
{
    UStreamFieldReader fields(stream);
    DisplayFields(fields, prefs);
}

void WriteDisplayPreferences(LStream& stream, const TDisplayPreferences& prefs)
{
    UStreamFieldWriter fields(stream);
    DisplayFields(fields, prefs);
}

void ResetGeneralPreferences(TGeneralPreferences& prefs)
{
    // The sound setting is saved first because the assignment below overwrites the whole struct.
    Boolean useSound = prefs.fUseSound;
    prefs = TGeneralPreferences();
    prefs.fUseSound = useSound;
}

void ResetDisplayPreferences(TDisplayPreferences& prefs)
{
    prefs = TDisplayPreferences();
}

std::string RepairGeneralPreferences(TGeneralPreferences& prefs)
{
    const TGeneralPreferences standard;
    TRepairList repairs;
    // This check has to come before SetElevationStep, which would otherwise derive the ratio from
    // a bad step. The stored ratio is recomputed in any case and its replacement is not reported.
    bool stepSound = InRange(prefs.fElevationStep, 0, kLargestStep);
    repairs.Check(stepSound, prefs.fElevationStep, standard.fElevationStep, "fElevationStep");
    // The lower factor always follows the raise factor.
    prefs.SetElevationStep(prefs.fElevationStep);
    repairs.Check(InRange(prefs.fZoomStep, 0, kLargestStep), prefs.fZoomStep, standard.fZoomStep,
                  "fZoomStep");
    // The counts are unsigned, so an upper limit is enough: a stored -1 reads as 4294967295 and
    // fails.
    repairs.Check(prefs.fPathSteps <= kLargestCount, prefs.fPathSteps, standard.fPathSteps,
                  "fPathSteps");
    repairs.Check(prefs.fUndoLevels <= kLargestCount, prefs.fUndoLevels, standard.fUndoLevels,
                  "fUndoLevels");
    repairs.Check(IsFlag(prefs.fSpareFlag), prefs.fSpareFlag, standard.fSpareFlag, "fSpareFlag");
    // The sky view divides by the pan speed.
    repairs.Check(prefs.fPanSpeed >= 1, prefs.fPanSpeed, standard.fPanSpeed, "fPanSpeed");
    return repairs.Names();
}

std::string RepairDisplayPreferences(TDisplayPreferences& prefs)
{
    const TDisplayPreferences standard;
    TRepairList repairs;
    // The wide limits catch infinities, NaN and wild numbers; an angle inside them is kept as it
    // is, not wrapped to one turn.
    repairs.Check(InRange(prefs.fHomeLongitude, -kLargestStep, kLargestStep), prefs.fHomeLongitude,
                  standard.fHomeLongitude, "fHomeLongitude");
    repairs.Check(InRange(prefs.fHomeLatitude, -kLargestStep, kLargestStep), prefs.fHomeLatitude,
                  standard.fHomeLatitude, "fHomeLatitude");
    repairs.Check(InRange(prefs.fStandardFieldOfView, -kLargestStep, kLargestStep),
                  prefs.fStandardFieldOfView, standard.fStandardFieldOfView,
                  "fStandardFieldOfView");
    // Widening comes before abs because the lowest SInt32 has no positive counterpart in 32 bits.
    // Amounts from -500 to 500 pass, zero included.
    repairs.Check(std::abs(SInt64(prefs.fTimeStepAmount)) <= kLargestItem, prefs.fTimeStepAmount,
                  standard.fTimeStepAmount, "fTimeStepAmount");
    repairs.Check(std::abs(SInt32(prefs.fSoundSetItem)) <= kLargestItem, prefs.fSoundSetItem,
                  standard.fSoundSetItem, "fSoundSetItem");
    repairs.Check(IsFlag(prefs.fPrintOption), prefs.fPrintOption, standard.fPrintOption,
                  "fPrintOption");
    return repairs.Names();
}
