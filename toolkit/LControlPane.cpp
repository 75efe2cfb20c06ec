/*
 * Keeps a value within its range and announces changes, and runs the press protocol. HandleClick
 * finds a part, TrackPress follows the mouse with feedback, and PressDone acts if the release was
 * inside; FlashPress plays the same steps without a mouse. Subclasses override single steps.
 */
#include "toolkit/LControlPane.h"

#include "core/LStream.h"
#include "toolbox/TbKeys.h"
#include "toolbox/TbTime.h"

namespace {

constexpr UInt32 kFlashTicks = 8;

} // namespace

LControlPane::LControlPane(const SPaneInfo& info, SInt32 valueMessage, SInt32 value, SInt32 minimum,
                           SInt32 maximum)
    : LPane(info), mValueMessage(valueMessage), mValue(value), mMinimum(minimum), mMaximum(maximum)
{
}

LControlPane::LControlPane(LStream& stream) : LPane(stream)
{
    mValueMessage = stream.ReadInt32();
    mValue = stream.ReadInt32();
    mMinimum = stream.ReadInt32();
    mMaximum = stream.ReadInt32();
}

LControlPane::~LControlPane() = default;

SInt32 LControlPane::ClampToRange(SInt32 value) const
{
    // With an inverted range of 10 to 5, a value of 7 gives 10.
    if (value < mMinimum)
        return mMinimum;
    if (value > mMaximum)
        return mMaximum;
    return value;
}

void LControlPane::SetValue(SInt32 value)
{
    value = ClampToRange(value);
    if (value == mValue)
        return;
    // Stored before sending, so that a receiver calling GetValue gets the new value.
    mValue = value;
    SendValueMessage();
}

void LControlPane::AddToValue(SInt32 delta)
{
    SetValue(mValue + delta);
}

void LControlPane::SetMinimum(SInt32 minimum)
{
    // The limit must change first, because SetValue clamps to it: raising the minimum from 0 to 10
    // moves a value of 5 to 10 and sends the message.
    mMinimum = minimum;
    if (mValue < minimum)
        SetValue(minimum);
}

void LControlPane::SetMaximum(SInt32 maximum)
{
    mMaximum = maximum;
    if (mValue > maximum)
        SetValue(maximum);
}

void LControlPane::SendValueMessage()
{
    if (mValueMessage == 0)
        return;
    // A copy, so that a receiver writing through the pointer cannot change the control.
    SInt32 value = mValue;
    NotifyReceivers(mValueMessage, &value);
}

// --- Pressing -----------------------------------------------------------------------

void LControlPane::HandleClick(const SClickRecord& click)
{
    const SInt16 part = FindPressPart(click.localPoint);
    if (part <= 0)
        return;
    FocusForDrawing();
    if (TrackPress(part, click.localPoint))
        PressDone(part);
}

SInt16 LControlPane::FindPressPart(QDPoint)
{
    return 1;
}

Boolean LControlPane::PointInPressPart(QDPoint localPoint, SInt16)
{
    LocalPointToPort(localPoint);
    return FrameContainsPoint(localPoint.h, localPoint.v);
}

Boolean LControlPane::TrackPress(SInt16 part, QDPoint localPoint)
{
    PressFeedback(part, true, false);
    Boolean inside = true;
    QDPoint point = localPoint;
    while (TbMouseStillDown()) {
        GetMouseInLocal(point);
        const Boolean before = inside;
        inside = PointInPressPart(point, part);
        PressFeedback(part, inside, before);
    }
    // The last polled point may be older than the release, so a waiting button-up message replaces
    // it; without one the polled point decides.
    WaitingReleasePoint(point);
    return PointInPressPart(point, part);
}

Boolean LControlPane::WaitingReleasePoint(QDPoint& localPoint) const
{
    MSG release{};
    // PM_NOREMOVE leaves the release in the queue for the normal event handling.
    if (!PeekMessageA(&release, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE))
        return false;
    QDPoint point{SInt16(release.pt.y), SInt16(release.pt.x)};
    ScreenPointToPort(point);
    PortPointToLocal(point);
    localPoint = point;
    return true;
}

void LControlPane::FlashPress(SInt16 part)
{
    if (!IsEnabledAndShown())
        return;
    PressFeedback(part, true, false);
    TbDelayTicks(kFlashTicks);
    PressFeedback(part, false, true);
    PressDone(part);
}
