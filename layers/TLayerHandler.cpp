/*
 * Gives layer handlers and layers their shared default behaviour, which the kinds override where
 * they differ. A handler holds the current and saved option records of its kind; a layer holds its
 * own settings and copies them to and from the handler's current record. Both start with nil
 * records, so the methods here test for nil before they use one. The hide-while-moving flag lives
 * in the handler and so acts on every layer made from it.
 */
#include "layers/TLayerHandler.h"

#include "core/LString.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "layers/TOption.h"
#include "layers/TLayerCanvas.h"
#include "layers/TLayerSituation.h"
#include "toolbox/TbMenus.h"
#include "toolbox/TbResources.h"
#include "toolkit/LFontSpec.h"

// The name is a placeholder from the common list; a kind replaces it through SetLayerName or
// SetLayerNameFromList.
TLayerHandler::TLayerHandler(SInt16 code, UInt8 category, SInt32 serial, SInt32 order)
    : fSerialNumber(serial), fOrder(order), fCode(code), fCategory(category)
{
    Str255 name;
    TbGetIndexedString(name, kLayerNamesList, kDefaultLayerNameItem);
    SetLayerName(name);
}

TLayerHandler::~TLayerHandler()
{
    delete fCurrentOptions;
    delete fSavedOptions;
}

// Copies saved over current, so changes made since the last SaveOptions are lost. The records keep
// their addresses; only their contents change.
void TLayerHandler::RestoreOptions()
{
    if (fCurrentOptions != nullptr && fSavedOptions != nullptr)
        fCurrentOptions->CopyOptions(*fSavedOptions);
}

void TLayerHandler::SaveOptions()
{
    if (fCurrentOptions != nullptr && fSavedOptions != nullptr)
        fSavedOptions->CopyOptions(*fCurrentOptions);
}

void TLayerHandler::GetOptions(UInt8 category, TOption*& outCurrent, TOption*& outSaved)
{
    // Both outputs are written on this path too, so a caller can test them without having cleared
    // them first.
    if (category != kAnyOptionsCategory && category != fCategory) {
        outCurrent = nullptr;
        outSaved = nullptr;
        return;
    }
    outCurrent = fCurrentOptions;
    outSaved = fSavedOptions;
}

Boolean TLayerHandler::AddToDisplayMenu(SInt16 /*position*/)
{
    return false;
}

void TLayerHandler::AppendToFindMenu(Handle /*menu*/)
{
    // The value -1 means "no item in the pop-up". IsFindTarget then refuses the kind, even when
    // all kinds are chosen.
    fFindMenuItem = -1;
}

// The item goes in under a stand-in text first: appending reads ';' and
// other characters as item separators, setting the text afterwards does not.
void TLayerHandler::AppendFindMenuItem(Handle menu, SInt16 kindItem)
{
    TbAppendMenuItems(menu, LString255("Vegan").AsStringPtr());
    // The new item is the last one, so the item count is also its number.
    fFindMenuItem = TbCountMenuItems(menu);
    TbSetMenuItemText(menu, fFindMenuItem, LString255(kFindKindNamesList, kindItem).AsStringPtr());
}

// With fFindMenuItem 4, a choice of 1 (all kinds) or 4 takes the kind in and a choice of 3 does
// not. The test for -1 must come first, or choosing all kinds would also take in kinds without an
// item.
Boolean TLayerHandler::IsFindTarget(SInt16 chosenKind)
{
    if (fFindMenuItem == -1)
        return false;
    return chosenKind == kFindAllKindsItem || chosenKind == fFindMenuItem;
}

void TLayerHandler::GetLayerName(Str255 outName) const
{
    CopyPascalString(fName, outName, sizeof(Str255));
}

void TLayerHandler::SetLayerName(ConstStringPtr name)
{
    CopyPascalString(name, fName, sizeof(fName));
}

void TLayerHandler::SetLayerNameFromList(SInt16 item)
{
    Str255 name;
    TbGetIndexedString(name, kKindNamesList, item);
    SetLayerName(name);
}

