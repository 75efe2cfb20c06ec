// A document with one window and one file, both its own. Closing the window
// closes the document, after the question about unsaved changes.
#pragma once

#include "toolkit/LDocument.h"

class LFile;
class LWindow;

class LFileWindowDocument : public LDocument {
public:
    explicit LFileWindowDocument(LCommander* super);
    // Deletes the window, then the file.
    ~LFileWindowDocument() override;

    // The file's full path once the document has one; else the window's
    // title; else empty.
    StringPtr GetDocumentName(Str255 outName) override;
    // The document's own window may not just go: the document closes (after
    // asking) and deletes it itself.
    Boolean MayRemoveSub(LCommander* sub) override;

    LWindow* GetWindow() const { return mWindow; }
    LFile* GetFile() const { return mFile; }

protected:
    LWindow* mWindow = nullptr;
    LFile* mFile = nullptr;
};
