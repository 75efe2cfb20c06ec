/*
 * Reads and writes the parts of a sky document that surround its situation and view records. A
 * reader takes the head first, then the situation record, then the view count, because each call
 * starts where the last one left the stream. Writing does the whole sequence in one call.
 */
#include "skyview/SkyDocumentFile.h"

#include "core/LStream.h"
#include "core/UDebugging.h"
#include "astronomy/TSituationModel.h"
#include "skyview/TOptionSet.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"


SSkyDocumentHead ReadSkyDocumentHead(LStream& stream)
{
    SSkyDocumentHead head;
    head.fVersion = stream.ReadInt32();
    // A failed read must be caught before the version is judged, or it could be reported as a
    // wrong version.
    stream.ThrowIfFailed();
    if (head.fVersion < kOldestDocumentVersion)
        Throw_(err_FileTooOld);
    if (head.fVersion > kCurrentDocumentVersion)
        Throw_(err_FileTooNew);
    // Version 19 has no window state, so the record keeps its zeroed value; version 20 has one.
    head.fHasWindowState = head.fVersion >= kFirstWindowStateVersion;
    if (head.fHasWindowState)
        ReadWindowStateRecord(stream, head.fWindowState);
    stream.ThrowIfFailed();
    return head;
}

SInt32 ReadSkyDocumentViewCount(LStream& stream, SInt32 version)
{
    // Nothing is read for version 2, so the stream does not move.
    if (version < kFirstViewCountVersion)
        return 1;
    const SInt32 count = stream.ReadInt32();
    stream.ThrowIfFailed();
    if (count < 1) {
        SignalString_("A sky document names no sky view");
        Throw_(err_NilPointer);
    }
    return count;
}

std::vector<TScene*> ScenesOfSituation(const TSituation* situation)
{
    std::vector<TScene*> scenes;
    // The scene list may not exist, which gives an empty result.
    if (TScene::sSceneList == nullptr)
        return scenes;
    for (TScene* scene : *TScene::sSceneList)
        if (scene->fSituation == situation)
            scenes.push_back(scene);
    return scenes;
}

void WriteSkyDocument(LStream& stream, const WindowState& window, TSituation& situation,
                      const std::vector<TScene*>& views)
{
    // Tested before the first write, so a refused document leaves the stream untouched.
    if (views.empty())
        Throw_(err_NilPointer);
    stream.WriteInt32(kCurrentDocumentVersion);
    WriteWindowStateRecord(stream, window);
    situation.WriteSituation(&stream, kCurrentDocumentVersion);
    stream.WriteInt32(SInt32(views.size()));
    for (TScene* view : views)
        view->WriteViewState(&stream, kCurrentDocumentVersion);
    // Write failures are checked once, after the last record, so the output counts as whole only
    // if this returns.
    stream.ThrowIfFailed();
}
