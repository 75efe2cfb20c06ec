// Every object a sky view can point at is handed out as a selection: a small
// self-contained record that names the object and its layer, computes its
// position and magnitude for a situation, draws its mark and label, and
// writes itself to a stream behind its class ID so that the class-ID
// registry can make it again. Hit tests and Find make selections; the
// situation keeps the selected ones, sky documents store them, information
// windows and plug-ins read them.
//
// Stream record, big-endian: class ID, code (int16), a reserved int16 (0)
// only in documents of version 5 and older, layer serial (int32), then the
// class's own data. The drawing order is not stored: a selection read back
// takes it from the layer handler of its serial.
#pragma once

#include "astronomy/FixedVectors.h"
#include "astronomy/RiseTransitSet.h"
#include "core/LItemArray.h"
#include "toolbox/TbGeometry.h"
#include "toolbox/ToolboxTypes.h"

class LFontSpec;
class LWindow;
class LStream;
class TLayerCanvas;
class TLayerSituation;

// The layer serial of an object that belongs to no layer.
constexpr SInt32 Layer_None = 0;
// The no-value mark of magnitudes and angular sizes.
constexpr double kNoSelectionValue = -99999.0;
// Selections read from a stream are drawn at least this late.
constexpr SInt32 kLowestStoredDrawingOrder = 9500;
// The class ID a selection has while its stream constructor runs.
constexpr OSType kSelectionBaseClassID = FourCharCode("Sele");
constexpr OSType kSpaceSelectionClassID = FourCharCode("SpSe");
// Documents before this version keep a reserved word after the code.
constexpr SInt32 kFirstVersionWithoutReservedWord = 6;

class TSelection {
public:
    TSelection(SInt16 code, SInt32 layerSerial, SInt32 drawingOrder);
    TSelection(const TSelection& other);
    // Reads the record behind the class ID at gDocumentVersion.
    explicit TSelection(LStream* stream);
    // A selection is freed through the base, whatever its class.
    virtual ~TSelection();
    TSelection& operator=(const TSelection&) = delete;

    virtual TSelection* Clone() const = 0;
    // The class ID, then the record at gDocumentVersion.
    virtual void Write(LStream* stream) const;
    // With invalidateOnly the view's frame is invalidated instead.
    virtual void DrawMarker(TLayerCanvas* scene, Boolean invalidateOnly);
    virtual void DrawSelection(TLayerCanvas* scene);
    virtual void GetTexture();
    virtual LFontSpec* GetLabelTextTraits(TLayerCanvas* scene);
    // The room the label takes at the object's screen point; false (all
    // zero) when the object is not on the near side.
    virtual Boolean GetLabelBounds(TLayerCanvas* scene, SInt16& outWidth, SInt16& outAscent,
                                   SInt16& outDescent, SInt16& outLeading, QDPoint& outPoint);
    // True when the object lies on the near side of the view.
    virtual Boolean GetScreenPoint(TLayerCanvas* scene, QDPoint& outPoint);
    virtual Boolean IsLayerObject() const;
    // The direction in equatorial J2000 for the situation; the parameter is
    // the projector's, for classes that need it.
    virtual void GetPosition(TLayerSituation* situation, TFixedVector& outPosition,
                             double parameter) = 0;
    virtual double GetMagnitude();
    // Apparent diameter in radians.
    virtual double GetAngularSize();
    virtual void GetLabel(StringPtr outLabel, TLayerSituation* situation);
    virtual void GetName(StringPtr outName, TLayerSituation* situation);
    virtual void GetKindName(StringPtr outName);
    virtual SInt16 GetCode() const;
    virtual SInt16 GetSoundID() const;
    virtual Boolean IsPlanetSelection() const;
    // Pixels per radian of a view zoomed to the object.
    virtual double GetZoomFieldOfView(TLayerCanvas* scene);
    virtual SInt32 GetIdentifier() const = 0;
    virtual Boolean GetDescription(StringPtr outText);
    virtual Boolean Equals(const TSelection& other) const = 0;
    // A new information window for the object as the scene shows it; nil
    // for kinds of objects that have none.
    virtual LWindow* OpenInfoWindow(TLayerCanvas* scene);
    // The object's open window comes to the front; else a new one opens.
    void ShowInfoWindow(TLayerCanvas* scene);
    // When the object rises, transits and sets around the situation's
    // present time, seen from its viewing location. The search moves the
    // situation's time, so pass one that nothing on screen shows. Only the
    // dates the status names are written with valid values.
    RiseSetStatus GetRiseAndSetTimes(TLayerSituation* situation, double& outRise,
                                     double& outTransit, double& outSet);

    // Shows or hides the options of the object's layer in the situation.
    void SetLayerShown(TLayerSituation* situation, Boolean show);

    OSType GetClassID() const { return fClassID; }
    SInt32 GetDrawingOrder() const { return fDrawingOrder; }
    SInt32 GetLayerSerialNumberForTesting() const { return fLayerSerialNumber; }

    OSType fClassID = kSelectionBaseClassID;
    SInt16 fCode;
    SInt32 fDrawingOrder;
    SInt32 fLayerSerialNumber;
};

// A bare point of the sky, in no layer.
class TSpaceSelection : public TSelection {
public:
    explicit TSpaceSelection(const TFixedVector& position);
    TSpaceSelection(const TSpaceSelection& other);
    explicit TSpaceSelection(LStream* stream);

    TSelection* Clone() const override;
    void Write(LStream* stream) const override;
    Boolean IsLayerObject() const override;
    void GetPosition(TLayerSituation* situation, TFixedVector& outPosition, double parameter) override;
    SInt32 GetIdentifier() const override;
    Boolean Equals(const TSelection& other) const override;

    TFixedVector fPosition;
};

// The identifier of an object at a fixed place: the top 16 bits of x in the
// low half, those of y in the high half.
inline SInt32 PositionIdentifier(const TFixedVector& position)
{
    return SInt32((UInt32(position.y) & 0xFFFF0000u) | UInt32(position.x) >> 16);
}

// The class-ID creator of 'SpSe'.
void* CreateSpaceSelectionStream(LStream* stream);
// Registers the selection classes of this file (the sky point).
void RegisterSelectionClasses();
// Documents make selections only of the classes registered here, never of
// any other class a stream names.
void RegisterSelectionClass(OSType classID, void* (*creator)(LStream* stream));
Boolean IsSelectionClassID(OSType classID);

// A list of selection pointers that owns its selections: they are freed
// with it, and by DeleteAll.
class TSelectionList : public LItemArray {
public:
    TSelectionList() = default;
    ~TSelectionList() override;
    TSelectionList(const TSelectionList&) = delete;
    TSelectionList& operator=(const TSelectionList&) = delete;

    // Nil outside 1 to the count.
    TSelection* GetSelection(ArrayIndexT index) const;
    // The list takes the selection.
    void Append(TSelection* selection);
    void InsertFirst(TSelection* selection);
    // The first index whose selection Equals the one given; 0 when none.
    ArrayIndexT FindEqual(const TSelection& selection) const;
    // Removes the selection at the index without freeing it.
    TSelection* Remove(ArrayIndexT index);
    void DeleteAll();
    // A new list of clones, in order.
    TSelectionList* CloneAll() const;
};
