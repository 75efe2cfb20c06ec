// The base of every display-option record: whether a layer is shown, two
// further on/off settings, a colour (and its chart-view twin), the text
// traits of the layer's labels, and the name and group under which the
// Options dialog lists the record. Records travel into sky documents and
// options files as their class ID followed by the stored form below, and
// are read back by class ID.
#pragma once

#include "core/LString.h"
#include "core/UClassRegistry.h"
#include "toolbox/ToolboxTypes.h"

class LFontSpec;
class LPane;
class LStream;
class LView;
class TLayerSituation;

constexpr OSType kOptionClassID = FourCharCode("Opti");

// Panel group of records the Options dialog does not list.
constexpr UInt8 kUnlistedPanelGroup = 2;

// The grey every record starts with.
constexpr UInt16 kDefaultOptionGrey = 52428;

// Versions of the stored form at which fields were added.
constexpr SInt32 kOptionFontVersion = 3;
constexpr SInt32 kOptionColourVersion = 6;
constexpr SInt32 kOptionAltDisplayVersion = 8;

class TOption {
public:
    // Shown, the secondary setting and the alternative display off, the
    // default font; the colours come from SetDefaults or from a stream.
    TOption();
    // Reads the stored form that follows the class ID, at gDocumentVersion
    // (class-ID creators are given no version).
    explicit TOption(LStream* stream);
    virtual ~TOption();
    TOption(const TOption&) = delete;
    TOption& operator=(const TOption&) = delete;

    virtual void WriteOptions(LStream* stream, SInt32 version) const;
    virtual void GetOptionCommandStatus(TLayerSituation* situation, SInt32 command, Boolean& outEnabled,
                                        Boolean& outUsesMark, UInt16& outMark, StringPtr name);
    // True when the command was used.
    virtual Boolean HandleOptionCommand(TLayerSituation* situation, SInt32 command);
    virtual LPane* MakeOptionsPanel(LView* container);
    // Takes every setting of other; never the class ID, serial, name or
    // group, which say what the record is rather than how it is set.
    virtual void CopyOptions(const TOption& other);
    virtual void SetDefaults();
    // The defaults of the small sky views of the information windows.
    virtual void SetInfoDefaults();
    // Whether both records belong to the same layer.
    virtual Boolean IsSameOption(const TOption& other) const;

    void ShowOption();
    void HideOption();
    void ToggleOption();
    // With Shift held, a command that shows or hides a layer switches its
    // alternative display instead: true when that used the command up.
    Boolean HandleShiftToggle(TLayerSituation* situation);
    // The same with the state of the Shift key given.
    Boolean HandleShiftToggle(TLayerSituation* situation, Boolean shiftDown);
    void GetOptionName(LString& outName) const;

    // Called when a record is shown or hidden, so that the display toggles
    // can follow; nil while nobody shows them.
    using TogglesChangedFunc = void (*)();
    static TogglesChangedFunc sTogglesChanged;

    OSType fOptionClassID = kOptionClassID;
    SInt32 fLayerSerial = 0;
    Boolean fShown = true;
    Boolean fSecondaryFlag = false;
    Boolean fAltDisplay = false;
    RGBColor fColour{kDefaultOptionGrey, kDefaultOptionGrey, kDefaultOptionGrey};
    RGBColor fChartColour{};
    LFontSpec* fFontFace = nullptr;
    Str31 fOptionName{};
    UInt8 fPanelGroup = kUnlistedPanelGroup;

protected:
    void DeriveChartColour();

private:
    void ReadFont(LStream* stream, SInt32 version);
};

// Registers the creator of an option record's class. Option lists build
// only the classes registered here, never any other class a stream names.
void RegisterOptionClass(OSType classID, ClassCreatorFunc creator);
Boolean IsOptionClassID(OSType classID);
// The record that the class's creator builds from the stream; nil when the
// class is not an option record's.
TOption* MakeOptionByClassID(OSType classID, LStream* stream);

// The status of the record's own show command: enabled, with the check
// mark while the layer is shown; every other command disabled.
void ShownCommandStatus(const TOption& record, SInt32 own, SInt32 command, Boolean& outEnabled,
                        Boolean& outUsesMark, UInt16& outMark);
// The record's show command: with Shift the labels switch instead; in a
// situation an undoable 'LAYE' action (undo texts of list 11000), without
// one (the defaults) the record switches at once. Always true.
Boolean HandleShownCommand(TOption& record, TLayerSituation* situation, SInt16 hideText, SInt16 showText);
// A record read from a stream takes its identity (class, serial, group and
// name) from a freshly made one of its class.
void TakeIdentity(TOption& record, const TOption& identity);
// Colours as stored in option records: red, green, blue, UInt16 each.
void WriteStoredColour(LStream* stream, const RGBColor& colour);
RGBColor ReadStoredColour(LStream* stream);
