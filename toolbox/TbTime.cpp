/*
 * Derives ticks, delays and microsecond readings from one replaceable clock source, and reads the
 * date separately from the system's time of day. Installing another source therefore changes
 * ticks, delays and readings together but leaves the date alone.
 */
#include "toolbox/TbTime.h"

#include <windows.h>

namespace {

// Scales count / perSecond to count * unit / perSecond without overflowing
// for any count that a 64-bit clock reaches.
UInt64 Rescale(UInt64 count, UInt64 perSecond, UInt64 unit)
{
    // Whole seconds and the remainder are scaled apart, so the large count is never multiplied
    // directly. For 2500000 microseconds to ticks: 2 * 60 + 500000 * 60 / 1000000 = 150.
    return count / perSecond * unit + count % perSecond * unit / perSecond;
}

UInt64 SystemMicroseconds()
{
    static const UInt64 frequency = [] {
        LARGE_INTEGER value;
        QueryPerformanceFrequency(&value);
        return UInt64(value.QuadPart);
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return Rescale(UInt64(counter.QuadPart), frequency, 1000000);
}

TbMicrosecondSource sSource = SystemMicroseconds;

} // namespace

void TbSetMicrosecondSourceForTesting(TbMicrosecondSource source)
{
    sSource = source != nullptr ? source : SystemMicroseconds;
}

UInt32 TbTickCount()
{
    return UInt32(Rescale(sSource(), 1000000, kTicksPerSecond));
}

UInt32 TbDelayTicks(UInt32 ticks)
{
    const UInt32 start = TbTickCount();
    UInt32 now = start;
    // The unsigned difference stays right when the tick count wraps during the wait. The clock
    // source has to advance for the loop to end.
    while (now - start < ticks) {
        UInt32 remaining = ticks - (now - start);
        // The added millisecond makes up for the division rounding down: one remaining tick sleeps
        // 16 + 1 ms. The clock is then read again rather than trusting the length of the sleep.
        Sleep(DWORD(UInt64(remaining) * 1000 / kTicksPerSecond) + 1);
        now = TbTickCount();
    }
    return now;
}

void TbReadMicroseconds(UInt32 reading[2])
{
    UInt64 microseconds = sSource();
    reading[0] = UInt32(microseconds);
    reading[1] = UInt32(microseconds >> 32);
}

void TbGetDateTime(UInt32* seconds)
{
    FILETIME utc;
    FILETIME local;
    GetSystemTimeAsFileTime(&utc);
    FileTimeToLocalFileTime(&utc, &local);
    // The fields run year, month, day of week, day, so the 5 is a Friday and the 1 after it the
    // date.
    SYSTEMTIME epochTime = {1904, 1, 5, 1, 0, 0, 0, 0};
    FILETIME epoch;
    SystemTimeToFileTime(&epochTime, &epoch);
    auto hundredNanoseconds = [](const FILETIME& time) {
        return (UInt64(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    *seconds = UInt32((hundredNanoseconds(local) - hundredNanoseconds(epoch)) / 10000000);
}
