/*
 * Lets other programs have documents opened or printed through DDE, and handles the new, open and
 * page setup commands. The first application object registers a service and topic name with DDEML.
 * DDEML then calls the static callback, where Connect matches the names, Execute copies the
 * command text and CarryOut parses it, checks the file and calls the application's open or print
 * method. These steps share the static instance pointer, the DDE instance and the two name
 * handles, which stay valid from StartDdeServer until StopDdeServer.
 */
#include "toolkit/LDocApplication.h"

#include "core/LFile.h"
#include "core/UDdeCommand.h"
#include "core/UDebugging.h"
#include "core/w_MacToolbox.h"
#include "toolbox/w_TbProgramStrings.h"
#include "toolkit/UDesktop.h"

// DDEML's callback gets no object, so CarryOut reaches the application through this pointer. It
// also marks which object has to stop the server.
LDocApplication* LDocApplication::sFirstApplicationInstance = nullptr;
// Zero means that no server is running. DdeInitializeA also needs it to be zero on entry, or it
// would take the call as a change to an existing instance.
DWORD LDocApplication::sDdeApplicationRef = 0;
HSZ gServiceName = nullptr;
HSZ gTopicName = nullptr;

namespace {

// DDEML itself refuses requests, pokes and connections from this same instance, and holds
// notifications back. Connects and executes still reach the callback, and its default case answers
// null to other types.
constexpr DWORD kServerFlags = CBF_SKIP_ALLNOTIFICATIONS | CBF_FAIL_REQUESTS | CBF_FAIL_POKES |
                               CBF_FAIL_SELFCONNECTIONS;
// The command's text, its end and one byte more: enough to tell a command
// that is too long from one that just fits.
constexpr DWORD kCommandBufferSize = UDdeCommand::kMaxCommandLength + 2;

// The caller owns the handle and must free it with the same instance. An empty string gives null,
// and Connect and Execute then match nothing.
HSZ MakeStringHandle(DWORD instance, UINT stringID)
{
    const std::string text = TbProgramString(stringID);
    if (text.empty())
        return nullptr;
    return DdeCreateStringHandleA(instance, text.c_str(), CP_WINANSI);
}

} // namespace

LDocApplication::LDocApplication()
{
    StartDdeServer();
}

LDocApplication::~LDocApplication()
{
    // A second application never started a server; it must not end the
    // first one's.
    if (sFirstApplicationInstance != this)
        return;
    StopDdeServer();
    sFirstApplicationInstance = nullptr;
}

void LDocApplication::StartDdeServer()
{
    // The pointer stays with the first application, so the destructor of a later one leaves the
    // server running.
    if (sFirstApplicationInstance != nullptr) {
        SignalString_("!(sFirstApplicationInstance == 0)");
        return;
    }
    // Set before DdeInitializeA, so a later application is turned away even if DDEML fails to
    // start.
    sFirstApplicationInstance = this;
    SignalIfNot_(sDdeApplicationRef == 0);
    const UINT ddeError = DdeInitializeA(&sDdeApplicationRef, DdeServerCallback, kServerFlags, 0);
    SignalIfNot_(ddeError == 0);
    if (sDdeApplicationRef == 0)
        return;
    // Both names must exist before the service is registered, since a client may connect from then
    // on and Connect compares against them.
    gServiceName = MakeStringHandle(sDdeApplicationRef, kStrDdeService);
    gTopicName = MakeStringHandle(sDdeApplicationRef, kStrDdeTopic);
    DdeNameService(sDdeApplicationRef, gServiceName, nullptr, DNS_REGISTER);
}

void LDocApplication::StopDdeServer()
{
    if (sDdeApplicationRef == 0) {
        SignalString_("!(sDdeApplicationRef != 0)");
        return;
    }
    // The order matters: a null name withdraws all names of this instance, then the string handles
    // are freed while the instance is still valid, and only then is the instance ended.
    DdeNameService(sDdeApplicationRef, nullptr, nullptr, DNS_UNREGISTER);
    for (HSZ* name : {&gServiceName, &gTopicName}) {
        if (*name != nullptr)
            DdeFreeStringHandle(sDdeApplicationRef, *name);
        *name = nullptr;
    }
    // The result is kept so that the instance is already zero when a failure is signalled.
    const bool worked = DdeUninitialize(sDdeApplicationRef) != 0;
    sDdeApplicationRef = 0;
    SignalIfNot_(worked);
}

// ---------------------------------------------------------------------------
// Commands

Boolean LDocApplication::HandleCommand(CommandT command, void* parameter)
{
    switch (command) {
    case cmd_New:
        CreateNewDocument();
        return true;
    case cmd_Open:
        ChooseDocumentToOpen();
        return true;
    case cmd_PageSetup:
        RunPageSetup();
        return true;
    default:
        return LApplication::HandleCommand(command, parameter);
    }
}

