// Sky documents made by the running application for its tests: New with
// the flow of time stopped at a fixed date, so that the picture stays, the
// sky drawn and captured at either depth, and the documents deleted after
// each test.
#pragma once

#include "application_program.h"

#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/Vectors.h"
#include "layers/TPlanetLayer.h"
#include "renderer/TProjector.h"
#include "astronomy/TSituationModel.h"
#include "astronomy/TTimeFlowHost.h"
#include "core/LFile.h"
#include "core/LHandleStream.h"
#include "core/LUndoer.h"
#include "renderer/TScreenEnvironment.h"
#include "skyview/TCorvanelDoc.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/TSkyWindow.h"
#include "toolkit/LDocApplication.h"
#include "toolbox/TbMemory.h"
#include "toolkit/LWindow.h"
#include "toolkit/w_DragDrop.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace AppProgram {

// Above the sky, the toolbar; below it and to its right, the readouts and
// the scroll bars.
constexpr int kToolbarBand = 40;
constexpr int kBottomBand = 24;

inline std::string FullPath(const std::string& name)
{
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof folder, folder);
    return std::string(folder) + "\\" + name;
}

inline FileSpec SpecOf(const std::string& name)
{
    FileSpec spec{};
    MakeFileSpecFromPath(FullPath(name), spec);
    return spec;
}

// The shown modal window, if any.
inline LWindow* ShownModal()
{
    for (LWindow* window : LWindow::WindowList())
        if (window->HasAttribute(windAttr_Modal) && window->IsShownOnScreen())
            return window;
    return nullptr;
}

// The depths the sky is drawn and captured at: the screen's 32 bits, and
// 16 as a 16-bit display holds it.
constexpr OSType kDepths[] = {kPixelFormatBGRA, kPixelFormatL565};

inline std::string DepthText(OSType format)
{
    return format == kPixelFormatL565 ? "16" : "32";
}

// What was written to the stream, as bytes; the stream is left empty.
inline std::vector<UInt8> TakeStreamBytes(LHandleStream& stream)
{
    Handle data = stream.GiveUpHandle();
    std::vector<UInt8> bytes(reinterpret_cast<const UInt8*>(*data),
                             reinterpret_cast<const UInt8*>(*data) + TbGetHandleSize(data));
    TbDisposeHandle(data);
    return bytes;
}

// How light a pixel is: its three components added.
inline int Light(const TRgbPixel& p)
{
    return p.red + p.green + p.blue;
}

class SkyDocuments : public ApplicationProgram {
protected:
    // The point (h, v) of the pane's frame on the screen.
    static POINT ScreenPointOf(LPane* pane, SInt16 h, SInt16 v)
    {
        QDRect frame{};
        pane->ComputePortFrame(frame);
        QDPoint point{SInt16(frame.top + v), SInt16(frame.left + h)};
        pane->PortPointToScreen(point);
        return POINT{point.h, point.v};
    }

