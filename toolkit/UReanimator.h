// Building objects from layouts. A 'PPob' resource is a tagged, nested
// stream of objects, each named by a four-character class ID and followed by
// that class's stream record; the class registry makes each object. Nesting
// is carried by two globals rather than by calls: a view's constructors make
// it gDefaultView and a commander's make it gDefaultSuper, so the objects of
// a nested level join the object read just before it, and the reader puts
// both back before each object of a level so that siblings join the level's
// own view and commander.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <vector>

class LCommander;
class LPane;
class LReceiver;
class LStream;
class LView;

// The view that panes built from a layout join (a pane record's superview
// field of -1), kept with the panes. The reader only saves and restores it;
// views set it.
extern LView* gDefaultView;

// The framework's class IDs, in the order they are registered.
constexpr OSType kClassID_GraphicButton = FourCharCode("butn");
constexpr OSType kClassID_Caption = FourCharCode("capt");
constexpr OSType kClassID_DialogWindow = FourCharCode("dlog");
constexpr OSType kClassID_Pane = FourCharCode("pane");
constexpr OSType kClassID_Picture = FourCharCode("pict");
constexpr OSType kClassID_SlotView = FourCharCode("plac");
constexpr OSType kClassID_Scroller = FourCharCode("scrl");
constexpr OSType kClassID_View = FourCharCode("view");
constexpr OSType kClassID_Window = FourCharCode("wind");
constexpr OSType kClassID_EditField = FourCharCode("edit");
constexpr OSType kClassID_NativePopupMenu = FourCharCode("popm");
constexpr OSType kClassID_RadioGroup = FourCharCode("radg");
constexpr OSType kClassID_TabChain = FourCharCode("tabg");
constexpr OSType kClassID_GroupFrame = FourCharCode("gbox");
constexpr OSType kClassID_ColorIconButton = FourCharCode("cicn");
constexpr OSType kClassID_IconDisplayPane = FourCharCode("icnp");
constexpr OSType kClassID_LabelButton = FourCharCode("txbt");
constexpr OSType kClassID_TwoStateButton = FourCharCode("tbut");
constexpr OSType kClassID_ActiveScroller = FourCharCode("ascr");
constexpr OSType kClassID_OffscreenView = FourCharCode("offv");
constexpr OSType kClassID_SignalButton = FourCharCode("UlRa");
constexpr OSType kClassID_NativeCheckBox = FourCharCode("gchk");
constexpr OSType kClassID_NativePushButton = FourCharCode("gpsh");
constexpr OSType kClassID_NativeRadioButton = FourCharCode("grad");

constexpr OSType kFrameworkClassIDs[] = {
    kClassID_GraphicButton, kClassID_Caption, kClassID_DialogWindow, kClassID_Pane,
    kClassID_Picture, kClassID_SlotView, kClassID_Scroller, kClassID_View,
    kClassID_Window, kClassID_EditField, kClassID_NativePopupMenu, kClassID_RadioGroup,
    kClassID_TabChain, kClassID_GroupFrame, kClassID_ColorIconButton, kClassID_IconDisplayPane,
    kClassID_LabelButton, kClassID_TwoStateButton, kClassID_ActiveScroller, kClassID_OffscreenView,
    kClassID_SignalButton, kClassID_NativeCheckBox, kClassID_NativePushButton, kClassID_NativeRadioButton,
};

constexpr ResType kResType_PPob = FourCharCode("PPob");
constexpr ResType kResType_RidL = FourCharCode("RidL");

// The tags of the stream.
constexpr OSType kTag_ObjectData = FourCharCode("objd");
constexpr OSType kTag_BeginSubs = FourCharCode("begs");
constexpr OSType kTag_EndSubs = FourCharCode("ends");
constexpr OSType kTag_End = FourCharCode("end.");
constexpr OSType kTag_Comment = FourCharCode("comm");
constexpr OSType kTag_ClassOverride = FourCharCode("dopl");
constexpr OSType kTag_UserObject = FourCharCode("user");

constexpr SInt16 kPPobVersion = 2;

// Deeper nesting than any window's layout has; the limit keeps a damaged
// resource from recursing without end.
constexpr SInt32 kMostLayoutLevels = 32;

class UReanimator {
public:
    // Reads an object tree from a resource (in practice 'PPob') and answers
    // its first top-level object, or nil. A missing resource throws the
    // resource error (-192 when there is none to give); an object whose
    // record ends before all it reads throws mapReadErr (-199).
    static void* LoadObjectResource(ResType type, SInt16 id);

    // Reads one level of the tagged stream and answers its first object (or
    // the first object of a nested level that came before any of its own).
    // A damaged stream is reported and the reading stops: every level ends
    // there, and what was built so far stays built.
    static void* ParseObjectTree(LStream* stream);

    // The pane IDs of a 'RidL' resource, in order. A missing resource throws
    // as LoadObjectResource does; a count the data cannot hold is reported
    // and only the IDs present are answered.
    static std::vector<SInt32> ReadPaneIDList(SInt16 id);

    // Builds the layout of a 'PPob' resource into superview, its
    // commanders under commander, and answers its first top-level pane,
    // built completely and drawn when shown. Throws as LoadObjectResource.
    static LPane* BuildViewFromResource(SInt16 ppobID, LView* superview, LCommander* commander);

    // Adds receiver to the panes of view listed by the 'RidL' resource.
    // IDs that no pane of the view has are skipped; a listed pane that
    // sends no messages is reported and skipped. Throws as ReadPaneIDList.
    static void ConnectReceivers(LReceiver* receiver, LView* view, SInt16 ridlID);

    // Registers the framework's classes under their class IDs, in the
    // order of kFrameworkClassIDs; run once at start-up, before the
    // program registers its own.
    static void RegisterFrameworkClasses();

private:
    struct SLevelReader;
};
