// The whole sky document file: its version, the window it was shown in, the
// situation record and the records of the situation's sky views. The file
// is read and written in one piece; a save goes to a temporary file beside
// the document, which replaces it only once it is whole, so that a failed
// or interrupted save leaves the old document as it was.
//
// The file on the disk is read and written by w_SkyDocumentBytes.h.
//
// Layout (big-endian): version int32; from version 20 the window-state
// record (10 bytes); the situation record; from version 3 the view count
// int32; the view records. A version 2 file keeps its single view record
// inside the situation record.
#pragma once

#include "skyview/WindowState.h"
#include "toolbox/ToolboxTypes.h"

#include <vector>

class LStream;
class TScene;
class TSituation;

// The oldest version a document is read in; it is written in
// kCurrentDocumentVersion, the newest.
constexpr SInt32 kOldestDocumentVersion = 2;
// Versions from which a part of the file is there.
constexpr SInt32 kFirstWindowStateVersion = 20;
constexpr SInt32 kFirstViewCountVersion = 3;

// What comes before the situation record.
struct SSkyDocumentHead {
    SInt32 fVersion = 0;
    Boolean fHasWindowState = false;
    WindowState fWindowState{};
};

// Reads the version (throwing err_FileTooOld or err_FileTooNew when
// it is out of range) and, when the file has one, the window state; the
// stream is left at the situation record.
SSkyDocumentHead ReadSkyDocumentHead(LStream& stream);

// How many view records follow the situation record (a version 2 file has
// one, inside it). A count below one is refused: a document has a view.
SInt32 ReadSkyDocumentViewCount(LStream& stream, SInt32 version);

// The sky views that show the situation, in the order they were made.
std::vector<TScene*> ScenesOfSituation(const TSituation* situation);

// Writes the whole file in the newest version. A situation without sky
// views throws err_NilPointer: its file could not be opened again.
void WriteSkyDocument(LStream& stream, const WindowState& window, TSituation& situation,
                      const std::vector<TScene*>& views);
