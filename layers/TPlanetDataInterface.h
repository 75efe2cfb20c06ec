// The planet data of the run: the planet data files of the data folder (the
// built-in solar-system file and the user body files) and the stored tree of
// bodies read from them. Situations build their run-time trees from it, and
// the bodies the user added, changed or removed in the orbit editor are
// saved into user body files from it.
//
// Planet data file, big-endian:
//   0 kind (2), 1 file class (1 the built-in file, 2 a user body file),
//   5 section length L, 9 the section block (the series data of the
//   built-in bodies; L is 0 in user body files), 9 + L the record count N,
//   13 + L the N records, each a kind byte, a body length and the body
//   (PlanetRecordReader.h).
// A user body file keeps the pictures of its bodies in its resource part:
// 'PICT' p (map), p + 5000 (surface), p + 10000 (atmosphere) for picture
// id p, each named " planet pict".
#pragma once

#include "astronomy/TStaticPlanet.h"
#include "core/UDebugging.h"

#include <string>
#include <vector>

class LFileStream;
class TDynamicPlanet;
class TPlanetNode;
class TSituationModel;
class TTime;

constexpr UInt8 kPlanetDataKind = 2;
constexpr SInt32 kBuiltInPlanetFileClass = 1;
constexpr SInt32 kUserBodyFileClass = 2;
constexpr SInt32 kPlanetFileHeaderSize = 13;   // kind, class, section length, count

// Thrown, after a report naming the file and what is wrong with it, when a
// planet data file is refused.
constexpr ExceptionCode err_BadPlanetFile = 0x706C466C;   // 'plFl'

// String list of the user body files' save dialog; the modal dialog that
// tells that saving the bodies failed.
constexpr SInt16 kUserBodyStrings = 10042;
constexpr SInt16 kUserBodySaveTitleItem = 4;
constexpr SInt16 kUserBodyFileNameItem = 5;
constexpr SInt16 kSaveFailedDialog = 3057;

struct SPlanetFileHeader {
    UInt8 fKind = kPlanetDataKind;
    SInt32 fFileClass = kUserBodyFileClass;
    SInt32 fSectionLength = 0;
    SInt32 fRecordCount = 0;
};

// Where a body's record is or goes: the file and its record number (from 1).
struct SBodyPlace {
    LFileStream* fFile = nullptr;
    SInt32 fRecord = 0;
};

class TPlanetDataInterface {
public:
    TPlanetDataInterface();
    // Deletes the stored tree, then every file.
    virtual ~TPlanetDataInterface();
    TPlanetDataInterface(const TPlanetDataInterface&) = delete;
    TPlanetDataInterface& operator=(const TPlanetDataInterface&) = delete;

    // Takes file (its data part open) for good. Its header and the frames
    // of its records are checked first: a file that is no sound planet data
    // file is reported by name, deleted, and false answered. Otherwise its
    // resource part is opened read-only (none is fine) and the file kept.
    Boolean AddFileStream(LFileStream* file);
    // Builds the stored tree from every file, in the order added. A file
    // with a damaged record is reported by name, gives no body and is
    // deleted. True when the tree has a root (the Sun); without one the
    // program has no solar system to run on.
    Boolean LoadPlanets();
    TStaticPlanet* GetSun() const { return fStaticSun; }
    const std::vector<LFileStream*>& GetFileStreams() const { return fFileStreams; }

    // A run-time body of every stored body for the situation, linked as the
    // stored tree is; its root, or nil without a stored tree.
    TDynamicPlanet* BuildDynamicPlanets(TTime* time, TSituationModel* situation);

    // Whether a stored body is to be saved, or deleted, in a user body file.
    Boolean HasUnsavedBodies() const;
    // Saves the flagged bodies, then deletes those marked for deletion. A
    // failure ends the work and shows dialog 3057; the flags of the bodies
    // not done stay set.
    void SaveBodyChanges();

    // File operations.
    //
    // Reads the header from the start of stream, leaving the marker on the
    // first record; what it says is not checked here.
    static void ReadPlanetFileHeader(LStream& stream, SPlanetFileHeader& outHeader);
    // Writes the header at the start, leaving the section block untouched.
    static void WritePlanetFileHeader(LStream& stream, const SPlanetFileHeader& header);
    // Reads and checks the header of file: the kind, the class, the section
    // and the count must fit the file. A refusal is reported naming the file
    // and err_BadPlanetFile thrown.
    static void ReadCheckedHeader(LFileStream& file, SPlanetFileHeader& outHeader);
    // Every record of file, in file order, appended to list; a skipped
    // (deleted) record appends nil when keepEmpty is set, so that positions
    // are record numbers. A damaged file is reported naming it (and the
    // record) and err_BadPlanetFile thrown; nothing is appended then.
    static void ReadPlanetStream(LFileStream& file, std::vector<TStaticPlanet*>& list,
                                 Boolean keepEmpty);
    // Links node under the first entry of list that holds its parent id.
    // False for a root (parent id 0); true otherwise, also when no entry
    // holds the parent (the node then hangs under nothing).
    static Boolean LinkToParent(TPlanetNode* node, const std::vector<TPlanetNode*>& list);
    // Links every entry; the last root in list order, or nil.
    static TPlanetNode* FindRootNode(const std::vector<TPlanetNode*>& list);
    // The name of file for messages.
    static std::string FileName(const LFile& file);

    // The file and record number where body is saved: the record holding
    // its id, else a new record of the user body file beside its parent, of
    // the first user body file, or of a new one (the save dialog). False
    // when there is none (no file holds the parent, or the dialog was
    // cancelled).
    Boolean FindFileForBody(const TStaticPlanet& body, SBodyPlace& outPlace);
    // The file holding a record of id, and the record number; false when none.
    Boolean FindFileHoldingBody(SInt32 id, SBodyPlace& outPlace);
    // Writes body as record n of file. When n is past the count, the record
    // is appended and the count raised. A record rewritten in place that
    // would change length is marked deleted and the body appended instead, so
    // that no later record is overwritten.
    static void WriteBodyRecord(LFileStream& file, TStaticPlanet& body, SInt32 recordNumber);
    // Overwrites the kind byte of record n with the deleted kind.
    static void MarkRecordDeleted(LFileStream& file, SInt32 recordNumber);

protected:
    // Each may throw; SaveBodyChanges shows the failure.
    virtual void SaveBody(TStaticPlanet& body);
    virtual void DeleteBody(TStaticPlanet& body);
    // Asks for the file with the save dialog, which starts in the folder of
    // the first file, and makes it; nil when cancelled.
    virtual LFileStream* CreateUserBodyFile();
    // Dialog 3057, modal, until a button is hit.
    virtual void ShowSaveFailure();

private:
    void SaveBodyPictures(LFileStream& file, TStaticPlanet& body);
    // Closes and reopens the resource part with permission, making it when
    // it is missing and create is set; the bodies that drew their pictures
    // from the old reference take the new one.
    void ReopenResources(LFileStream& file, SInt8 permission, Boolean create);
    void ReopenData(LFileStream& file, SInt8 permission);

    std::vector<LFileStream*> fFileStreams;   // owned
    TStaticPlanet* fStaticSun = nullptr;       // owned with the whole tree
};
