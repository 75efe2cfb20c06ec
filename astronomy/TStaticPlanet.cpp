/*
 * Reads, creates, edits and writes the description of a solar-system body, with its orbit and its
 * pictures. Records are read in the order WritePlanetRecord writes them, and a short or malformed
 * one is refused by exception. Pasted pictures go into one temporary resource file shared by the
 * bodies, first under draft ids; taking the drafts moves them to the body's own ids, dropping them
 * deletes them. Picture changes end in ReloadTextures, which finds out what exists and has
 * gBodyTextureMaker build the texture. Resource calls act on a current file, so the methods that
 * switch it put the previous one back.
 */
#include "astronomy/TStaticPlanet.h"

#include "astronomy/BodyShadows.h"
#include "astronomy/OrbitalElements.h"
#include "astronomy/SmallBodyElements.h"
#include "core/LFile.h"
#include "core/LStream.h"
#include "core/LString.h"
#include "core/UClassRegistry.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "toolbox/TbDeviceIndependentBitmap.h"
#include "toolbox/TbEnvironment.h"
#include "toolbox/TbImagePicture.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbPictureReader.h"
#include "toolbox/TbPictures.h"
#include "toolbox/TbResources.h"
#include "toolbox/TbTime.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <set>
#include <string>

namespace {

// Serves both as the next index and as the count handed out so far, because indexes start at 0 and
// are not given back.
SInt32 sNextObjectIndex = 0;

// Pictures the user pasted, shared by all descriptions; open from the first
// paste to the end of the run, and never deleted, so that no resource file is
// closed after the Toolbox has gone at exit.
LFile* sTemporaryPictFile = nullptr;
constexpr const char* kTemporaryPictFileName = "PelloryPicts";
constexpr OSType kTemporaryPictCreator = FourCharCode("RSED");
constexpr OSType kTemporaryPictType = FourCharCode("RSRC");
constexpr ResType kPictureType = FourCharCode("PICT");
constexpr SInt16 kPastedPictureBeep = 30;

// A body's mass from its diameter at the density the tools assume:
// mass = diameter^3 / kDiameterCubedPerMass (AU^3 per solar mass).
constexpr double kDiameterCubedPerMass = 8.056030989265921e-07;

// Defaults of a new user body: 10 km, the mass of a small moon, 100000
// centuries between orbit updates, the name list of new bodies.
constexpr double kMinUserBodyRadius = 6.68458712405579e-08;
constexpr double kMinUserBodyMass = 3.707683344611238e-16;
// Ten times kMinUserBodyRadius; NewUserBody starts no orbit closer in than this.
constexpr double kMinUserBodyPerihelion = 6.68458712405579e-07;
constexpr double kUserBodyRecomputeInterval = 100000;
constexpr SInt16 kNewBodyStrings = 10042;
constexpr SInt16 kNewBodyNameItem = 3;
constexpr SInt32 kLargestPlanetID = 0x7FFFFFFF;
// New user bodies take their picture ids from this block of ids.
constexpr SInt16 kFirstUserPictureID = 11000;
// The block runs from 11000 to 20999, so even an atmosphere picture 10000 above its base still
// fits a signed 16-bit id.
constexpr SInt32 kUserPictureCount = 10000;

// Takes the highest byte first and shows unprintable bytes as question marks, so that a damaged id
// can still be reported: 0x53704C6F gives SpLo.
std::string ClassIDText(OSType classID)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = char((classID >> shift) & 0xFF);
        text += (c >= 32 && c < 127) ? c : '?';
    }
    return text;
}

// ReadColour must take the three values in this same order.
void WriteColour(LStream& stream, const PlanetColour& colour)
{
    stream.WriteUInt16(colour.red);
    stream.WriteUInt16(colour.green);
    stream.WriteUInt16(colour.blue);
}

void ReadColour(LStream& stream, PlanetColour& colour)
{
    colour.red = stream.ReadUInt16();
    colour.green = stream.ReadUInt16();
    colour.blue = stream.ReadUInt16();
}

} // namespace

SInt32 NextPlanetObjectIndex()
{
    return sNextObjectIndex++;
}

SInt32 CountPlanetObjectIndexes()
{
    return sNextObjectIndex;
}

// Clones the elements, so that a copied body has an orbit of its own and replacing or deleting one
// leaves the other intact.
TOwnedElements::TOwnedElements(const TOwnedElements& other)
{
    if (other.fElements != nullptr)
        fElements.reset(other.fElements->CloneElements());
}

TOwnedElements::~TOwnedElements() = default;

void TOwnedElements::reset(TOrbitalElements* elements)
{
    fElements.reset(elements);
}

// While this is nil, bodies simply have no texture; ReloadTextures tests it before the call.
BodyTextureMaker gBodyTextureMaker = nullptr;

// The copy starts empty rather than sharing the texture, which is why ClonePlanet reloads the
// textures afterwards.
TTextureSlot::TTextureSlot(const TTextureSlot&) {}

TTextureSlot::~TTextureSlot() = default;

void TTextureSlot::reset(TBodyTexture* texture)
{
    fTexture.reset(texture);
}

TStaticPlanet::TStaticPlanet(PlanetKind kind, SInt32 id, SInt32 parentID)
    : TPlanetNode(id, parentID, NextPlanetObjectIndex()), fKind(kind)
{
    fExpanded = (id == kSunID || id == kEarthID);
}

