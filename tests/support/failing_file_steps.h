// The real file steps of a replacement, with one of them failing: either
// that step alone (the following ones work, as after a passing fault), or
// that step and every one after it (as when the program dies or the power
// goes). Installed for as long as it lives.
#pragma once

#include "core/w_UAtomicFile.h"

#include <string>

namespace TestSupport {

class FailingFileSteps : public UFileSteps {
public:
    enum class Mode { once, fromThenOn };
    FailingFileSteps(int failAt, Mode mode) : fFailAt(failAt), fMode(mode), fPrevious(Install(this)) {}
    ~FailingFileSteps() override { Install(fPrevious); }
    FailingFileSteps(const FailingFileSteps&) = delete;
    FailingFileSteps& operator=(const FailingFileSteps&) = delete;

    OSErr CreateEmpty(const std::string& path, HANDLE& outFile) override
    {
        return Fails() ? OSErr(ioErr) : UFileSteps::CreateEmpty(path, outFile);
    }
    OSErr Write(HANDLE file, const void* bytes, SInt32 count) override
    {
        // A failed write may still have put part of its bytes on the disk.
        if (Fails()) {
            (void)UFileSteps::Write(file, bytes, count / 2);
            return dskFulErr;
        }
        return UFileSteps::Write(file, bytes, count);
    }
    OSErr Flush(HANDLE file) override { return Fails() ? OSErr(ioErr) : UFileSteps::Flush(file); }
    OSErr Close(HANDLE file) override
    {
        // The handle is let go either way, or the folder could not be cleaned.
        const OSErr err = UFileSteps::Close(file);
        return Fails() ? OSErr(ioErr) : err;
    }
    OSErr CopyAttributes(const std::string& from, const std::string& to) override
    {
        return Fails() ? OSErr(ioErr) : UFileSteps::CopyAttributes(from, to);
    }
    OSErr Move(const std::string& from, const std::string& to, bool replace) override
    {
        return Fails() ? OSErr(ioErr) : UFileSteps::Move(from, to, replace);
    }
    OSErr Delete(const std::string& path) override { return Fails() ? OSErr(ioErr) : UFileSteps::Delete(path); }

    int fCalls = 0;

private:
    bool Fails()
    {
        ++fCalls;
        return fMode == Mode::once ? fCalls == fFailAt : fCalls >= fFailAt;
    }

    int fFailAt;
    Mode fMode;
    UFileSteps* fPrevious;
};

} // namespace TestSupport
