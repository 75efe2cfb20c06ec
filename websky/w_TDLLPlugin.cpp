#include "websky/w_TDLLPlugin.h"

#include "core/LFile.h"
#include "core/LString.h"
#include "toolbox/TbResources.h"
#include "toolkit/LWindow.h"
#include "toolkit/LMenu.h"
#include "toolkit/LMenuBar.h"
#include "websky/PluginMenus.h"

namespace {

// The plug-in's texts: string list 9000 of its own resources, current while
// it is set up.
constexpr SInt16 kPluginItemStrings = 9000;
enum : SInt16 { kAboutTextItem = 1, kSettingsTextItem = 2, kWindowTextItem = 3 };

Boolean HasItemTexts()
{
    // Only its presence matters here, not its contents.
    TbSetResourceLoading(false);
    const Handle strings = TbGetResourceInCurrentFile(FourCharCode("STR#"), kPluginItemStrings);
    TbSetResourceLoading(true);
    return strings != nullptr;
}

void AddItem(SInt16 menuID, SInt16 textItem, CommandT command, SInt16 afterItem)
{
    if (!HasItemTexts() || gMenuBarObject == nullptr)
        return;
    LMenu* menu = gMenuBarObject->MenuWithID(menuID);
    if (menu == nullptr)
        return;
    menu->AddItemAt(LString255(kPluginItemStrings, textItem), command, afterItem);
}

} // namespace

TDLLPlugin::TDLLPlugin(HMODULE library, LFile* file)
    : fFile(file),
      fEntry(reinterpret_cast<PluginEntry>(reinterpret_cast<void*>(GetProcAddress(library, kPluginEntryName)))),
      fLibrary(library)
{
}

TDLLPlugin::~TDLLPlugin()
{
    if (fAccepted)
        DoOperation(kPluginQuit, nullptr);
    // The window's drawing calls into the library, so it goes first.
    delete fWindow;
    fWindow = nullptr;
    FreeLibrary(fLibrary);
    delete fFile;
}

void TDLLPlugin::Initialize(SInt16 number)
{
    TPlugin::Initialize(number);
    fAccepted = true;
}

void TDLLPlugin::AddAboutItem(SInt16 number)
{
    AddItem(kAboutPluginMenuID, kAboutTextItem, kPluginAboutBase + number, number);
}

void TDLLPlugin::AddSettingsItem(SInt16 number)
{
    AddItem(kPluginSettingsMenuID, kSettingsTextItem, kPluginSettingsBase + number, number);
}

void TDLLPlugin::AddWindowItem(SInt16 number)
{
    AddItem(kPluginWindowMenuID, kWindowTextItem, kPluginWindowBase + number, kMenuEnd);
}

SInt32 TDLLPlugin::DoOperation(SInt32 operation, void* block)
{
    if (fEntry == nullptr)
        return 0;
    // A library may switch resource files during a call; the program's own
    // stays current afterwards.
    const SInt16 resources = TbCurrentResourceFile();
    const SInt32 result = fEntry(operation, block);
    TbUseResourceFile(resources);
    return result;
}