TStaticPlanet::TStaticPlanet(PlanetKind kind, LStream& stream, SInt16 pictureFile)
    : TPlanetNode(stream), fKind(kind)
{
    // Taken before the record is read, so a record that is then refused still uses up an index.
    fObjectIndex = NextPlanetObjectIndex();
    ReadBaseRecord(stream);
    fPictureFile = pictureFile;
    fHidden = false;
    fExpanded = (fObjectID == kSunID || fObjectID == kEarthID);
    // Must come last: the look-up needs the picture id from the record and the file set in
    // fPictureFile.
    ReloadTextures();
}

TStaticPlanet::~TStaticPlanet() = default;

// The base constructor has already read the ids. The number reads are not tested one by one; a
// failure stays noted in the stream until CheckRecordComplete asks for it, at the latest before
// the orbit's class id is used.
void TStaticPlanet::ReadBaseRecord(LStream& stream)
{
    stream.ReadInt32();   // the writer's caller values
    stream.ReadInt32();
    fLightTime = stream.ReadFloat64();
    fReserved = stream.ReadFloat64();
    fMass = stream.ReadFloat64();
    fBodyType = stream.ReadInt32();
    fValue2 = stream.ReadInt32();
    fValue3 = stream.ReadInt32();
    fPictureID = stream.ReadInt16();
    fColourIconID = stream.ReadInt16();
    ReadColour(stream, fColour1);
    ReadColour(stream, fColour2);
    if (stream.ReadSome(fName, kPlanetNameSize) != kPlanetNameSize) {
        // Emptied first, so that RefuseRecord does not quote half a name.
        fName[0] = 0;
        RefuseRecord("the record ends before its last field");
    }
    // The first byte is the length and shares the field with the characters, so the longest name
    // is one less than the field size.
    if (fName[0] >= kPlanetNameSize) {
        const SInt32 length = fName[0];
        fName[0] = 0;   // not a name: keep it out of the report
        RefuseRecord(("name length " + std::to_string(length) + " does not fit its " +
                      std::to_string(kPlanetNameSize) + "-byte field").c_str());
    }
    fDiameter = stream.ReadFloat64();
    // The radius and its square are not stored; they follow from the diameter here.
    fRadius = fDiameter / 2;
    fRadiusSquared = fRadius * fRadius;
    fMagnitudeH = stream.ReadInt16();
    fSecondMagnitude = stream.ReadInt16();
    fPoleRA[0] = stream.ReadFloat64();
    fPoleRA[1] = stream.ReadFloat64();
    fPoleDec[0] = stream.ReadFloat64();
    fPoleDec[1] = stream.ReadFloat64();
    fW0 = stream.ReadFloat64();
    fWRate = stream.ReadFloat64();
    fRecomputeInterval = stream.ReadFloat64();
    // Starts at the body's own surface; AddChild widens it as satellites are linked.
    fReach = fRadius;
    ReadOrbit(stream);
    stream.ReadInt32();   // always 0
    CheckRecordComplete(stream);
    // The orbit cannot be nil here, since ReadOrbit has refused a record without one.
    fPerihelionRate = fOrbit.get()->GetPerihelionRate();
}

// Every position of the body is computed from its orbit, so a record without
// one is refused rather than kept as a body that cannot be placed.
void TStaticPlanet::ReadOrbit(LStream& stream)
{
    const OSType classID = stream.ReadUInt32();
    // Checked before the id is used, so that a truncated record is reported as short and not as
    // having an unknown orbit class.
    CheckRecordComplete(stream);
    fOrbit.reset(static_cast<TOrbitalElements*>(MakeObjectByClassID(classID, &stream)));
    CheckRecordComplete(stream);
    if (fOrbit.get() == nullptr)
        RefuseRecord(("orbital element class '" + ClassIDText(classID) + "' is not known").c_str());
}

void TStaticPlanet::CheckRecordComplete(const LStream& stream) const
{
    if (stream.HasFailed())
        RefuseRecord("the record ends before its last field");
}

// Does not return: it reports the problem and throws err_BadPlanetRecord, and the callers rely on
// that to go no further. The name is quoted only if its length fits the field.
void TStaticPlanet::RefuseRecord(const char* problem) const
{
    std::string message = "Planet record refused, body id " + std::to_string(fObjectID);
    if (fName[0] > 0 && fName[0] < kPlanetNameSize)
        message += " \"" + std::string(reinterpret_cast<const char*>(fName + 1), fName[0]) + "\"";
    message += ": ";
    message += problem;
    SignalString_(message.c_str());
    Throw_(err_BadPlanetRecord);
}

