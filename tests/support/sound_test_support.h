// A wave output that plays nothing: it records what the channels give it
// and finishes blocks when the test says so. Installed for the life of an
// InstalledWaveOutput.
#pragma once

#include "toolbox/TbWaveOutput.h"

#include <algorithm>
#include <vector>

namespace TestSupport {

class FakeWaveOutput final : public TbWaveOutput {
public:
    bool device = true;                 // false: a system without sound
    OSErr openError = noErr;            // answered by every open when set
    std::vector<TbWaveFormat> opened;   // formats of the voices opened, in order
    std::vector<std::vector<UInt8>> played;  // every block, in order
    int openVoices = 0;

    bool HasDevice() override { return device; }

    std::unique_ptr<TbWaveVoice> OpenVoice(const TbWaveFormat& format, OSErr& err) override
    {
        err = device ? openError : OSErr(noHardwareErr);
        if (err != noErr)
            return nullptr;
        opened.push_back(format);
        return std::make_unique<Voice>(*this);
    }

    // Every block playing now plays to its end; the channels move on.
    void FinishAll()
    {
        for (Voice* voice : fVoices)
            voice->finished = true;
        TbWaveBlocksFinished();
    }

private:
    struct Voice final : TbWaveVoice {
        explicit Voice(FakeWaveOutput& output) : fOutput(output)
        {
            ++fOutput.openVoices;
            fOutput.fVoices.push_back(this);
        }
        ~Voice() override
        {
            --fOutput.openVoices;
            auto& voices = fOutput.fVoices;
            voices.erase(std::find(voices.begin(), voices.end(), this));
        }
        OSErr Play(const UInt8* samples, UInt32 byteCount) override
        {
            fOutput.played.emplace_back(samples, samples + byteCount);
            finished = false;
            return noErr;
        }
        bool Finished() override { return finished; }

        FakeWaveOutput& fOutput;
        bool finished = true;
    };

    std::vector<Voice*> fVoices;
};

class InstalledWaveOutput {
public:
    explicit InstalledWaveOutput(TbWaveOutput& output) { TbSetWaveOutputForTesting(&output); }
    ~InstalledWaveOutput() { TbSetWaveOutputForTesting(nullptr); }
    InstalledWaveOutput(const InstalledWaveOutput&) = delete;
    InstalledWaveOutput& operator=(const InstalledWaveOutput&) = delete;
};

} // namespace TestSupport
