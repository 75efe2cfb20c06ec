// Sliders: controls that map their value linearly onto a horizontal track
// and follow the mouse while the button is held. During a drag the slider
// announces every value it passes (msg_SliderTracking) without changing its
// own value; the release sets the value and sends the value message.
// CSliderBase holds the mapping and the tracking; CSlider draws a grooved
// track with an icon as its thumb.
#pragma once

#include "toolkit/LControlPane.h"

// Sent during a drag; the parameter points to the value under the mouse.
constexpr SInt32 msg_SliderTracking = 12111;

// The colour icon of the program file drawn as every slider's thumb.
constexpr SInt16 kSliderThumbIconID = 2200;

class CSliderBase : public LControlPane {
public:
    CSliderBase(const SPaneInfo& info, SInt32 valueMessage, SInt32 value, SInt32 minimum, SInt32 maximum);
    // The control record only.
    explicit CSliderBase(LStream& stream);

    // Draws the new position first, then sets the value as any control.
    void SetValue(SInt32 value) override;
    void DrawContent() override;
    void EnabledHook() override;
    void DisabledHook() override;
    // Around the thumb of the current value, a pixel wider on each side.
    Boolean PointInPressPart(QDPoint localPoint, SInt16 part) override;
    // Always ends in PressDone, wherever the button was released.
    Boolean TrackPress(SInt16 part, QDPoint localPoint) override;
    void PressFeedback(SInt16 part, Boolean inside, Boolean wasInside) override;
    void PressDone(SInt16 part) override;

    virtual void DrawSliderTrack(SInt32 value) = 0;
    virtual void DrawSliderThumb(SInt32 value) = 0;
    virtual QDRect SliderThumbRect(SInt32 value) = 0;

    // The horizontal local position of a value on the track, and back.
    // Values and positions beyond the track's ends give its ends.
    SInt32 ValueToTrackPosition(SInt32 value);
    SInt32 TrackPositionToValue(SInt32 h);
    // Pixels kept free at each end of the frame.
    void SetTrackInset(SInt16 inset) { mTrackInset = inset; }

    SInt32 GetTrackedValueForTesting() const { return mTrackedValue; }

protected:
    static constexpr SInt32 kNotTracking = -1;

private:
    // The track's ends: the local frame less the inset at each side.
    void TrackEnds(SInt32& left, SInt32& right);
    void DrawAt(SInt32 value);
    // Draws the slider at the value after clearing the thumb shown at
    // another.
    void MoveThumb(SInt32 shown, SInt32 value);

    // A flag of its own rather than the value -1, which a range below zero
    // may well hold.
    Boolean mDragging = false;
    SInt32 mTrackedValue = kNotTracking;
    SInt16 mTrackInset = 0;
};

class CSlider : public CSliderBase {
public:
    static constexpr OSType kClassID = FourCharCode("PSli");

    CSlider(const SPaneInfo& info, SInt32 valueMessage, SInt32 value, SInt32 minimum, SInt32 maximum);
    explicit CSlider(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    void DrawSliderTrack(SInt32 value) override;
    void DrawSliderThumb(SInt32 value) override;
    // The 32-pixel square centred on the value's position and on the
    // frame's top edge.
    QDRect SliderThumbRect(SInt32 value) override;

private:
    QDRect TrackRect();
};