void TStaticPlanet::WritePlanetRecord(LStream& stream, SInt32 a, SInt32 b)
{
    // Checked first, so that a description without an orbit leaves no
    // half-written record behind.
    ThrowIfNil_(fOrbit.get());
    // The ids go first because the base class reads them before ReadBaseRecord starts. The values
    // a and b only fill their places, as the reader skips them. A field added or moved here needs
    // the same change in ReadBaseRecord.
    WriteIDs(stream);
    stream.WriteInt32(a);
    stream.WriteInt32(b);
    stream.WriteFloat64(fLightTime);
    stream.WriteFloat64(fReserved);
    stream.WriteFloat64(fMass);
    stream.WriteInt32(fBodyType);
    stream.WriteInt32(fValue2);
    stream.WriteInt32(fValue3);
    stream.WriteInt16(fPictureID);
    stream.WriteInt16(fColourIconID);
    WriteColour(stream, fColour1);
    WriteColour(stream, fColour2);
    stream.WriteExactly(fName, kPlanetNameSize);
    stream.WriteFloat64(fDiameter);
    stream.WriteInt16(fMagnitudeH);
    stream.WriteInt16(fSecondMagnitude);
    stream.WriteFloat64(fPoleRA[0]);
    stream.WriteFloat64(fPoleRA[1]);
    stream.WriteFloat64(fPoleDec[0]);
    stream.WriteFloat64(fPoleDec[1]);
    stream.WriteFloat64(fW0);
    stream.WriteFloat64(fWRate);
    stream.WriteFloat64(fRecomputeInterval);
    // The class id precedes the elements because ReadOrbit uses it to choose the object that reads
    // them.
    stream.WriteUInt32(fOrbit.get()->GetClassID());
    fOrbit.get()->WriteElements(stream);
    // Closes the record; ReadBaseRecord reads past it before its last completeness check.
    stream.WriteInt32(0);
}

void TStaticPlanet::AddChild(TPlanetNode* child)
{
    TPlanetNode::AddChild(child);
    const auto* body = dynamic_cast<const TStaticPlanet*>(child);
    // The reach is the farthest aphelion among the direct children, or the body's radius if that
    // is larger. A child without an orbit leaves it as it was.
    if (body != nullptr && body->fOrbit.get() != nullptr)
        fReach = std::max(fReach, body->fOrbit.get()->GetAphelionDistance());
}

TStaticPlanet* TStaticPlanet::ClonePlanet() const
{
    auto* copy = new TStaticPlanet(*this);
    copy->ReloadTextures();
    return copy;
}

// Takes ownership and frees the previous orbit. Light time, perihelion rate and umbra length still
// belong to the old orbit until UpdateFromOrbit is called.
void TStaticPlanet::SetOrbit(TOrbitalElements* orbit)
{
    fOrbit.reset(orbit);
}

void TStaticPlanet::GetPlanetName(LString& outName) const
{
    outName.Assign(fName);
}

RGBColor TStaticPlanet::GetColour() const
{
    return RGBColor{fColour1.red, fColour1.green, fColour1.blue};
}

void TStaticPlanet::GetPlanetName(StringPtr outName) const
{
    // Copies the length byte and the characters, so the caller's buffer must hold up to
    // kPlanetNameSize bytes.
    std::memcpy(outName, fName, size_t(fName[0]) + 1);
}

void TStaticPlanet::SetPlanetName(ConstStringPtr name)
{
    CopyPascalString(name, fName, kPlanetNameSize);
}

void TStaticPlanet::SetRadius(double radius)
{
    // Must run before fRadius changes. A reach equal to the old radius means that no child lies
    // further out, so it follows the radius down as well as up: 2 and 2 become 1 and 1. With
    // radius 2 and reach 50, a new radius of 1 leaves 50, and one of 60 raises it to 60.
    if (radius >= fReach || fReach == fRadius)
        fReach = radius;
    fRadius = radius;
    fRadiusSquared = radius * radius;
    fDiameter = 2 * radius;
    // Replaces whatever mass the body had; doubling the radius makes it eight times as large.
    fMass = fDiameter * fDiameter * fDiameter / kDiameterCubedPerMass;
    ComputeOrbitReach();
}

void TStaticPlanet::UpdateFromOrbit()
{
    const TOrbitalElements* orbit = fOrbit.get();
    ThrowIfNil_(orbit);
    // Twice the semi-major axis less the aphelion is the perihelion: 2 x 1.5 - 2 = 1. The light
    // time is therefore that of the closest distance to the parent.
    fLightTime = (2 * orbit->GetSemiMajorAxis() - orbit->GetAphelionDistance()) *
                 kLightCenturiesPerAU;
    fPerihelionRate = orbit->GetPerihelionRate();
    ComputeOrbitReach();
}

// Finds the length of the body's shadow cone by similar triangles. For a satellite the distance
// that counts is its planet's from the Sun, so the walk up the parents keeps the largest
// perihelion: of 0.0026 and 0.98 it takes 0.98. With distance 1, radius 0.001 and a Sun radius of
// 0.005 the cone is 0.25 long, and the factor 1.1 makes it about 0.275. Only parents already
// linked are seen.
void TStaticPlanet::ComputeOrbitReach()
{
    double largestPerihelion = 0;
    for (const TPlanetNode* node = this; node != nullptr && node->GetID() != kSunID;
         node = node->GetParent()) {
        const auto* body = dynamic_cast<const TStaticPlanet*>(node);
        if (body == nullptr || body->fOrbit.get() == nullptr)
            continue;
        const TOrbitalElements* orbit = body->fOrbit.get();
        largestPerihelion = std::max(largestPerihelion,
                                     2 * orbit->GetSemiMajorAxis() - orbit->GetAphelionDistance());
    }
    // The small term keeps a body as large as the Sun from dividing by zero.
    fUmbraLength = 1.1 * largestPerihelion * fRadius / (kShadowSunRadius - fRadius + 1e-6);
}

