// The system's wave output over the Win32 waveOut calls. Each voice is one
// waveOut stream; all of them signal one event when a block is done, and a
// watcher thread then lets the channels move on. The watcher never touches a
// voice itself, so a voice can close at any time.
#include "toolbox/TbWaveOutput.h"

#include <windows.h>
#include <mmsystem.h>

namespace {

// Polls the channels this often even without a signal, in case a driver
// never sets the event.
constexpr DWORD kWatchMilliseconds = 100;

OSErr ErrorOfWaveOut(MMRESULT result)
{
    switch (result) {
    case MMSYSERR_NOERROR:
        return noErr;
    case MMSYSERR_NOMEM:
        return memFullErr;
    case WAVERR_BADFORMAT:
        return badFormat;
    default:
        return noHardwareErr;
    }
}

class SystemVoice final : public TbWaveVoice {
public:
    explicit SystemVoice(HWAVEOUT out) : fOut(out) {}

    ~SystemVoice() override
    {
        waveOutReset(fOut);
        Unprepare();
        waveOutClose(fOut);
    }

    OSErr Play(const UInt8* samples, UInt32 byteCount) override
    {
        Unprepare();
        fHeader = WAVEHDR{};
        fHeader.lpData = reinterpret_cast<LPSTR>(const_cast<UInt8*>(samples));
        fHeader.dwBufferLength = byteCount;
        if (OSErr err = ErrorOfWaveOut(waveOutPrepareHeader(fOut, &fHeader, sizeof fHeader)); err != noErr)
            return err;
        fPrepared = true;
        return ErrorOfWaveOut(waveOutWrite(fOut, &fHeader, sizeof fHeader));
    }

    bool Finished() override
    {
        // The driver sets the flag from its own thread.
        return !fPrepared || (static_cast<volatile DWORD&>(fHeader.dwFlags) & WHDR_DONE) != 0;
    }

private:
    void Unprepare()
    {
        if (fPrepared)
            waveOutUnprepareHeader(fOut, &fHeader, sizeof fHeader);
        fPrepared = false;
    }

    HWAVEOUT fOut;
    WAVEHDR fHeader{};
    bool fPrepared = false;
};

class SystemWaveOutput final : public TbWaveOutput {
public:
    bool HasDevice() override { return waveOutGetNumDevs() > 0; }

    std::unique_ptr<TbWaveVoice> OpenVoice(const TbWaveFormat& format, OSErr& err) override
    {
        err = HasDevice() ? StartWatcher() : OSErr(noHardwareErr);
        if (err != noErr)
            return nullptr;
        WAVEFORMATEX wave{};
        wave.wFormatTag = WAVE_FORMAT_PCM;
        wave.nChannels = format.channels;
        wave.nSamplesPerSec = format.framesPerSecond;
        wave.wBitsPerSample = format.bitsPerSample;
        wave.nBlockAlign = WORD(format.channels * format.bitsPerSample / 8);
        wave.nAvgBytesPerSec = format.framesPerSecond * wave.nBlockAlign;
        HWAVEOUT out = nullptr;
        err = ErrorOfWaveOut(waveOutOpen(&out, WAVE_MAPPER, &wave, DWORD_PTR(fEvent), 0, CALLBACK_EVENT));
        if (err != noErr)
            return nullptr;
        return std::make_unique<SystemVoice>(out);
    }

private:
    static DWORD WINAPI Watch(void* event)
    {
        for (;;) {
            WaitForSingleObject(static_cast<HANDLE>(event), kWatchMilliseconds);
            TbWaveBlocksFinished();
        }
    }

    // The event and its watcher live for the rest of the run once a voice
    // has been asked for.
    OSErr StartWatcher()
    {
        if (fEvent != nullptr)
            return noErr;
        HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (event == nullptr)
            return memFullErr;
        HANDLE thread = CreateThread(nullptr, 0, Watch, event, 0, nullptr);
        if (thread == nullptr) {
            CloseHandle(event);
            return memFullErr;
        }
        CloseHandle(thread);
        fEvent = event;
        return noErr;
    }

    HANDLE fEvent = nullptr;
};

} // namespace

TbWaveOutput& TbSystemWaveOutput()
{
    static SystemWaveOutput output;
    return output;
}