    static INPUT MouseInput(POINT screen, DWORD flags)
    {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dx = LONG(screen.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1));
        input.mi.dy = LONG(screen.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1));
        input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
        return input;
    }

    // Presses the button on the pane and, once the drag it starts runs,
    // moves from inside the drag's own loop: past the system's drag
    // distance first, then in steps to the point, resting there before
    // letting go. Each input waits until the drag has taken the one before,
    // as a hand is slower than the program however busy the machine is.
    // False when no drag ran; the button is let go all the same.
    static bool DragWithTheMouse(LPane* from, POINT to)
    {
        const POINT start = ScreenPointOf(from, 10, 8);
        const int beyond = std::max(GetSystemMetrics(SM_CXDRAG), GetSystemMetrics(SM_CYDRAG)) + 2;
        const POINT away{start.x + (to.x >= start.x ? beyond : -beyond), start.y};
        std::vector<INPUT> script{MouseInput(away, 0)};
        for (int step = 1; step <= 8; ++step)
            script.push_back(
                MouseInput({away.x + (to.x - away.x) * step / 8, away.y + (to.y - away.y) * step / 8}, 0));
        for (int rest = 0; rest < 4; ++rest)
            script.push_back(MouseInput(to, 0));
        script.push_back(MouseInput(to, MOUSEEVENTF_LEFTUP));
        size_t next = 0;
        bool ran = false;
        constexpr DWORD kDragDeadlineMs = 60000;
        const std::vector<LWindow*> asideFloaters = SetAsideWindowsOver(from, start);
        SetCursorPos(start.x, start.y);
        TInModalLoop moves(
            [&] {
                ran = ran || LRunningDrag::Current() != nullptr;
                MSG waiting{};
                const bool taken =
                    PeekMessageA(&waiting, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE | PM_NOYIELD) == 0;
                if (ran && taken && next < script.size())
                    SendInput(1, &script[next++], sizeof(INPUT));
                return next == script.size() && (GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0;
            },
            kDragDeadlineMs);
        INPUT press = MouseInput(start, MOUSEEVENTF_LEFTDOWN);
        SendInput(1, &press, sizeof press);
        PumpUntil([&] { return moves.StepDone(); }, kDragDeadlineMs);
        if ((GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0) {
            INPUT release = MouseInput(to, MOUSEEVENTF_LEFTUP);
            SendInput(1, &release, sizeof release);
        }
        for (LWindow* floater : asideFloaters)
            floater->ShowPane();
        PumpUntilIdle();
        return ran;
    }

    // Floaters that earlier tests left over the point stay above every
    // document window, so a press there would reach them: they are hidden
    // for the drag, and the caller shows them again.
    static std::vector<LWindow*> SetAsideWindowsOver(LPane* pane, POINT point)
    {
        std::vector<LWindow*> aside;
        const HWND own = GetAncestor(pane->GetWin32Window(), GA_ROOT);
        for (int tries = 0; tries < 8; ++tries) {
            const HWND over = GetAncestor(WindowFromPoint(point), GA_ROOT);
            LWindow* window = over != nullptr && over != own ? LWindow::FindWindowByHandle(over) : nullptr;
            if (window == nullptr)
                break;
            window->HidePane();
            PumpUntilIdle();
            aside.push_back(window);
        }
        return aside;
    }

    void TearDown() override
    {
        // Deleted, not closed: closing the last one would quit.
        for (TCorvanelDoc* document : std::vector<TCorvanelDoc*>(TCorvanelDoc::GetDocumentList()))
            delete document;
        PumpUntilIdle();
        ApplicationProgram::TearDown();
    }

    // A new document whose time stands still, so that its picture stays:
    // at 18:30 UT on 15 December 2026 the sky of the data folder's home
    // place is in late twilight, a deep blue whatever the hour of the run.
    static constexpr double kStillDate = 2461390.2708333;

    static std::pair<TCorvanelDoc*, HWND> NewStillDocument(const std::string& title)
    {
        PostCommand(cmd_New);
        HWND window = WaitForWindow(title);
        if (window == nullptr || TCorvanelDoc::GetDocumentList().empty())
            return {nullptr, nullptr};
        TCorvanelDoc* document = TCorvanelDoc::GetDocumentList().back();
        TSituation* situation = document->GetSituation();
        situation->fTime->SetFlowCommand(cmd_StopTime, false);
        situation->fTime->SetFlowingDate(kStillDate, situation);
        PumpUntilIdle();
        return {document, window};
    }

    // The evening of the Orion views: a new still document at latitude +40
    // degrees, longitude 0, on 2000 January 15 at 21 h UT, in the local
    // horizon frame without the horizon drawn, looking at the local
    // direction (x north, y west, z up), so many radians across. Nil
    // members when the document could not be made.
    struct TOrionEvening {
        TCorvanelDoc* document = nullptr;
        HWND window = nullptr;
        TSituation* situation = nullptr;
        TScene* scene = nullptr;
    };
    static TOrionEvening OpenOrionEvening(TVector direction, double fieldWidth)
    {
        constexpr double kOrionEvening = 2451559.375;
        constexpr double kLatitude = 0.6981317007977318;   // 40 degrees
        TOrionEvening view;
        auto [document, window] = NewStillDocument("1");
        auto* skyWindow = document != nullptr ? dynamic_cast<TSkyWindow*>(document->GetWindow()) : nullptr;
        auto* location = document != nullptr ? dynamic_cast<TPlanetLocation*>(document->GetSituation()->fXLocation)
                                             : nullptr;
        if (skyWindow == nullptr || location == nullptr)
            return view;
        view = TOrionEvening{document, window, document->GetSituation(), skyWindow->GetScene()};
        location->SetLatitude(kLatitude);
        location->SetLongitude(0, false);
        view.situation->fTime->SetFlowingDate(kOrionEvening, view.situation);
        view.situation->fLocalizer->SetOrientation(cmd_LocalOrientation);
        view.situation->fPlanetLayer->fHorizonOptions.HideOption();
        direction.NormalizeVector();
        TFixedVector seen;
        view.situation->fLocalizer->FrameToView(frame_Local, TFixedVector(direction), seen);
        view.scene->fProjector->SetCentreVector(&seen, true);
        VRect sky;
        view.scene->GetSkyVRect(sky);
        view.scene->fProjector->SetScale((sky.right - sky.left) / fieldWidth);
        view.scene->ForceRedraw();
        PumpUntilIdle();
        return view;
    }

    // The document's window with its sky drawn at the depth and captured
    // at it.
    // Centres the view on a J2000 direction, its sky's width spanning the
    // field (radians), and draws it.
    void AimView(TScene* scene, const TFixedVector& centre, double fieldWidth)
    {
        scene->fProjector->CentreOnVector(kEquatorJ2000Frame, &centre, true);
        VRect sky;
        scene->GetSkyVRect(sky);
        scene->fProjector->SetScale((sky.right - sky.left) / fieldWidth);
        scene->ForceRedraw();
        scene->InvalidateFrame();
        PumpUntilIdle();
    }

    // Undo from the Edit menu with the sky view the target.
    static void UndoIn(TScene* view)
    {
        ASSERT_TRUE(LCommander::ChangeTarget(view));
        PostCommand(cmd_Undo);
        PumpUntilIdle();
    }

    // Whether the commander (a situation) has a step to undo.
    static bool CanUndoIn(LCommander* commander)
    {
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        Str255 name{};
        commander->DispatchCommandStatus(cmd_Undo, enabled, usesMark, mark, name);
        return enabled;
    }

    static TRgbImage CaptureSky(TCorvanelDoc* document, HWND window, const std::string& name, OSType format)
    {
        auto* skyWindow = dynamic_cast<TSkyWindow*>(document->GetWindow());
        EXPECT_NE(skyWindow, nullptr);
        if (skyWindow != nullptr)
            skyWindow->GetScene()->fScreenEnvironment->SetRequestedFormat(format);
        return CaptureToPng(window, name + "-" + DepthText(format) + ".png", format);
    }
};

// Where the view's middle, its centre direction, is drawn: in the client
// pixels of its window.
inline POINT ViewMiddlePixel(TScene* scene)
{
    TFixedVector centre{};
    scene->fProjector->GetCentre(kEquatorJ2000Frame, centre);
    QDPoint local{};
    scene->fProjector->ProjectToQDPoint(kEquatorJ2000Frame, &centre, &local);
    scene->LocalPointToPort(local);
    return POINT{local.h, local.v};
}

// How far the middle of the brightest spot within the radius round the
// point lies from it, the larger of the two offsets: the mean place of the pixels there at
// least nine tenths as light as the lightest. A star's dot of several
// equal pixels is then placed by its middle, not by its first pixel.
inline double BrightSpotOffset(const TRgbImage& image, POINT point, int radius)
{
    const auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < image.width && y < image.height; };
    int lightest = 0;
    for (int y = point.y - radius; y <= point.y + radius; ++y)
        for (int x = point.x - radius; x <= point.x + radius; ++x)
            if (inside(x, y))
                lightest = std::max(lightest, Light(image.At(x, y)));
    double sumX = 0, sumY = 0;
    int count = 0;
    for (int y = point.y - radius; y <= point.y + radius; ++y)
        for (int x = point.x - radius; x <= point.x + radius; ++x)
            if (inside(x, y) && 10 * Light(image.At(x, y)) >= 9 * lightest) {
                sumX += x;
                sumY += y;
                ++count;
            }
    return std::max(std::abs(sumX / count - point.x), std::abs(sumY / count - point.y));
}

// The pixels of the sky that differ between two captures of one window;
// the toolbar and the readouts show which window is active and are left
// out.
inline int SkyPixelsDiffering(const TRgbImage& a, const TRgbImage& b)
{
    if (a.width != b.width || a.height != b.height)
        return a.width * a.height + 1;
    int differing = 0;
    for (int y = kToolbarBand; y < a.height - kBottomBand; ++y)
        for (int x = 0; x < a.width - kBottomBand; ++x)
            differing += a.At(x, y) == b.At(x, y) ? 0 : 1;
    return differing;
}

} // namespace AppProgram