// A change anywhere below counts too, and the search stops at the first one. Picture drafts do not
// count until TakePictureDrafts sets fPicturesChanged.
Boolean TStaticPlanet::NeedsSaving() const
{
    if (fChanged || fPicturesChanged || fMarkedForDeletion)
        return true;
    for (const TPlanetNode* child : fChildren) {
        const auto* body = dynamic_cast<const TStaticPlanet*>(child);
        if (body != nullptr && body->NeedsSaving())
            return true;
    }
    return false;
}

// Lists a parent before its children. Either list may be nil to leave it out, and a changed body
// that is also marked for deletion goes on both.
void TStaticPlanet::CollectChangedBodies(std::vector<TStaticPlanet*>* deleteList,
                                         std::vector<TStaticPlanet*>* saveList)
{
    if (saveList != nullptr && (fChanged || fPicturesChanged))
        saveList->push_back(this);
    if (deleteList != nullptr && fMarkedForDeletion)
        deleteList->push_back(this);
    for (TPlanetNode* child : fChildren) {
        if (auto* body = dynamic_cast<TStaticPlanet*>(child))
            body->CollectChangedBodies(deleteList, saveList);
    }
}

void TStaticPlanet::WriteExpandedStates(LStream& stream) const
{
    stream.WriteInt32(fObjectID);
    // A body without children is stored as closed, whatever its flag says. No end mark is written,
    // since the method calls itself for the children; ReadExpandedStates stops at an id of 0.
    stream.WriteBoolean(!fChildren.empty() && fExpanded);
    for (const TPlanetNode* child : fChildren) {
        if (const auto* body = dynamic_cast<const TStaticPlanet*>(child))
            body->WriteExpandedStates(stream);
    }
}

void TStaticPlanet::ReadExpandedStates(LStream& stream)
{
    for (;;) {
        const SInt32 id = stream.ReadInt32();
        if (id == 0 || stream.HasFailed())
            return;
        // Read before the look-up, so that the entry of a body that is not in the tree is consumed
        // whole and the next id is read from its proper place.
        const Boolean expanded = stream.ReadBoolean();
        if (auto* body = dynamic_cast<TStaticPlanet*>(FindPlanetByID(id)))
            body->fExpanded = expanded;
    }
}

double TStaticPlanet::RecomputeInterval(double rate)
{
    // The time to move 0.02 degrees; a body that hardly moves is refreshed
    // once a unit, one that races at least every 0.001 unit.
    constexpr double kStepRadians = 0.00034906585039886593;
    constexpr double kShortestInterval = 0.0002737850787132101;
    const double x = std::fabs(rate);
    // The rate is in degrees: at 0.5 per unit, 0.02 degrees take 0.04 unit. The test against 1e-8
    // avoids a division by zero, and the 100000 put in its place is cut to 1 below.
    double interval = x > 1e-8 ? kStepRadians / (x * kRadiansPerDegree) : 100000;
    if (interval > 1)
        interval = 1;
    if (interval < kShortestInterval)
        interval = 0.001;
    return interval;
}

namespace {

// The first id from candidate on that no body of the tree holds, within 1 to
// 2^31-1; the tick count alone may repeat (two bodies within one tick, or a
// count that wrapped) and may exceed a signed id.
SInt32 UnusedPlanetID(TPlanetNode& anyNode, UInt32 candidate)
{
    TPlanetNode* root = &anyNode;
    while (root->GetParent() != nullptr)
        root = root->GetParent();
    // Clearing the top bit keeps the id positive: 0x80000005 becomes 5. An id of 0 is avoided
    // because it ends the list that ReadExpandedStates reads.
    SInt32 id = SInt32(candidate & UInt32(kLargestPlanetID));
    if (id == 0)
        id = 1;
    while (root->FindPlanetByID(id) != nullptr)
        id = (id == kLargestPlanetID) ? 1 : id + 1;
    return id;
}

// The first picture id from the tick count's own on, within the user bodies'
// block, that no body of the tree uses: a body's pictures are found by that
// id, so two bodies made within the same ten thousand ticks must not share it.
SInt16 UnusedUserPictureID(TPlanetNode& anyNode, UInt32 ticks)
{
    TPlanetNode* root = &anyNode;
    while (root->GetParent() != nullptr)
        root = root->GetParent();
    std::vector<TPlanetNode*> nodes;
    root->CollectSubtree(nodes);
    std::vector<bool> used(kUserPictureCount, false);
    for (TPlanetNode* node : nodes) {
        const auto* body = dynamic_cast<TStaticPlanet*>(node);
        // Nodes of another class get slot -1, and ids outside the block give a slot outside 0 to
        // 9999; both are passed over below.
        const SInt32 slot = body != nullptr ? body->GetPictureID() - kFirstUserPictureID : -1;
        if (slot >= 0 && slot < kUserPictureCount)
            used[size_t(slot)] = true;
    }
    SInt32 slot = SInt32(ticks % UInt32(kUserPictureCount));
    // Tick count 123456 starts at slot 3456, id 14456, and tries 14457 next if that is taken.
    // After slot 9999 it goes on at 0. The count of tries ends the loop when the whole block is
    // used; the starting slot is then shared.
    for (SInt32 tried = 0; tried < kUserPictureCount && used[size_t(slot)]; ++tried)
        slot = (slot + 1) % kUserPictureCount;
    return SInt16(kFirstUserPictureID + slot);
}

} // namespace

