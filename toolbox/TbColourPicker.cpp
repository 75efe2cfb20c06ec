/*
 * Passes a colour request to the installed picker or, when there is none, to the Windows colour
 * dialog. WindowsPicker narrows the starting colour to 8 bits a component, runs the dialog with
 * PickerHook to set its title and place, and widens the accepted colour to 16 bits. The installed
 * picker and the custom colours are shared by all calls.
 */
#include "toolbox/TbColourPicker.h"

#include <windows.h>
#include <commdlg.h>

#include <string>

namespace {

// The place and title the dialog takes once it is up.
struct SPickerLook {
    QDPoint where;
    std::string title;
};

// The sixteen custom colours the dialog keeps for the rest of the run.
COLORREF sCustomColours[16] = {};

// Null means the Windows dialog answers.
TbColourPicker sInstalledPicker = nullptr;

COLORREF NativeColour(const RGBColor& colour)
{
    // Keeps the high byte of each component, so 0xABCD goes in as 0xAB and comes back from
    // WideColour as 0xABAB.
    return RGB(colour.red >> 8, colour.green >> 8, colour.blue >> 8);
}

RGBColor WideColour(COLORREF colour)
{
    // 0xAB becomes 0xABAB, so that white stays 0xFFFF.
    return RGBColor{UInt16(GetRValue(colour) * 0x101), UInt16(GetGValue(colour) * 0x101),
                    UInt16(GetBValue(colour) * 0x101)};
}

UINT_PTR CALLBACK PickerHook(HWND dialog, UINT message, WPARAM, LPARAM parameter)
{
    if (message != WM_INITDIALOG)
        return 0;
    // At WM_INITDIALOG the parameter is the CHOOSECOLORA block itself, whose lCustData leads to
    // the caller's SPickerLook.
    const auto* look = reinterpret_cast<const SPickerLook*>(
        reinterpret_cast<const CHOOSECOLORA*>(parameter)->lCustData);
    if (!look->title.empty())
        SetWindowTextA(dialog, look->title.c_str());
    // Only both coordinates at -1 mean the default; a single -1 is a real position.
    if (look->where.h != kPickerDefaultPlace.h || look->where.v != kPickerDefaultPlace.v)
        SetWindowPos(dialog, nullptr, look->where.h, look->where.v, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return 0;
}

Boolean WindowsPicker(QDPoint where, ConstStringPtr prompt, const RGBColor& inColour, RGBColor& outColour)
{
    // Reads the length byte unchecked, so prompt must not be nil; TbPickColor sees to that.
    SPickerLook look{where, std::string(reinterpret_cast<const char*>(prompt + 1), prompt[0])};
    CHOOSECOLORA block{};
    block.lStructSize = sizeof block;
    block.hwndOwner = GetActiveWindow();
    block.rgbResult = NativeColour(inColour);
    block.lpCustColors = sCustomColours;
    // CC_RGBINIT makes the dialog start from rgbResult, and without CC_ENABLEHOOK the hook would
    // be ignored.
    block.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK;
    block.lCustData = reinterpret_cast<LPARAM>(&look);
    block.lpfnHook = PickerHook;
    // A dialog that could not be made answers -1: nothing was chosen.
    const BOOL result = ChooseColorA(&block);
    if (result == FALSE || result == -1)
        return false;
    outColour = WideColour(block.rgbResult);
    return true;
}

} // namespace

Boolean TbPickColor(QDPoint where, ConstStringPtr prompt, const RGBColor& inColour, RGBColor& outColour)
{
    // An empty Pascal string, so that pickers never get a nil prompt.
    static const unsigned char kNoPrompt[1] = {0};
    TbColourPicker picker = sInstalledPicker != nullptr ? sInstalledPicker : WindowsPicker;
    return picker(where, prompt != nullptr ? prompt : kNoPrompt, inColour, outColour);
}

// Handing the returned value back in later restores the earlier state, even when it is nil.
TbColourPicker TbSetColourPickerForTesting(TbColourPicker picker)
{
    TbColourPicker previous = sInstalledPicker;
    sInstalledPicker = picker;
    return previous;
}
