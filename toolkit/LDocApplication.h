// The application that has documents: it adds the document commands (new,
// open, page setup) to the application and runs the DDE server through which
// the shell, or any DDE client, asks the program to open or print a document
// file. The program's application supplies the document operations; the
// ones here do nothing.
#pragma once

#include "toolbox/TbFiles.h"
#include "toolkit/LApplication.h"

#include <windows.h>
#include <ddeml.h>

class LDocument;

enum : CommandT {
    cmd_New = 102,
    cmd_Open = 103,
    cmd_PageSetup = 108,
};

class LDocApplication : public LApplication {
public:
    // Only the first document application runs the DDE server.
    LDocApplication();
    ~LDocApplication() override;

    Boolean HandleCommand(CommandT command, void* parameter) override;
    void GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                          StringPtr name) override;

    virtual void OpenDocumentFile(const FileSpec& spec) {}
    virtual void PrintDocumentFile(const FileSpec& spec) {}
    virtual LDocument* CreateNewDocument() { return nullptr; }
    virtual void ChooseDocumentToOpen() {}
    virtual void RunPageSetup();

    static HDDEDATA CALLBACK DdeServerCallback(UINT type, UINT format, HCONV conversation,
                                               HSZ string1, HSZ string2, HDDEDATA data,
                                               ULONG_PTR data1, ULONG_PTR data2);
    static DWORD GetDdeInstanceForTesting() { return sDdeApplicationRef; }
    // Whether spec names an existing file of the document kind (by its
    // name's ending), and not a folder.
    static Boolean IsDocumentFile(const FileSpec& spec);

private:
    void StartDdeServer();
    void StopDdeServer();
    static HDDEDATA Connect(HSZ topic, HSZ service);
    static HDDEDATA Execute(HSZ topic, HDDEDATA command);
    static HDDEDATA CarryOut(const char* command, size_t count);

    static LDocApplication* sFirstApplicationInstance;
    static DWORD sDdeApplicationRef;
};

extern HSZ gServiceName;
extern HSZ gTopicName;