// The new body knows its parent's id but is not linked into the tree here; that and its ownership
// are left to the caller. The parent does change: its fChildBodyCount goes up.
TStaticPlanet* TStaticPlanet::NewUserBody(TStaticPlanet& parent)
{
    const UInt32 ticks = TbTickCount();
    auto* body = new TStaticPlanet(kUserBodyKind, UnusedPlanetID(parent, ticks), parent.GetID());
    body->fPictureID = UnusedUserPictureID(parent, ticks);
    body->fColourIconID = body->fPictureID;
    body->fPictureFile = -1;
    const bool aboutSun = parent.GetID() == kSunID;
    body->fColour1 = aboutSun ? PlanetColour{56797, 56797, 65535} : parent.fColour1;
    body->fColour2 = PlanetColour{65535, 0, 0};
    body->fBodyType = 3;
    body->fHidden = true;
    Str255 name;
    TbGetIndexedString(name, kNewBodyStrings, kNewBodyNameItem);
    body->SetPlanetName(name);

    double radius = kMinUserBodyRadius;
    if (aboutSun) {
        body->fMass = kMinUserBodyMass;
        body->fMagnitudeH = 600;
        body->fSecondMagnitude = 0;
    } else {
        // A satellite gets a millionth of its parent's mass and a hundredth of its radius, but no
        // less than the smallest user body has.
        body->fMass = std::max(parent.fMass * 1.0000000000000002e-06, kMinUserBodyMass);
        radius = std::max(parent.fRadius * 0.01, kMinUserBodyRadius);
        body->fMagnitudeH = SInt16(parent.fMagnitudeH + 1200);
        body->fSecondMagnitude = SInt16(parent.fSecondMagnitude + 1200);
    }
    // Set field by field because SetRadius would replace the mass chosen above with one worked out
    // from the diameter.
    body->fRadius = radius;
    body->fDiameter = 2 * radius;
    body->fRadiusSquared = radius * radius;
    body->fReach = radius;
    body->fPoleRA[0] = parent.fPoleRA[0];
    body->fPoleDec[0] = parent.fPoleDec[0];
    body->fRecomputeInterval = kUserBodyRecomputeInterval;

    // Each further child starts a little further out, so that new bodies do
    // not sit on one another.
    const SInt32 n = ++parent.fChildBodyCount;
    // About a parent of one solar mass the first child starts at 1.1 AU and the second at 1.2. For
    // light parents the other two terms take over, keeping the orbit at least a fifth of the
    // parent's radius above its surface.
    const double q = std::max({std::sqrt(parent.fMass) * (n * 0.1 + 1), kMinUserBodyPerihelion,
                               1.2 * parent.fRadius});
    double inclinationDegrees = 0;
    if (!aboutSun && parent.fOrbit.get() != nullptr) {
        ElementRecord record;
        // A satellite takes the inclination of its parent's orbit; the record holds radians, while
        // the new elements are given degrees.
        parent.fOrbit.get()->ComputeElements(record, 0);
        inclinationDegrees = record.inclination * kDegreesPerRadian;
    }
    body->SetOrbit(new TSmallBodyElements(0, q, 90, 0, inclinationDegrees, kJ2000,
                                          parent.fMass));
    // Needs the orbit set just before, as it throws without one.
    body->UpdateFromOrbit();
    // One turn per orbit: the body keeps one face to its parent.
    body->fWRate = 628.3185307179587 / body->fOrbit.get()->GetOrbitalPeriod(0);
    return body;
}

namespace {

// The picture id in file, looked for without loading it. A handle this
// look-up made is let go again; one that was loaded already belongs to
// whoever loaded it (a picture being drawn, or one just pasted and not yet
// written) and is left alone.
Boolean HasPicture(SInt16 file, SInt16 pictureID)
{
    // A file that is not open must not let the look-up fall to whichever
    // file happens to be current.
    if (file == 0)
        return false;
    // Leaves this file current; ReloadTextures saves the previous one and puts it back after its
    // look-ups.
    TbUseResourceFile(file);
    if (TbResError() != noErr)
        return false;
    Handle picture = TbGetResourceInCurrentFile(kPictureType, pictureID);
    if (picture == nullptr)
        return false;
    // ReloadTextures has turned loading off, so a handle without data is one that this look-up
    // made.
    if (*picture == nullptr)
        TbReleaseResource(picture);
    return true;
}

Boolean InPastedLimits(SInt32 size)
{
    return size >= kSmallestPastedPicture && size <= kLargestPastedPicture;
}

Boolean FitsTexture(PicHandle picture)
{
    QDRect frame;
    // A negative handle size is raised to 0 before the conversion, where it would turn into a huge
    // unsigned length.
    if (picture == nullptr || *picture == nullptr ||
        !ReadPictureFrame(reinterpret_cast<const UInt8*>(*picture),
                          std::size_t(std::max<SInt32>(TbGetHandleSize(picture), 0)), frame))
        return false;
    const SInt32 width = SInt32(frame.right) - frame.left;
    const SInt32 height = SInt32(frame.bottom) - frame.top;
    // A frame with its edges reversed gives a negative size and fails here too.
    return InPastedLimits(width) && InPastedLimits(height);
}

Boolean TemporaryPictFileOpen()
{
    // The file object can exist while its resource fork is closed, which shows as a reference of
    // -1.
    return sTemporaryPictFile != nullptr && sTemporaryPictFile->GetResourceFileRef() != -1;
}

} // namespace

