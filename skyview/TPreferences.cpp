/*
 * Moves two preference records to and from a stream, one field after another with no tags or
 * lengths between them, so a read and its write must list the same fields in the same order.
 * Reading takes values as they come; the repair functions then test a loaded record against plain
 * limits and put a default in place of what fails. They return the names of the replaced fields,
 * or an empty string when none was replaced. Resetting assigns a freshly constructed record, so
 * the defaults come from the record types themselves.
 */
#include "skyview/TPreferences.h"

#include "core/LStream.h"

#include <cmath>
#include <cstdlib>

namespace {

// These are wide sanity limits rather than real ranges: a home longitude of 720 passes, 2000000
// does not.
constexpr double kLargestStep = 1000000.0;
constexpr UInt32 kLargestCount = 1000000;
constexpr SInt32 kLargestItem = 500;

// The count must fit the array and equal the one in the matching write call; a different number
// would shift everything read after it.
void ReadInt16s(LStream& stream, SInt16* values, int count)
{
    for (int i = 0; i < count; ++i)
        values[i] = stream.ReadInt16();
}

void WriteInt16s(LStream& stream, const SInt16* values, int count)
{
    for (int i = 0; i < count; ++i)
        stream.WriteInt16(values[i]);
}

void ReadBooleans(LStream& stream, Boolean* values, int count)
{
    for (int i = 0; i < count; ++i)
        values[i] = stream.ReadBoolean();
}

void WriteBooleans(LStream& stream, const Boolean* values, int count)
{
    for (int i = 0; i < count; ++i)
        stream.WriteBoolean(values[i]);
}

// Collects the names of the fields put back to their defaults.
class TRepairList {
public:
    // The caller makes the test and passes its outcome, so one template serves fields of different
    // types. A sound field is left alone and goes unnamed; a failing one takes the standard value
    // and its name joins the list, as in "fZoomStep, fPanSpeed".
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

// Tests for exactly 0 or 1, not for zero and nonzero, so a loaded 2 counts as damaged.
bool IsFlag(Boolean value)
{
    return value == 0 || value == 1;
}

} // namespace

// The ratio is the fraction that undoes a raise: a value multiplied by 1 + step and then by 1 -
// ratio is back where it was. For a step of 0.5 the ratio is 0.5 / 1.5, one third, and 1.5 times
// two thirds is 1. The two fields belong together, so change the step through here; a step of -1
// would divide by zero.
void TGeneralPreferences::SetElevationStep(double step)
{
    fElevationStep = step;
    fElevationStepRatio = step / (1.0 + step);
}

void ReadGeneralPreferences(LStream& stream, TGeneralPreferences& prefs)
{
    prefs.fAllowZoomOut = stream.ReadBoolean();
    prefs.fUseSound = stream.ReadBoolean();
    prefs.fElevationStep = stream.ReadFloat64();
    // The stored ratio is read to keep the stream in step, but RepairGeneralPreferences computes
    // it anew from the elevation step.
    prefs.fElevationStepRatio = stream.ReadFloat64();
    prefs.fShowNadirMarks = stream.ReadBoolean();
    prefs.fAskToSave = stream.ReadBoolean();
    prefs.fFindZoom = stream.ReadBoolean();
    prefs.fMagnifyMoon = stream.ReadBoolean();
    prefs.fImmediateUpdates = stream.ReadBoolean();
    prefs.fPanToObjects = stream.ReadBoolean();
    prefs.fSpareFlag = stream.ReadBoolean();
    prefs.fPanSpeed = stream.ReadInt32();
    prefs.fZoomStep = stream.ReadFloat64();
    prefs.fPathSteps = stream.ReadUInt32();
    prefs.fAnimationInterval = stream.ReadUInt32();
    prefs.fRealTimeInterval = stream.ReadUInt32();
    prefs.fUndoLevels = stream.ReadUInt32();
    prefs.fSunGlareMode = stream.ReadInt16();
}

void WriteGeneralPreferences(LStream& stream, const TGeneralPreferences& prefs)
{
    stream.WriteBoolean(prefs.fAllowZoomOut);
    stream.WriteBoolean(prefs.fUseSound);
    stream.WriteFloat64(prefs.fElevationStep);
    stream.WriteFloat64(prefs.fElevationStepRatio);
    stream.WriteBoolean(prefs.fShowNadirMarks);
    stream.WriteBoolean(prefs.fAskToSave);
    stream.WriteBoolean(prefs.fFindZoom);
    stream.WriteBoolean(prefs.fMagnifyMoon);
    stream.WriteBoolean(prefs.fImmediateUpdates);
    stream.WriteBoolean(prefs.fPanToObjects);
    stream.WriteBoolean(prefs.fSpareFlag);
    stream.WriteInt32(prefs.fPanSpeed);
    stream.WriteFloat64(prefs.fZoomStep);
    stream.WriteUInt32(prefs.fPathSteps);
    stream.WriteUInt32(prefs.fAnimationInterval);
    stream.WriteUInt32(prefs.fRealTimeInterval);
    stream.WriteUInt32(prefs.fUndoLevels);
    stream.WriteInt16(prefs.fSunGlareMode);
}

void ReadDisplayPreferences(LStream& stream, TDisplayPreferences& prefs)
{
    prefs.fConstellationToolSetting = stream.ReadInt32();
    prefs.fSelectFound = stream.ReadBoolean();
    prefs.fSelectFromPlanetList = stream.ReadBoolean();
    prefs.fHomeLongitude = stream.ReadFloat64();
    prefs.fHomeLatitude = stream.ReadFloat64();
    prefs.fOptionsPanelChoice = stream.ReadInt16();
    prefs.fShowScrollBars = stream.ReadBoolean();
    prefs.fCheckMonitor = stream.ReadBoolean();
    // The tool is kept in 8 bits but stored in 32, so the cast keeps the low byte alone: a stored
    // 256 would come back as 0. The time step unit and the screen mode are read the same way.
    prefs.fCurrentTool = UInt8(stream.ReadInt32());
    ReadInt16s(stream, prefs.fPanelStates, 5);
    ReadBooleans(stream, prefs.fConstellationFlags, 4);
    prefs.fTimeStepUnit = UInt8(stream.ReadInt32());
    prefs.fTimeStepAmount = stream.ReadInt32();
    prefs.fTimeFlowCommand = stream.ReadInt32();
    prefs.fDefaultScreenMode = UInt8(stream.ReadInt32());
    prefs.fAltitudeFormat = stream.ReadInt16();
    prefs.fAzimuthFormat = stream.ReadInt16();
    prefs.fRAFormat = stream.ReadInt16();
    prefs.fDecFormat = stream.ReadInt16();
    prefs.fShowArrows = stream.ReadBoolean();
    prefs.fStandardFieldOfView = stream.ReadFloat64();
    for (UInt16& component : prefs.fMarkColour)
        component = stream.ReadUInt16();
    prefs.fSoundSetItem = stream.ReadInt16();
    // Reserved values are loaded and saved like the rest, so they survive a round trip and the
    // fields after them stay in place.
    for (SInt32& value : prefs.fReserved1)
        value = stream.ReadInt32();
    prefs.fShowInfo = stream.ReadBoolean();
    prefs.fShowToolbar = stream.ReadBoolean();
    prefs.fDragFullWindows = stream.ReadBoolean();
    prefs.fReserved2 = stream.ReadBoolean();
    prefs.fTrackerOption = stream.ReadBoolean();
    prefs.fPrintOption = stream.ReadBoolean();
    ReadBooleans(stream, prefs.fReserved3, 8);
    prefs.fOrientationCommand = stream.ReadInt32();
    prefs.fFlipCommand = stream.ReadInt32();
}

void WriteDisplayPreferences(LStream& stream, const TDisplayPreferences& prefs)
{
    stream.WriteInt32(prefs.fConstellationToolSetting);
    stream.WriteBoolean(prefs.fSelectFound);
    stream.WriteBoolean(prefs.fSelectFromPlanetList);
    stream.WriteFloat64(prefs.fHomeLongitude);
    stream.WriteFloat64(prefs.fHomeLatitude);
    stream.WriteInt16(prefs.fOptionsPanelChoice);
    stream.WriteBoolean(prefs.fShowScrollBars);
    stream.WriteBoolean(prefs.fCheckMonitor);
    stream.WriteInt32(prefs.fCurrentTool);
    WriteInt16s(stream, prefs.fPanelStates, 5);
    WriteBooleans(stream, prefs.fConstellationFlags, 4);
    stream.WriteInt32(prefs.fTimeStepUnit);
    stream.WriteInt32(prefs.fTimeStepAmount);
    stream.WriteInt32(prefs.fTimeFlowCommand);
    stream.WriteInt32(prefs.fDefaultScreenMode);
    stream.WriteInt16(prefs.fAltitudeFormat);
    stream.WriteInt16(prefs.fAzimuthFormat);
    stream.WriteInt16(prefs.fRAFormat);
    stream.WriteInt16(prefs.fDecFormat);
    stream.WriteBoolean(prefs.fShowArrows);
    stream.WriteFloat64(prefs.fStandardFieldOfView);
    for (UInt16 component : prefs.fMarkColour)
        stream.WriteUInt16(component);
    stream.WriteInt16(prefs.fSoundSetItem);
    for (SInt32 value : prefs.fReserved1)
        stream.WriteInt32(value);
    stream.WriteBoolean(prefs.fShowInfo);
    stream.WriteBoolean(prefs.fShowToolbar);
    stream.WriteBoolean(prefs.fDragFullWindows);
    stream.WriteBoolean(prefs.fReserved2);
    stream.WriteBoolean(prefs.fTrackerOption);
    stream.WriteBoolean(prefs.fPrintOption);
    WriteBooleans(stream, prefs.fReserved3, 8);
    stream.WriteInt32(prefs.fOrientationCommand);
    stream.WriteInt32(prefs.fFlipCommand);
}

void ResetGeneralPreferences(TGeneralPreferences& prefs)
{
    // The sound choice is carried across the assignment, which would otherwise reset it with
    // everything else; ResetDisplayPreferences keeps nothing.
    Boolean useSound = prefs.fUseSound;
    prefs = TGeneralPreferences();
    prefs.fUseSound = useSound;
}

void ResetDisplayPreferences(TDisplayPreferences& prefs)
{
    prefs = TDisplayPreferences();
}

// A default-constructed record supplies the replacements, so a changed default needs no change
// here. Names are listed in the order of the checks.
std::string RepairGeneralPreferences(TGeneralPreferences& prefs)
{
    const TGeneralPreferences standard;
    TRepairList repairs;
    // The step is made sound before the ratio is derived from it, so the order of these calls
    // matters. The lower limit of 0 also keeps the divisor 1 + step from being zero.
    bool stepSound = InRange(prefs.fElevationStep, 0, kLargestStep);
    repairs.Check(stepSound, prefs.fElevationStep, standard.fElevationStep, "fElevationStep");
    // The lower factor always follows the raise factor.
    prefs.SetElevationStep(prefs.fElevationStep);
    repairs.Check(InRange(prefs.fZoomStep, 0, kLargestStep), prefs.fZoomStep, standard.fZoomStep,
                  "fZoomStep");
    // The counts are unsigned, so an upper limit is enough: the bits of a 32-bit -1 read as
    // 4294967295 and are replaced.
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
    repairs.Check(InRange(prefs.fHomeLongitude, -kLargestStep, kLargestStep), prefs.fHomeLongitude,
                  standard.fHomeLongitude, "fHomeLongitude");
    repairs.Check(InRange(prefs.fHomeLatitude, -kLargestStep, kLargestStep), prefs.fHomeLatitude,
                  standard.fHomeLatitude, "fHomeLatitude");
    repairs.Check(InRange(prefs.fStandardFieldOfView, -kLargestStep, kLargestStep),
                  prefs.fStandardFieldOfView, standard.fStandardFieldOfView,
                  "fStandardFieldOfView");
    // Widened before abs because the lowest 32-bit value has no positive counterpart in 32 bits:
    // -2147483648 becomes 2147483648 in 64 bits, exceeds 500 and is replaced, while -500 passes.
    // The 16-bit sound item below is widened for the same reason.
    repairs.Check(std::abs(SInt64(prefs.fTimeStepAmount)) <= kLargestItem, prefs.fTimeStepAmount,
                  standard.fTimeStepAmount, "fTimeStepAmount");
    repairs.Check(std::abs(SInt32(prefs.fSoundSetItem)) <= kLargestItem, prefs.fSoundSetItem,
                  standard.fSoundSetItem, "fSoundSetItem");
    repairs.Check(IsFlag(prefs.fPrintOption), prefs.fPrintOption, standard.fPrintOption,
                  "fPrintOption");
    return repairs.Names();
}
