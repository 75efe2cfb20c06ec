/*
 * Reads and writes records in a keyed data file, each found by a code and a number. Reads go
 * through FindDatumStream, which checks the length before anything is read and leaves the marker
 * at the record's start. Writes go through DatumForWrite, which throws when the file gives no
 * stream, so a missing record is an ordinary result but a failed write is an error.
 */
#include "app/PreferencesFile.h"

#include "core/TKeyedDataFile.h"
#include "core/UDebugging.h"
#include "toolbox/TbMemory.h"

namespace {

LStream& DatumForWrite(TKeyedDataFile& file, OSType code, SInt32 number)
{
    LStream* stream = file.OpenDatumForWrite(code, number);
    ThrowIfNil_(stream);
    return *stream;
}

} // namespace

LStream* FindDatumStream(TKeyedDataFile& file, OSType code, SInt32 number, SInt32 minimum,
                         SInt32& length)
{
    SInt32 offset = 0;
    LStream* stream = file.FindDatum(code, number, offset, length);
    if (stream == nullptr)
        return nullptr;
    // A datum of unknown length is taken to run to the end of its stream: at offset 100 in a
    // stream of 260 bytes, its length is 160.
    if (length == kUnknownDatumLength)
        length = stream->GetLength() - offset;
    if (length < minimum)
        return nullptr;
    stream->MoveMarker(offset, kStreamFromStart);
    return stream;
}

Boolean ReadPreferenceDatums(TKeyedDataFile& file, TPreferences& prefs)
{
    SInt32 length = 0;
    LStream* general =
        FindDatumStream(file, kPreferencesKey, kGeneralPreferencesDatum, kGeneralPreferencesSize, length);
    if (general == nullptr)
        return false;
    ReadGeneralPreferences(*general, prefs);
    LStream* display =
        FindDatumStream(file, kPreferencesKey, kDisplayPreferencesDatum, kDisplayPreferencesSize, length);
    if (display == nullptr)
        return false;
    ReadDisplayPreferences(*display, prefs);
    return true;
}

void WritePreferenceDatums(TKeyedDataFile& file, const TPreferences& prefs)
{
    WriteGeneralPreferences(DatumForWrite(file, kPreferencesKey, kGeneralPreferencesDatum), prefs);
    WriteDisplayPreferences(DatumForWrite(file, kPreferencesKey, kDisplayPreferencesDatum), prefs);
}

Handle ReadMovieSettingsDatum(TKeyedDataFile& file)
{
    SInt32 length = 0;
    // The minimum of 4 covers the tag alone. The settings are what follows it, so a datum of 20
    // bytes gives a handle of 16, and one of 4 bytes gives nil.
    LStream* stream = FindDatumStream(file, kPreferencesKey, kMovieSettingsDatum, 4, length);
    if (stream == nullptr)
        return nullptr;
    const OSType tag = stream->ReadUInt32();
    const SInt32 size = length - 4;
    if (tag != kMovieSettingsTag || size <= 0)
        return nullptr;
    Handle settings = TbNewHandle(size);
    if (settings == nullptr)
        return nullptr;
    // The handle still belongs to this function while the read can throw, so it is disposed of
    // before the exception goes on. On success it passes to the caller.
    try {
        stream->ReadExactly(*settings, size);
    } catch (...) {
        TbDisposeHandle(settings);
        throw;
    }
    return settings;
}

void WriteMovieSettingsDatum(TKeyedDataFile& file, Handle settings)
{
    if (settings == nullptr)
        return;
    LStream& stream = DatumForWrite(file, kPreferencesKey, kMovieSettingsDatum);
    // The size is not written: ReadMovieSettingsDatum works it out from the datum's length less
    // the tag.
    stream.WriteUInt32(kMovieSettingsTag);
    stream.WriteExactly(*settings, TbGetHandleSize(settings));
}

Boolean ReadWindowStateDatum(TKeyedDataFile& file, SInt32 key, WindowState& state)
{
    SInt32 length = 0;
    LStream* stream = FindDatumStream(file, kWindowPositionKey, key, kWindowStateSize, length);
    if (stream == nullptr)
        return false;
    ReadWindowStateRecord(*stream, state);
    return true;
}

void WriteWindowStateDatum(TKeyedDataFile& file, SInt32 key, const WindowState& state)
{
    WriteWindowStateRecord(DatumForWrite(file, kWindowPositionKey, key), state);
}
