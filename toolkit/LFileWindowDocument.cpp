/*
 * Ties a document to the window and file it owns, names it after them and turns the window's
 * removal into a close of the document.
 */
#include "toolkit/LFileWindowDocument.h"

#include "core/LFile.h"
#include "toolkit/LWindow.h"

#include <algorithm>

LFileWindowDocument::LFileWindowDocument(LCommander* super) : LDocument(super) {}

LFileWindowDocument::~LFileWindowDocument()
{
    delete mWindow;
    mWindow = nullptr;
    delete mFile;
    mFile = nullptr;
}

StringPtr LFileWindowDocument::GetDocumentName(Str255 outName)
{
    outName[0] = 0;
    if (mFile != nullptr && HasFile()) {
        const FileSpec& spec = mFile->GetFileSpec();
        // Byte 0 is the length, so a path of 5 characters copies 6 bytes.
        std::copy(spec.path, spec.path + spec.path[0] + 1, outName);
    } else if (mWindow != nullptr) {
        mWindow->GetDescriptor(outName);
    }
    return outName;
}

Boolean LFileWindowDocument::MayRemoveSub(LCommander* sub)
{
    if (mWindow == nullptr || sub != static_cast<LCommander*>(mWindow))
        return true;
    CloseWithConfirm();
    // False whatever the answer was: the caller must not remove the window itself.
    return false;
}
