// The stored description of one solar-system body: what does not change with
// time (name, size, mass, brightness, rotation and pole, colours, picture
// ids, orbital elements). Descriptions form the planet tree under the Sun;
// each situation builds its own run-time bodies from them.
//
// Units: distances in AU, angles in radians, rates per Julian century, times
// in Julian centuries, masses in solar masses, magnitudes in hundredths.
//
// Planet record, big-endian, offsets from the kind byte:
//   0 kind (PlanetKind), 1 length (int32: bytes after this field),
//   5 id, 9 parent id, 13 and 17 two int32 of the writer's caller,
//   21 light time, 29 reserved, 37 mass (doubles),
//   45 body type, 49 value 2, 53 value 3 (int32),
//   57 picture id, 59 colour icon id (int16), 61 colour 1, 67 colour 2
//   (3 x uint16), 73 name (40 bytes: length byte, at most 39 characters),
//   113 diameter, 121 H, 123 second magnitude (int16),
//   125 pole RA c0, c1, 141 pole Dec c0, c1, 157 W0, W rate,
//   173 recompute interval (doubles), 181 element class ID, 185 element
//   data (E bytes), 185 + E an int32 0. Base records are 189 + E bytes long
//   in all; the data kinds (TDataPlanet.h) continue behind.
#pragma once

#include "astronomy/AstroConstants.h"
#include "astronomy/TBodyTexture.h"
#include "astronomy/TPlanetHost.h"
#include "astronomy/TPlanetNode.h"
#include "core/UDebugging.h"

#include <cstddef>
#include <memory>

class LFile;
class LStream;
class TDynamicPlanet;
class TOrbitalElements;
class TSituationModel;
class TTime;

// The owned orbit of a description: copying it clones the element object,
// so each copy owns and deletes its own.
class TOwnedElements {
public:
    TOwnedElements() = default;
    TOwnedElements(const TOwnedElements& other);
    TOwnedElements& operator=(const TOwnedElements&) = delete;
    ~TOwnedElements();

    TOrbitalElements* get() const { return fElements.get(); }
    void reset(TOrbitalElements* elements);

private:
    std::unique_ptr<TOrbitalElements> fElements;
};

// The texture of a description. A copy starts without one and makes its own
// from its pictures, so that each description deletes only its own.
class TTextureSlot {
public:
    TTextureSlot() = default;
    TTextureSlot(const TTextureSlot&);
    TTextureSlot& operator=(const TTextureSlot&) = delete;
    ~TTextureSlot();

    TBodyTexture* get() const { return fTexture.get(); }
    void reset(TBodyTexture* texture);

private:
    std::unique_ptr<TBodyTexture> fTexture;
};

// The byte in front of each record, which decides the class that reads it.
using PlanetKind = UInt8;
enum : PlanetKind {
    kPlainPlanetKind = 0,
    kSunPlanetKind = 1,
    kRingedPlanetKind = 2,
    kTermPlanetKind = 3,
    kTermPlanetKind2 = 4,
    kNinthPlanetKind = 5,
    kLunarPlanetKind = 6,
    kEarthTermPlanetKind = 7,
    kGalileanMoonKind = 8,
    kUserBodyKind = 9,
    kDeletedPlanetKind = 10,   // and every kind above: skipped by its length
};

// Kinds 2 to 7: bodies computed from series whose data the planet data file
// holds (TDataPlanet.h).
constexpr bool IsSeriesKind(PlanetKind kind)
{
    return kind >= kRingedPlanetKind && kind <= kEarthTermPlanetKind;
}

// Thrown, after a report that names the body, when a record is refused.
constexpr ExceptionCode err_BadPlanetRecord = 0x706C5263;   // 'plRc'

// What a body is (its body type): planets, comets, moons, two kinds of
// artificial satellites, and the Sun.
constexpr SInt32 kPlanetBodyType = 1;
constexpr SInt32 kCometBodyType = 2;
constexpr SInt32 kMoonBodyType = 3;
constexpr SInt32 kSatelliteBodyType = 4;
constexpr SInt32 kStationBodyType = 6;
constexpr SInt32 kSunBodyType = 7;