void IdentifyLayerOptions(TOption& record, OSType classID, SInt32 serial, UInt8 group,
                          SInt16 nameItem)
{
    record.fOptionClassID = classID;
    record.fLayerSerial = serial;
    record.fPanelGroup = group;
    Str255 name;
    TbGetIndexedString(name, kKindNamesList, nameItem);
    // The name is cut to the room the record has for it.
    CopyPascalString(name, record.fOptionName, sizeof(record.fOptionName));
    record.SetDefaults();
}

// Order and serial are copied here, so a later change of the handler's values does not reach
// layers already made. The layer keeps a plain pointer to its handler, which must therefore
// outlive it.
TLayer::TLayer(TLayerSituation* situation, TLayerHandler* handler)
    : fOrder(handler->fOrder), fSerialNumber(handler->fSerialNumber), fSituation(situation),
      fHandler(handler)
{
}

TLayer::~TLayer()
{
    delete fSettings;
}

SInt16 TLayer::GetDotSize(TLayerCanvas* /*scene*/, SInt16 /*magnitude*/)
{
    return 0;
}

// A layer without settings counts as hidden. While the view stands still the handler's flag has no
// effect; while it moves, the flag hides even a layer that is switched on.
Boolean TLayer::IsVisible(Boolean moving)
{
    if (fSettings == nullptr || !fSettings->fShown)
        return false;
    return !(moving && fHandler->fHideWhileMoving);
}

TSelection* TLayer::FindObjectAt(TLayerCanvas* /*scene*/, const QDPoint& /*point*/, SInt32& outDistance)
{
    outDistance = kNoHitDistance;
    return nullptr;
}

void TLayer::ResetSearch() {}

TSelection* TLayer::FindNext(TFindRequest& /*request*/)
{
    return nullptr;
}

Boolean TLayer::IsSearchable()
{
    return false;
}

void TLayer::SaveSettingsToHandler()
{
    TOption* current = fHandler->fCurrentOptions;
    if (current == nullptr || fSettings == nullptr)
        return;
    current->CopyOptions(*fSettings);
    // The flag is written after the copy, so that the handler's value stands whatever the copy
    // brought along.
    current->fSecondaryFlag = fHandler->fHideWhileMoving;
}

void TLayer::LoadSettingsFromHandler(Boolean takeFlag)
{
    TOption* current = fHandler->fCurrentOptions;
    if (current == nullptr || fSettings == nullptr)
        return;
    fSettings->CopyOptions(*current);
    // This changes the handler, not just this layer: other situations' layers of the same kind
    // follow the flag as well.
    if (takeFlag)
        fHandler->fHideWhileMoving = current->fSecondaryFlag;
}

LFontSpec* TLayer::GetTextTraits()
{
    if (fSettings == nullptr || fSettings->fFontFace == nullptr) {
        SignalString_("!(fSettings->fFontFace != 0)");
        return nullptr;
    }
    return fSettings->fFontFace;
}

// Without settings the outputs stay as the caller set them.
void TLayer::GetLayerCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outMarked,
                                   UInt16& outMark, StringPtr outName)
{
    if (fSettings != nullptr)
        fSettings->GetOptionCommandStatus(fSituation, command, outEnabled, outMarked, outMark, outName);
}

Boolean TLayer::HandleLayerCommand(CommandT command)
{
    if (fSettings == nullptr)
        return false;
    return fSettings->HandleOptionCommand(fSituation, command);
}

// The scene must not be nil, but its situation may be; the localizer is then nil. The localizer
// comes from the scene's situation, not from fSituation, and it is fetched only here, so a scene
// that changes its situation must be set again.
void TLayer::SetScene(TLayerCanvas* scene)
{
    fScene = scene;
    fProjector = scene->fProjector;
    fLocalizer = scene->GetLayerSituation() != nullptr ? scene->GetLayerSituation()->fLocalizer : nullptr;
}

void TLayer::ApplyLabelFont(double scale)
{
    // A layer without a font leaves the drawing font as it was; GetTextTraits has already
    // signalled it.
    if (LFontSpec* traits = GetTextTraits())
        traits->ApplyScaledFont(scale);
}