// Fails in two ways: it throws when the folder or the path cannot be had, but returns quietly when
// memory runs out. Callers therefore catch the exception and also test TemporaryPictFileOpen
// afterwards.
void TStaticPlanet::OpenTemporaryPictFile()
{
    if (TemporaryPictFileOpen())
        return;
    // A file object left from a failed attempt is made afresh.
    delete sTemporaryPictFile;
    sTemporaryPictFile = nullptr;
    char folder[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof folder, folder);
    // Windows returns 0 on failure and the needed length when the buffer is too small, so both
    // mean that the folder holds no usable path.
    if (length == 0 || length >= sizeof folder)
        Throw_(dirNFErr);
    FileSpec spec;
    const OSErr err = MakeFileSpecFromPath(std::string(folder, length) + kTemporaryPictFileName, spec);
    // A missing file is no error at this point; it is created below.
    if (err != noErr && err != fnfErr)
        Throw_(err);
    sTemporaryPictFile = new (std::nothrow) LFile(spec);
    if (sTemporaryPictFile == nullptr) {
        SignalString_("No mem?");
        return;
    }
    if (err == fnfErr)
        sTemporaryPictFile->CreateResourceFile(kTemporaryPictCreator, kTemporaryPictType, 0);
    sTemporaryPictFile->OpenResourceFile(kFileReadWritePermission);
}

// Opens the file if need be. When that fails it falls back to the body's own picture file, so the
// caller gets a reference either way.
SInt16 TStaticPlanet::GetTemporaryPictFileRef()
{
    if (!TemporaryPictFileOpen()) {
        try {
            OpenTemporaryPictFile();
        } catch (ExceptionCode) {
            // Reported where thrown; the checks below say what it means here.
        }
    }
    if (sTemporaryPictFile == nullptr) {
        SignalString_("Hey we have pasted a pict but have no temporary file?!");
        return fPictureFile;
    }
    if (sTemporaryPictFile->GetResourceFileRef() == -1) {
        SignalString_("Hey we have temporary file with a closed resource fork!");
        return fPictureFile;
    }
    return sTemporaryPictFile->GetResourceFileRef();
}

// Unlike GetTemporaryPictFileRef, this opens nothing and reports nothing; -1 means there is no
// open file.
SInt16 TStaticPlanet::GetOpenTemporaryPictFileRef()
{
    return TemporaryPictFileOpen() ? sTemporaryPictFile->GetResourceFileRef() : SInt16(-1);
}

void TStaticPlanet::CloseTemporaryPictFileForTesting()
{
    if (sTemporaryPictFile == nullptr)
        return;
    sTemporaryPictFile->CloseResourceFile();
    delete sTemporaryPictFile;
    sTemporaryPictFile = nullptr;
}

SInt16 TStaticPlanet::SurfacePicture() const
{
    return SInt16(fPictureID + kSurfacePictureOffset);
}

SInt16 TStaticPlanet::AtmospherePicture() const
{
    return SInt16(fPictureID + kAtmospherePictureOffset);
}

SInt16 TStaticPlanet::PictureFileOrTemporary(Boolean pasted)
{
    return pasted ? GetTemporaryPictFileRef() : fPictureFile;
}

// Returns the reference of the file that holds the picture, not a picture id; the next two methods
// do the same.
SInt16 TStaticPlanet::GetMapPictureID()
{
    return PictureFileOrTemporary(fMapPasted);
}

// A cleared surface draft leaves the map picture to be drawn, from its file.
SInt16 TStaticPlanet::GetSurfacePictureID()
{
    if (fSurfaceDraft.id != 0)
        return fSurfaceDraft.id > 0 ? GetTemporaryPictFileRef() : GetMapPictureID();
    return PictureFileOrTemporary(fSurfacePasted);
}

SInt16 TStaticPlanet::GetAtmospherePictureID()
{
    // A waiting draft decides before the pasted flag does, so a cleared draft points to the body's
    // own file even if a picture was pasted earlier.
    return PictureFileOrTemporary(fAtmosphereDraft.id > 0 || (fAtmosphereDraft.id == 0 && fAtmospherePasted));
}

Boolean TStaticPlanet::CheckPastedPicture(SInt16 pictureID)
{
    Boolean fits = false;
    // The file is not opened for the check: while it is closed, the picture counts as not fitting
    // and the user hears the two beeps.
    if (TemporaryPictFileOpen()) {
        const SInt16 savedFile = TbCurrentResourceFile();
        TbUseResourceFile(sTemporaryPictFile->GetResourceFileRef());
        fits = FitsTexture(TbGetPicture(pictureID));
        TbUseResourceFile(savedFile);
    }
    if (!fits) {
        TbBeep(kPastedPictureBeep);
        TbBeep(kPastedPictureBeep);
    }
    return fits;
}