constexpr SInt32 kPlanetNameSize = 40;   // a Pascal string of at most 39 characters
constexpr SInt32 kPlanetRecordHeaderSize = 5;   // kind byte and length
// The surface and atmosphere pictures of a body lie at fixed distances from
// its map picture.
constexpr SInt16 kSurfacePictureOffset = 5000;
constexpr SInt16 kAtmospherePictureOffset = 10000;
// Pasted pictures narrower or wider than this cannot be a texture.
constexpr SInt16 kSmallestPastedPicture = 25;
constexpr SInt16 kLargestPastedPicture = 1500;


struct PlanetColour {
    UInt16 red = 0;
    UInt16 green = 0;
    UInt16 blue = 0;
};

class TStaticPlanet : public TPlanetNode, public TBodyDescription {
public:
    // From values: every field the creator does not fill is 0, except
    // expanded (true for the Sun and the Earth only).
    TStaticPlanet(PlanetKind kind, SInt32 id, SInt32 parentID);
    // Reads the record body, from the id on; stream holds exactly the body
    // (the length field tells the reader how much). A record that is cut
    // short, names too long a name, or whose orbit cannot be made is
    // reported and err_BadPlanetRecord thrown.
    TStaticPlanet(PlanetKind kind, LStream& stream, SInt16 pictureFile);
    ~TStaticPlanet() override;

    void AddChild(TPlanetNode* child) override;
    // A copy of every field with its own orbit; no children, no parent.
    virtual TStaticPlanet* ClonePlanet() const;
    virtual Boolean IsUserBody() const { return fKind == kUserBodyKind; }
    // Writes the body from the id on (a and b go to offsets 13 and 17). The
    // caller writes the kind byte and the length in front.
    virtual void WritePlanetRecord(LStream& stream, SInt32 a, SInt32 b);
    // A new run-time planet for the situation, of the class the record kind
    // asks for, with this description's ids.
    virtual TDynamicPlanet* NewDynamicPlanet(TTime* time, TSituationModel* situation);

    // Pre-order over the subtree: a new run-time planet of each body, not
    // highlighted, appended to the list; the caller links them up.
    void BuildDynamicTree(std::vector<TDynamicPlanet*>& list, TTime* time,
                          TSituationModel* situation);
    // Hangs a new run-time planet of this body under the body of parentID
    // in every situation that has one, with its settings attached.
    void AddToAllSituations(SInt32 parentID);

    // As a planet location sees the body.
    SInt32 GetPlanetID() const override { return fObjectID; }
    void GetPlanetName(LString& outName) const override;
    double GetRadius() const override { return fRadius; }
    SInt16 GetPictureID() const override { return fPictureID; }
    RGBColor GetColour() const override;

    PlanetKind GetKind() const { return fKind; }
    void GetPlanetName(StringPtr outName) const;   // 40 bytes or more
    // Stores the name cut to 39 characters.
    void SetPlanetName(ConstStringPtr name);
    // reach grows with r, or follows it when no child reaches further; mass
    // follows from the size at a fixed density; then ComputeOrbitReach.
    void SetRadius(double radius);
    // After the orbit changed: light time, perihelion rate, orbit reach.
    void UpdateFromOrbit();
    // Umbra length from the largest perihelion distance of this body and its
    // parents below the Sun.
    void ComputeOrbitReach();
    // True when this body or any below it has work pending for the saving of
    // user bodies.
    Boolean NeedsSaving() const;
    // Pre-order over the subtree: bodies changed (or with changed pictures)
    // to the end of saveList, bodies marked for deletion to the end of
    // deleteList; a nil list is not filled.
    void CollectChangedBodies(std::vector<TStaticPlanet*>* deleteList,
                              std::vector<TStaticPlanet*>* saveList);
    // Pre-order: id (int32) and whether the body has children and is open.
    // The caller ends the list with an int32 0.
    void WriteExpandedStates(LStream& stream) const;
    // Pairs up to an id of 0; ids not in this subtree are passed over.
    void ReadExpandedStates(LStream& stream);

