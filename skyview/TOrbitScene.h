// The sky view of the orbit editor's preview. It can show its sky twice,
// side by side: split, the pane is cut into two halves with a white line
// between them, the sky is drawn for the left half and the same image is
// copied into the right one. Commands 7004 (one sky) and 7005 (two).
#pragma once

#include "skyview/TScene.h"

constexpr CommandT cmd_OrbitSingleView = 7004;
constexpr CommandT cmd_OrbitSplitView = 7005;

class TOrbitScene : public TScene {
public:
    TOrbitScene(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, Boolean split, TSituation* situation,
                double centreLatitude, double centreLongitude, double scale);

    void GrowFrame(SInt32 dw, SInt32 dh, Boolean refresh) override;
    // View records of version 3 on carry the split flag after the scene's.
    void ReadViewState(LStream* stream, SInt32 version) override;
    void WriteViewState(LStream* stream, SInt32 version) override;
    void GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                          StringPtr name) override;
    Boolean HandleCommand(CommandT command, void* parameter) override;

    void DrawScene(const QDRect& rect, SInt16 mode) override;
    void EndSceneDrawing() override;
    // Split: an update of either half redraws the left half's image.
    void GetSkyPortRect(QDRect& outRect) override;
    void GetSkySize(SInt16& outWidth, SInt16& outHeight) const override;
    void GetSkyRect(QDRect& outRect) const override;

    Boolean IsSplit() const { return fSplitView; }
    // Where the right half's copy goes, relative to the left half.
    QDPoint GetSplitOffset() const { return fSplitOffset; }
    const QDRect& GetLeftHalfRect() const { return fLeftHalfRect; }
    const QDRect& GetRightHalfRect() const { return fRightHalfRect; }

private:
    void UpdateSplitRects();
    void SetSplit(Boolean split);

    QDPoint fSplitOffset{0, 0};
    QDRect fLeftHalfRect{0, 0, 0, 0};
    QDRect fRightHalfRect{0, 0, 0, 0};
    Boolean fSplitView = false;
    Boolean fDrawingSecondHalf = false;
};