TStaticPlanet::EPastedBitmap TStaticPlanet::StorePastedBitmap(SInt16 pictureID, const void* block,
                                                              std::size_t size)
{
    TPictureImage image;
    if (TbReadDeviceIndependentBitmap(block, size, image) != EBitmapRead::complete)
        return EPastedBitmap::unreadable;
    // Checked before the picture is made, so that a huge bitmap costs no
    // second copy.
    if (!InPastedLimits(image.width) || !InPastedLimits(image.height))
        return EPastedBitmap::wrongSize;
    // The handle belongs to this method until TbAddResource succeeds; the paths that fail before
    // or after that dispose of it.
    Handle picture = TbNewImagePicture(image);
    if (picture == nullptr)
        return EPastedBitmap::unreadable;
    try {
        OpenTemporaryPictFile();
    } catch (ExceptionCode) {
        // Told below: without the file there is nowhere to keep the picture.
    }
    if (!TemporaryPictFileOpen()) {
        SignalString_("No temporary folder for the pasted picture; nothing was pasted");
        TbDisposeHandle(picture);
        return EPastedBitmap::notStored;
    }
    // Clears the id first, so that the file does not end up with two pictures under one number.
    DeleteTemporaryPicture(pictureID);
    const SInt16 savedFile = TbCurrentResourceFile();
    const SInt16 file = sTemporaryPictFile->GetResourceFileRef();
    TbUseResourceFile(file);
    TbAddResource(picture, kPictureType, pictureID, nullptr);
    OSErr err = TbResError();
    if (err == noErr) {
        TbUpdateResourceFile(file);
        err = TbResError();
        // Taken out of the file again after a failed write, so that the handle is no longer a
        // resource when it is disposed of below.
        if (err != noErr)
            TbRemoveResource(picture);
    }
    TbUseResourceFile(savedFile);
    if (err != noErr) {
        SignalString_("The pasted picture could not be written to the temporary file");
        TbDisposeHandle(picture);
        return EPastedBitmap::notStored;
    }
    return EPastedBitmap::stored;
}

void TStaticPlanet::DeleteTemporaryPicture(SInt16 pictureID)
{
    try {
        // Opened even for a deletion, because the file may still hold a picture under this id from
        // an earlier run.
        OpenTemporaryPictFile();
    } catch (ExceptionCode) {
        return;   // no file, so no picture to remove
    }
    if (!TemporaryPictFileOpen())
        return;
    const SInt16 savedFile = TbCurrentResourceFile();
    const SInt16 file = sTemporaryPictFile->GetResourceFileRef();
    TbUseResourceFile(file);
    Handle old = TbGetResourceInCurrentFile(kPictureType, pictureID);
    if (old != nullptr) {
        // Removing detaches the handle from the file, and only then may it be disposed of; the
        // update writes the removal to disk.
        TbRemoveResource(old);
        TbDisposeHandle(old);
        TbUpdateResourceFile(file);
    }
    TbUseResourceFile(savedFile);
}

namespace {

// Drafts lie above every picture id a body can have (a user body's base is
// below 21000, its atmosphere picture 10000 above it).
constexpr SInt16 kFirstDraftPicture = 31000;
constexpr SInt16 kLastDraftPicture = 32766;
// Shared by the bodies, as the temporary file is. An id goes in once its picture is stored and
// comes out when the draft is replaced, cleared, taken or dropped. There is room for 1767 drafts
// at once.
std::set<SInt16> sDraftsInUse;

// A draft id no living draft holds; a picture left at it by an earlier run
// is replaced when the draft is stored. 0 when every one is taken.
SInt16 NewDraftID()
{
    for (SInt16 id = kFirstDraftPicture; id <= kLastDraftPicture; ++id)
        if (!sDraftsInUse.contains(id))
            return id;
    return 0;
}

} // namespace

Boolean TStaticPlanet::PasteDraftPicture(Boolean surface, const void* block, std::size_t size,
                                         EPastedBitmap& outResult)
{
    const SInt16 id = NewDraftID();
    if (id == 0) {
        SignalString_("No picture id is free for the pasted picture; nothing was pasted");
        outResult = EPastedBitmap::notStored;
        return false;
    }
    // The new picture is stored under a fresh id before the old draft is deleted, so a failed
    // paste leaves the old draft showing. With draft 31000 in place, a second paste gets 31001 and
    // then frees 31000.
    outResult = StorePastedBitmap(id, block, size);
    if (outResult != EPastedBitmap::stored)
        return false;
    sDraftsInUse.insert(id);
    SInt16& draft = Draft(surface);
    if (draft > 0) {
        DeleteTemporaryPicture(draft);
        sDraftsInUse.erase(draft);
    }
    draft = id;
    ReloadTextures();
    return true;
}

void TStaticPlanet::ClearDraftPicture(Boolean surface)
{
    SInt16& draft = Draft(surface);
    if (draft > 0) {
        DeleteTemporaryPicture(draft);
        sDraftsInUse.erase(draft);
    }
    // Not 0, which would mean no draft and bring the body's own picture back into view.
    draft = kNoDraftPicture;
    ReloadTextures();
}

