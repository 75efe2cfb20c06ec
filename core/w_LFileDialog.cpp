/*
 * Fills one OPENFILENAMEA block from the stored folder, title and filter, runs it through the
 * current UFileChooser and turns the chosen path into a FileSpec. The setters only store values;
 * AskOpenFile and AskSaveFile both lead to RunFileDialog, which sets the block's pointers anew for
 * each run and drops those to its local buffers afterwards. One object can therefore be asked
 * repeatedly with the same settings. The two window calls are static, so a single SetModalCalls
 * serves all dialog objects.
 */
#include "core/w_LFileDialog.h"

#include "core/LFile.h"
#include "core/UDebugging.h"
#include "core/w_MacToolbox.h"
#include "core/w_UFileChooser.h"
#include "toolbox/Toolbox.h"

#include <cstring>
#include <string>

namespace {

constexpr DWORD kFileBufferSize = 1024;
constexpr DWORD kFileTitleBufferSize = 256;
constexpr DWORD kOpenFlags = OFN_EXPLORER | OFN_FILEMUSTEXIST;
constexpr DWORD kSaveFlags = OFN_EXPLORER | OFN_NOREADONLYRETURN | OFN_OVERWRITEPROMPT;
constexpr const char* kPathTooLongMessage = "We only allow paths up to 255 chars long, sorry";

// The literal's own terminator is the second zero byte that ends the list; sizeof counts it, so
// the constructor copies it too.
const char kDefaultFilter[] = "Corvanel Files (*.QVF)\0*.qvf\0";

// Brackets a dialog: the other windows are disabled for its whole life.
class ModalScope {
public:
    ModalScope(LFileDialog::WindowsCall disable, LFileDialog::WindowsCall reenable)
        : mReenable(reenable)
    {
        if (disable != nullptr)
            disable();
    }
    // Also runs when the chooser throws, so the other windows do not stay disabled.
    ~ModalScope()
    {
        if (mReenable != nullptr)
            mReenable();
    }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    LFileDialog::WindowsCall mReenable;
};

std::string CText(ConstStringPtr text)
{
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

void ClearAnswer(FileSpec& outSpec, LString& outFileTitle)
{
    outFileTitle.Assign("");
    (void)MakeFileSpecFromPath(std::string(), outSpec);
}

} // namespace

LFileDialog::WindowsCall LFileDialog::sDisableOtherWindows = nullptr;
LFileDialog::WindowsCall LFileDialog::sReenableWindows = nullptr;

void LFileDialog::SetModalCalls(WindowsCall disableOtherWindows, WindowsCall reenableWindows)
{
    sDisableOtherWindows = disableOtherWindows;
    sReenableWindows = reenableWindows;
}

LFileDialog::LFileDialog()
{
    std::memset(&mBlock, 0, sizeof mBlock);
    mBlock.lStructSize = sizeof mBlock;
    // Set only here and kept for all later runs; Windows appends it to a typed name that has no
    // extension.
    mBlock.lpstrDefExt = "txt";
    std::memset(mFilter, 0, sizeof mFilter);
    std::memcpy(mFilter, kDefaultFilter, sizeof kDefaultFilter);
}

void LFileDialog::SetStartFolder(SInt16 volume, SInt32 folderID, ConstStringPtr path)
{
    mHasStartFolder = true;
    mStartVolume = volume;
    mStartFolderID = folderID;
    mStartFolderPath = LString255(path);
}

void LFileDialog::SetDialogTitle(ConstStringPtr title)
{
    mTitle = LString255(title);
}

void LFileDialog::SetFilterForType(OSType fileType)
{
    SInt16 item = kOtherFilterItem;
    if (fileType == kOptionsFileType)
        item = kOptionsFilterItem;
    else if (fileType == FourCharCode("MooV"))
        item = kMovieFilterItem;
    else if (fileType == kDataFileType)
        item = kDataFilterItem;
    Str255 filter;
    TbGetIndexedString(filter, kFileKindStrings, item);
    SetFilterText(filter);
}

void LFileDialog::SetFilterText(ConstStringPtr pairs)
{
    // Two zero bytes must always end the list, or Windows reads past it.
    const size_t length = pairs[0] < sizeof mFilter - 2 ? pairs[0] : sizeof mFilter - 2;
    // Clearing all 256 bytes supplies the closing zeros: a 255-byte string is cut to 254, and
    // bytes 254 and 255 stay zero.
    std::memset(mFilter, 0, sizeof mFilter);
    std::memcpy(mFilter, pairs + 1, length);
}

Boolean LFileDialog::AskOpenFile(FileSpec& outSpec, LString& outFileTitle)
{
    return RunFileDialog(outSpec, outFileTitle, true, nullptr);
}

Boolean LFileDialog::AskSaveFile(FileSpec& outSpec, LString& outFileTitle, ConstStringPtr suggestedName)
{
    return RunFileDialog(outSpec, outFileTitle, false, suggestedName);
}

Boolean LFileDialog::RunFileDialog(FileSpec& outSpec, LString& outFileTitle, bool open,
                                   ConstStringPtr suggestedName)
{
    char file[kFileBufferSize] = {};
    char fileTitle[kFileTitleBufferSize] = {};
    const std::string name = CText(suggestedName);
    // The length came from one byte, so the name is at most 255 characters and fits the zeroed
    // 1024-byte buffer with its terminator.
    if (name.size() > 1)
        std::memcpy(file, name.data(), name.size());
    // Both strings must outlive the Choose call, since the block holds pointers into them.
    const std::string startFolder = CText(mStartFolderPath.AsStringPtr());
    const std::string title = CText(mTitle.AsStringPtr());

    mBlock.lStructSize = sizeof mBlock;
    mBlock.hwndOwner = gAppWindow;
    mBlock.lpstrFilter = mFilter;
    mBlock.lpstrFile = file;
    mBlock.nMaxFile = kFileBufferSize;
    mBlock.lpstrFileTitle = fileTitle;
    mBlock.nMaxFileTitle = kFileTitleBufferSize;
    mBlock.lpstrInitialDir = mHasStartFolder ? startFolder.c_str() : nullptr;
    mBlock.lpstrTitle = title.size() > 1 ? title.c_str() : nullptr;
    mBlock.Flags = open ? kOpenFlags : kSaveFlags;

    bool chosen = false;
    DWORD error = 0;
    {
        // The inner block ends the modal state before the too-long message below can appear.
        ModalScope modal(sDisableOtherWindows, sReenableWindows);
        chosen = UFileChooser::Current().Choose(mBlock, open, error);
    }
    // Guarantees a terminator even if the chooser filled a buffer to its last byte, so strlen
    // stays inside it.
    file[kFileBufferSize - 1] = 0;
    fileTitle[kFileTitleBufferSize - 1] = 0;
    // The block must not keep pointing at buffers that are about to go.
    mBlock.lpstrFile = nullptr;
    mBlock.lpstrFileTitle = nullptr;
    mBlock.lpstrInitialDir = nullptr;
    mBlock.lpstrTitle = nullptr;

    const size_t pathLength = std::strlen(file);
    // The buffer is wider than the limit on purpose of telling the two apart: a 300-character path
    // arrives whole and is refused here, while 255 characters still pass. FNERR_BUFFERTOOSMALL
    // covers paths that do not fit even the buffer.
    if (!chosen || pathLength >= 256) {
        // A path that does not fit is not a Cancel: the user meant that file.
        if ((chosen && pathLength >= 256) || error == FNERR_BUFFERTOOSMALL)
            UFileChooser::Current().TellUser(kPathTooLongMessage);
        ClearAnswer(outSpec, outFileTitle);
        return false;
    }
    // The open dialog accepts only existing files, so an error is signalled there; after a save
    // dialog err is not looked at and the answer is still true.
    const OSErr err = MakeFileSpecFromPath(file, outSpec);
    if (open)
        SignalIfNot_(err == noErr);
    const size_t fileNameLength = std::strlen(fileTitle);
    SignalIfNot_(fileNameLength < 256);
    outFileTitle.StoreText(fileTitle, SInt32(fileNameLength));
    return true;
}
