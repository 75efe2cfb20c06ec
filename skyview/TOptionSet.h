// The application's option set: a current and a default option list that
// pair up every option record of the program (the situation settings first,
// then each layer handler's current and saved records). Options move between
// a situation and the lists by collecting and applying, between the lists
// and options files by writing and reading, and between the two lists by
// resetting and storing.
#pragma once

#include "core/LItemArray.h"
#include "toolbox/TbFiles.h"
#include "toolbox/ToolboxTypes.h"

#include <memory>
#include <string>

class LMenu;
class LStream;
class TLayerHandlerList;
class TOption;
class TSituation;

// Options files: their version now, and the oldest and newest read.
constexpr SInt32 kOptionsFileVersion = 20;
constexpr SInt32 kOldestOptionsFileVersion = 3;

// Errors of an options file too old or too new to be read.
constexpr SInt32 err_FileTooOld = 10000;
constexpr SInt32 err_FileTooNew = 10001;

// The "Use Options" submenu and its commands.
constexpr SInt16 kUseOptionsMenuID = 3;
constexpr SInt32 cmd_DefaultOptions = 4501;
constexpr SInt32 cmd_OtherOptions = 4506;
constexpr SInt32 cmd_FirstOptionsFile = 4700;

// A list of TOption pointers that does not own them.
class TOptionList : public LItemArray {
public:
    TOptionList() = default;
    void Append(TOption* option);
    // The record at index (1-based); nil outside the list.
    TOption* OptionAt(ArrayIndexT index) const;
};

// Reads a list stored at version into list: each stored record's values go
// to the first record of list that belongs to the same layer. Throws when
// the stream is cut short or holds a record a version 2 list cannot skip.
void ReadOptionList(TOptionList& list, LStream* stream, SInt32 version);
// Writes the records with their lengths (entries of any version have them).
void WriteOptionList(const TOptionList& list, LStream* stream, SInt32 version);

class TOptionSet {
public:
    // Builds the lists over the handlers (nil: the situation settings
    // only), loads the default options and makes them current.
    explicit TOptionSet(TLayerHandlerList* handlers);
    // Saves the default options file.
    virtual ~TOptionSet();
    TOptionSet(const TOptionSet&) = delete;
    TOptionSet& operator=(const TOptionSet&) = delete;

    void ReadCurrentOptions(LStream* stream, SInt32 version);
    // A new stream holding the current options at the options files'
    // version, rewound: the state a settings action or a dialog's Cancel
    // goes back to.
    std::unique_ptr<LStream> MakeSnapshot() const;
    void WriteCurrentOptions(LStream* stream, SInt32 version) const;

    void CollectFromSituation(TSituation* situation);
    void ApplyToSituation(TSituation* situation, Boolean updateHandlerFlags);
    void ResetCurrentToDefaults();
    void StoreCurrentAsDefaults();
    void SetDefaultsOfDefaults();
    void SetInfoDefaultsOfCurrent();
    TOption* FindCurrentOption(SInt32 serial) const;

    void GetDefaultCommandStatus(SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                                 UInt16& outMark, StringPtr name);
    Boolean HandleDefaultCommand(SInt32 command);

    // Writes the current options to the file, replacing what it held only
    // once the new contents are whole on the disk.
    void SaveOptionsFile(const FileSpec& file);
    // True when the file was read. On failure the current options are what
    // they were and the user is told why (unless the file is just missing).
    Boolean LoadOptionsFile(const FileSpec& file);
    // True when an options file was chosen and read.
    Boolean AskOpenOptionsFile();
    // True when the user chose where the options were saved.
    Boolean AskSaveOptionsFile();
    // True when the file of the "Use Options" item was found and read.
    Boolean UseOptionsItem(SInt32 command);
    // A default options file that cannot be read is set aside under
    // another name, since the defaults written at the end of the run would
    // replace it; the options start from their built-in defaults.
    void LoadDefaultOptions();
    void SaveDefaultOptions();
    // The damaged default options file and where it was set aside; both
    // empty when none was. Telling the user is the program's: the option
    // set shows no message at start-up.
    const std::string& GetDamagedDefaultsPath() const { return fDamagedDefaultsPath; }
    const std::string& GetSetAsideDefaultsPath() const { return fSetAsideDefaultsPath; }
    // Needs no option set: the menu is built before the set is made.
    static void RebuildUseOptionsMenu();

    // The records the Options dialog lists.
    const TOptionList& GetCurrentList() const { return fCurrentList; }
    const TOptionList& CurrentListForTesting() const { return fCurrentList; }
    const TOptionList& DefaultListForTesting() const { return fDefaultList; }

private:
    void BuildLists();
    // The handlers' records and the situation's layers.
    void AppendHandlerOptions();
    void RestoreHandlerOptions();
    void SaveHandlerOptions();
    void SaveLayersToHandlers(TSituation* situation);
    void LoadLayersFromHandlers(TSituation* situation, Boolean updateHandlerFlags);

    void WriteOptionsFile(const FileSpec& file) const;
    void ReadOptionsFile(const FileSpec& file);
    // The default options file in the options folder; false without the
    // folder.
    Boolean GetDefaultOptionsFile(Boolean create, FileSpec& outFile);

    TOptionList fCurrentList;
    TOptionList fDefaultList;
    TLayerHandlerList* fHandlerList;
    std::string fDamagedDefaultsPath;
    std::string fSetAsideDefaultsPath;
};

// Lists the options files of folder (nil: none) in the "Use Options" menu,
// after its "Default" item, in place of those listed before.
void FillUseOptionsMenu(LMenu& menu, const std::string* folder);

// The item of the options-file messages (string list 10030) that tells of
// error; 0 when the user is not told (the file is simply not there).
SInt16 OptionsFileMessageItem(SInt32 error);

extern TOptionSet* gOptionSet;