SInt16 TStaticPlanet::ShownPictureID(Boolean surface) const
{
    const SInt16 draft = Draft(surface);
    // The result can be kNoDraftPicture, which is not a picture to look up; ReloadTextures tests
    // for it.
    if (draft != 0)
        return draft;
    return surface ? SurfacePicture() : AtmospherePicture();
}

Boolean TStaticPlanet::HasPictureDrafts() const
{
    return fSurfaceDraft.id != 0 || fAtmosphereDraft.id != 0;
}

void TStaticPlanet::TakePictureDrafts()
{
    if (!HasPictureDrafts())
        return;
    for (const Boolean surface : {true, false}) {
        SInt16& draft = Draft(surface);
        if (draft == 0)
            continue;
        const SInt16 own = surface ? SurfacePicture() : AtmospherePicture();
        // Done for a cleared draft as well: the pasted flag then points to the temporary file,
        // where nothing is found under this id, and so the picture stays cleared. For a new
        // picture it frees the id that the move needs.
        DeleteTemporaryPicture(own);
        if (draft > 0) {
            MoveTemporaryPicture(draft, own);
            sDraftsInUse.erase(draft);
        }
        draft = 0;
        if (surface)
            fSurfacePasted = true;
        else
            fAtmospherePasted = true;
        // Makes NeedsSaving and CollectChangedBodies report the body; its own picture file is not
        // written here.
        fPicturesChanged = true;
    }
    ReloadTextures();
}

// Undoes the drafts alone: pictures taken earlier, their pasted flags and fPicturesChanged stay as
// they are.
void TStaticPlanet::DropPictureDrafts()
{
    if (!HasPictureDrafts())
        return;
    for (const Boolean surface : {true, false}) {
        SInt16& draft = Draft(surface);
        if (draft > 0) {
            DeleteTemporaryPicture(draft);
            sDraftsInUse.erase(draft);
        }
        draft = 0;
    }
    ReloadTextures();
}

void TStaticPlanet::MoveTemporaryPicture(SInt16 from, SInt16 to)
{
    if (!TemporaryPictFileOpen()) {
        SignalString_("The temporary picture file closed under a pasted picture");
        return;
    }
    const SInt16 savedFile = TbCurrentResourceFile();
    const SInt16 file = sTemporaryPictFile->GetResourceFileRef();
    TbUseResourceFile(file);
    Handle picture = TbGetResourceInCurrentFile(kPictureType, from);
    if (picture == nullptr) {
        SignalString_(("Pasted picture " + std::to_string(from) + " is missing").c_str());
        TbUseResourceFile(savedFile);
        return;
    }
    // The same handle is detached and added again under the new id, so the picture data is not
    // copied. The caller must have cleared the new id first, as TakePictureDrafts does.
    TbRemoveResource(picture);
    TbAddResource(picture, kPictureType, to, nullptr);
    if (TbResError() != noErr) {
        SignalString_("The pasted picture could not be written to the temporary file");
        TbDisposeHandle(picture);
    }
    TbUpdateResourceFile(file);
    TbUseResourceFile(savedFile);
}

void TStaticPlanet::PasteSurfacePicture()
{
    // The picture must already be in the temporary file under the body's own surface id; this
    // checks its size and marks it as pasted.
    if (CheckPastedPicture(SurfacePicture()))
        MarkSurfacePasted();
}

void TStaticPlanet::PasteAtmospherePicture()
{
    if (CheckPastedPicture(AtmospherePicture()))
        MarkAtmospherePasted();
}

void TStaticPlanet::MarkSurfacePasted()
{
    fSurfacePasted = true;
    fPicturesChanged = true;
    ReloadTextures();
}

void TStaticPlanet::MarkAtmospherePasted()
{
    fAtmospherePasted = true;
    fPicturesChanged = true;
    ReloadTextures();
}

void TStaticPlanet::ReloadTextures()
{
    // Dropped first, so that a body whose pictures are gone ends up without a texture.
    fTexture.reset(nullptr);
    const SInt16 savedFile = TbCurrentResourceFile();
    // With loading off, the look-ups find out whether a picture exists without reading its data.
    // It must be turned on again below, or later look-ups would get empty handles.
    TbSetResourceLoading(false);
    SInt16 surface = refNum_Undefined;
    const SInt16 surfaceID = ShownPictureID(true);
    const SInt16 atmosphereID = ShownPictureID(false);
    // The surface picture goes before the map picture, which has the plain fPictureID. A cleared
    // draft skips the first look-up and so falls back to the map.
    if (surfaceID != kNoDraftPicture && HasPicture(GetSurfacePictureID(), surfaceID))
        surface = surfaceID;
    else if (HasPicture(GetMapPictureID(), fPictureID))
        surface = fPictureID;
    const SInt16 atmosphere = atmosphereID != kNoDraftPicture && HasPicture(GetAtmospherePictureID(), atmosphereID)
                                  ? atmosphereID
                                  : refNum_Undefined;
    TbSetResourceLoading(true);
    TbUseResourceFile(savedFile);
    // One picture is enough for a texture; the one that is missing is passed as refNum_Undefined.
    if ((surface != refNum_Undefined || atmosphere != refNum_Undefined) && gBodyTextureMaker != nullptr)
        fTexture.reset(gBodyTextureMaker(surface, atmosphere));
}