    // A new hidden user body (kind 9) on a circular orbit about parent, with
    // an id that no body of the tree holding parent has, within 1 to 2^31-1.
    // The caller adds it to the tree.
    static TStaticPlanet* NewUserBody(TStaticPlanet& parent);
    // The recompute interval stored by the data tools for an angular rate of
    // rate degrees per unit of time: the time to move 0.02 degrees, within
    // 0.001 and 1, in the same unit.
    static double RecomputeInterval(double rate);

    // Pictures. Built-in ones are 'PICT' resources of the picture file;
    // pictures the user pastes are kept in one temporary resource file shared
    // by all descriptions, which stays open for the rest of the run.
    //
    // Opens (creating it when missing) the temporary picture file in the
    // system's temporary folder, for reading and writing; nothing when it is
    // open already. File errors are thrown.
    static void OpenTemporaryPictFile();
    // The temporary file's resource reference, opening it first when needed.
    // When it cannot be had, the failure is reported and the picture file is
    // answered instead.
    SInt16 GetTemporaryPictFileRef();
    // The resource file that holds each picture: the temporary file when the
    // picture was pasted, else the picture file.
    SInt16 GetMapPictureID();
    SInt16 GetSurfacePictureID();
    SInt16 GetAtmospherePictureID();
    // Whether the open temporary file's picture pictureID can be a texture
    // (25 to 1500 pixels each way). When not, or when the file is not open or
    // holds no such picture, two beeps.
    static Boolean CheckPastedPicture(SInt16 pictureID);
    // What became of a pasted bitmap.
    enum class EPastedBitmap {
        stored,
        unreadable,   // not a bitmap that can be read (damaged, compressed)
        wrongSize,    // outside 25 to 1500 pixels either way
        notStored,    // no temporary file, or it could not be written
    };
    // A device-independent bitmap (the clipboard's packed form, size bytes)
    // made into 'PICT' pictureID of the temporary file, in place of one
    // there. Only a stored picture changes the file; a failure to store it
    // is reported.
    static EPastedBitmap StorePastedBitmap(SInt16 pictureID, const void* block, std::size_t size);
    // Removes 'PICT' pictureID from the temporary file; nothing when there is
    // no such file or picture.
    static void DeleteTemporaryPicture(SInt16 pictureID);
    // After the user pasted a picture into the temporary file: takes it when
    // it passes the check.
    void PasteSurfacePicture();
    void PasteAtmospherePicture();
    // Take the pasted picture without the check.
    void MarkSurfacePasted();
    void MarkAtmospherePasted();
    // Drafts: an editor pastes and clears pictures of its working copy at
    // ids of their own in the temporary file, so that the pictures at the
    // body's ids stay as they were (for the record the copy was cloned from,
    // and for a Cancel) until the edit is taken. The copy shows its drafts.
    //
    // A pasted draft: the bitmap stored at a free draft id. False, with
    // nothing changed, when it was not stored (see StorePastedBitmap's
    // answer in outResult).
    Boolean PasteDraftPicture(Boolean surface, const void* block, std::size_t size,
                              EPastedBitmap& outResult);
    // A cleared draft: the body shows no picture of the kind.
    void ClearDraftPicture(Boolean surface);
    // The id the picture of the kind is shown at: the draft's when one is
    // pasted, kNoDraftPicture when it is cleared, else the body's own.
    SInt16 ShownPictureID(Boolean surface) const;
    Boolean HasPictureDrafts() const;
    // OK: each pasted draft replaces the temporary file's picture at the
    // body's id, each cleared one removes it, and the body takes them as
    // pasted (saved with the body).
    void TakePictureDrafts();
    // Cancel: the drafts leave the temporary file; the body is as before.
    void DropPictureDrafts();
    static constexpr SInt16 kNoDraftPicture = -1;