void LDocApplication::GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                       UInt16& mark, StringPtr name)
{
    switch (command) {
    case cmd_New:
    case cmd_Open:
    case cmd_PageSetup:
        enabled = true;
        break;
    default:
        LApplication::GetCommandStatus(command, enabled, usesMark, mark, name);
        break;
    }
}

// The framework has no page setup of its own; the program's documents
// handle the command before it gets here.
void LDocApplication::RunPageSetup()
{
    UDesktop::DisableOtherWindows(nullptr);
    SignalString_("!(false)");
    UDesktop::ReenableWindows();
}

// ---------------------------------------------------------------------------
// The DDE server

Boolean LDocApplication::IsDocumentFile(const FileSpec& spec)
{
    // A path whose attributes cannot be read, such as that of a missing file, is refused before
    // its name is examined.
    const DWORD attributes = GetFileAttributesA(TbFileSpecPath(spec).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    // Both answers count: a name of the document type is still refused if the flag comes back
    // false.
    Boolean isDataPart = false;
    return FileTypeFromName(spec, isDataPart) == kDocumentFileType && isDataPart;
}

// DDEML calls this from inside the event loop's message handling, a system
// frame: no failure may leave it. A failure is answered "not processed".
HDDEDATA CALLBACK LDocApplication::DdeServerCallback(UINT type, UINT, HCONV, HSZ string1,
                                                     HSZ string2, HDDEDATA data, ULONG_PTR,
                                                     ULONG_PTR)
{
    if (sDdeApplicationRef == 0)
        return nullptr;
    try {
        switch (type) {
        // For a connect, DDEML passes the topic first and the service second, which is why Connect
        // takes them in that order.
        case XTYP_CONNECT:
            return Connect(string1, string2);
        case XTYP_EXECUTE:
            return Execute(string1, data);
        default:
            return nullptr;
        }
    } catch (...) {
        // To a connect, null reads as FALSE, so a failure there refuses the conversation.
        return type == XTYP_EXECUTE ? HDDEDATA(DDE_FNOTPROCESSED) : nullptr;
    }
}

HDDEDATA LDocApplication::Connect(HSZ topic, HSZ service)
{
    // DdeCmpStringHandles returns 0 for equal strings and ignores case. The null tests come first
    // so that a name that could not be made never matches.
    const bool ours = gServiceName != nullptr && gTopicName != nullptr &&
                      DdeCmpStringHandles(service, gServiceName) == 0 &&
                      DdeCmpStringHandles(topic, gTopicName) == 0;
    return HDDEDATA(UINT_PTR(ours ? TRUE : FALSE));
}

HDDEDATA LDocApplication::Execute(HSZ topic, HDDEDATA command)
{
    if (gTopicName == nullptr || DdeCmpStringHandles(topic, gTopicName) != 0)
        return HDDEDATA(DDE_FNOTPROCESSED);
    if (sFirstApplicationInstance == nullptr)
        return HDDEDATA(DDE_FNOTPROCESSED);
    // Outside the event loop a command is taken and let go: nothing is ready
    // to open a document before the loop runs, nor after the quit.
    if (sFirstApplicationInstance->GetRunState() != programState_ProcessingEvents)
        return HDDEDATA(DDE_FACK);
    // Filled with zeros, and one byte less than its size is read below, so the text always ends in
    // a zero.
    char text[kCommandBufferSize] = {};
    // With a limit of N characters the buffer holds N + 2 bytes and at most N + 1 are read. A
    // command of exactly N characters fills that with its closing zero; a longer one has a
    // character in that place, so the parser can tell them apart.
    const DWORD count = DdeGetData(command, reinterpret_cast<LPBYTE>(text), sizeof text - 1, 0);
    return CarryOut(text, count);
}

HDDEDATA LDocApplication::CarryOut(const char* command, size_t count)
{
    const SDdeRequest request = UDdeCommand::Parse(command, count, UDdeCommand::LoadMarkers());
    if (request.verb == ddeVerb_None)
        return HDDEDATA(DDE_FNOTPROCESSED);
    FileSpec spec;
    if (MakeFileSpecFromPath(request.path, spec) != noErr || !IsDocumentFile(spec))
        return HDDEDATA(DDE_FNOTPROCESSED);
    // A request without a verb was refused above; whatever is not an open request goes to
    // printing.
    if (request.verb == ddeVerb_Open)
        sFirstApplicationInstance->OpenDocumentFile(spec);
    else
        sFirstApplicationInstance->PrintDocumentFile(spec);
    // The document operations return nothing, so this only says that the command was handed over.
    // An exception from them skips this line and becomes "not processed" in the callback.
    return HDDEDATA(DDE_FACK);
}
