// Controls: panes that hold a 32-bit value between a minimum and a maximum
// and tell their receivers when it changes, by sending their value message
// with a pointer to a copy of the new value. They also carry the press
// protocol of drawn buttons: find the part under a click, follow the held
// mouse with feedback, and act when the button is released inside the part.
#pragma once

#include "core/LSender.h"
#include "toolkit/LPane.h"

// Sent by radio-like controls each time they are set on; the parameter is
// the control.
constexpr SInt32 msg_ControlSignalOn = 203;

class LControlPane : public LPane, public LSender {
public:
    LControlPane(const SPaneInfo& info, SInt32 valueMessage, SInt32 value, SInt32 minimum,
                 SInt32 maximum);
    // After the pane record: value message, value, minimum and maximum. The
    // value is kept as read, even outside the range.
    explicit LControlPane(LStream& stream);
    ~LControlPane() override;

    SInt32 GetValue() const override { return mValue; }
    // Clamps to the range (the minimum winning when the range is inverted)
    // and sends the value message only when the value changes.
    void SetValue(SInt32 value) override;
    void HandleClick(const SClickRecord& click) override;

    virtual void AddToValue(SInt32 delta);
    virtual void SetMinimum(SInt32 minimum);
    virtual void SetMaximum(SInt32 maximum);
    // Shows a press and its release without the mouse, then acts on it;
    // only an enabled, shown control does.
    virtual void FlashPress(SInt16 part);
    virtual SInt16 FindPressPart(QDPoint localPoint);
    virtual Boolean PointInPressPart(QDPoint localPoint, SInt16 part);
    // Follows the mouse while the button is held; true when it was released
    // inside the part.
    virtual Boolean TrackPress(SInt16 part, QDPoint localPoint);
    virtual void PressFeedback(SInt16 part, Boolean inside, Boolean wasInside) {}
    virtual void PressDone(SInt16 part) {}
    virtual void SendValueMessage();

    SInt32 GetValueMessage() const { return mValueMessage; }
    SInt32 GetMinimum() const { return mMinimum; }
    SInt32 GetMaximum() const { return mMaximum; }

protected:
    // The value kept to the range, the minimum tested first.
    SInt32 ClampToRange(SInt32 value) const;
    // The point of a button release still waiting in the queue, in local
    // coordinates; false when there is none.
    Boolean WaitingReleasePoint(QDPoint& localPoint) const;

    SInt32 mValueMessage = 0;
    SInt32 mValue = 0;
    SInt32 mMinimum = 0;
    SInt32 mMaximum = 0;
};