    // Makes the texture afresh from the pictures present: the surface
    // picture, else the map picture, and the atmosphere picture; none when
    // there are neither.
    void ReloadTextures();
    TBodyTexture* GetTexture() const { return fTexture.get(); }
    // The temporary file's resource reference when it is open, else -1; it
    // is not opened here.
    static SInt16 GetOpenTemporaryPictFileRef();
    // Closes and forgets the temporary picture file, so that tests can remove
    // it; the program keeps it open to the end.
    static void CloseTemporaryPictFileForTesting();

    TOrbitalElements* GetOrbit() const { return fOrbit.get(); }
    // Takes ownership.
    void SetOrbit(TOrbitalElements* orbit);

    // Fields the creators, editors and run-time bodies use directly.
    SInt32 fChildBodyCount = 0;
    SInt16 fPictureID = 0;
    SInt16 fPictureFile = 0;
    PlanetColour fColour1;
    PlanetColour fColour2;
    Boolean fMapPasted = false;
    Boolean fSurfacePasted = false;
    Boolean fAtmospherePasted = false;
    SInt32 fBodyType = 0;
    SInt32 fValue2 = 0;
    SInt32 fValue3 = 0;
    Boolean fExpanded = false;
    double fMass = 0;
    double fLightTime = 0;
    double fRadius = 0;
    double fRadiusSquared = 0;
    double fPerihelionRate = 0;
    SInt16 fMagnitudeH = 0;
    SInt16 fSecondMagnitude = 0;
    double fPoleRA[2] = {0, 0};
    double fPoleDec[2] = {0, 0};
    double fW0 = 0;
    double fWRate = 0;
    double fReserved = 0;
    double fRecomputeInterval = 0;
    double fReach = 0;
    SInt16 fColourIconID = 0;
    double fDiameter = 0;
    Boolean fHidden = false;
    double fUmbraLength = 0;
    Boolean fChanged = false;
    Boolean fPicturesChanged = false;
    Boolean fMarkedForDeletion = false;

protected:
    // Every field, its own clone of the orbit; the node part takes no
    // children and no parent (see TPlanetNode). The copy has no texture:
    // ClonePlanet has it make its own.
    TStaticPlanet(const TStaticPlanet& other) = default;

    // Reports why the record is refused, naming the body, and throws
    // err_BadPlanetRecord.
    [[noreturn]] void RefuseRecord(const char* problem) const;
    // Refuses a record that ran out of bytes.
    void CheckRecordComplete(const LStream& stream) const;

    PlanetKind fKind;
    UInt8 fName[kPlanetNameSize] = {};
    TOwnedElements fOrbit;
    TTextureSlot fTexture;

private:
    SInt16 SurfacePicture() const;
    SInt16 AtmospherePicture() const;
    SInt16 PictureFileOrTemporary(Boolean pasted);
    // Within the temporary file, replacing what to held.
    static void MoveTemporaryPicture(SInt16 from, SInt16 to);
    // The draft of either picture: 0 none, kNoDraftPicture cleared, else the
    // temporary file's id of the pasted bitmap.
    SInt16& Draft(Boolean surface) { return surface ? fSurfaceDraft.id : fAtmosphereDraft.id; }
    SInt16 Draft(Boolean surface) const { return surface ? fSurfaceDraft.id : fAtmosphereDraft.id; }

    // A copy of a record starts without drafts: they belong to one record.
    struct SDraftID {
        SInt16 id = 0;
        SDraftID() = default;
        SDraftID(const SDraftID&) {}
        SDraftID& operator=(const SDraftID&) { return *this; }
    };
    SDraftID fSurfaceDraft;
    SDraftID fAtmosphereDraft;

    void ReadBaseRecord(LStream& stream);
    void ReadOrbit(LStream& stream);
};

// The next object index of a description; counts up from 0 for the run.
SInt32 NextPlanetObjectIndex();
// How many object indexes the run has given out: every index is below it.
SInt32 CountPlanetObjectIndexes();
