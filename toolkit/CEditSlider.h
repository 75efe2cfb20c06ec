// A slider and a float field side by side, picking one real number over a
// range: dragging the slider rewrites the field and typing in the field
// moves the slider, each without the other's answer coming back. Receivers
// hear every change as the edit slider's pane ID, with the code of the child
// that changed ('Edit', 'Slid' or msg_SliderTracking) as the parameter, a
// value and not a pointer.
#pragma once

#include "core/LSender.h"
#include "toolkit/LView.h"

class CFloatField;
class CSlider;

// The pane IDs and value messages of the two children.
constexpr SInt32 kEditSliderFieldID = FourCharCode("Edit");
constexpr SInt32 kEditSliderSliderID = FourCharCode("Slid");

// The slider's own range: the real range is cut into this many steps.
constexpr SInt32 kEditSliderSteps = 1000;

class CEditSlider : public LView, public LReceiver, public LSender {
public:
    static constexpr OSType kClassID = FourCharCode("ESli");

    // The pane and view records, then the field's width and its decimal
    // places; builds both children.
    explicit CEditSlider(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    // The pair is one pane to whoever looks for the pane under a point.
    LPane* DeepestSubpaneAt(SInt32 h, SInt32 v) const override;
    void ReceiveMessage(SInt32 message, void* parameter) override;

    // The range first, then the value; nothing is drawn by the range alone.
    void SetRangeAndValue(double value, double minimum, double maximum);
    double GetEditSliderValue();
    void SetEditSliderValue(double value);
    void SetMinimumValue(double minimum);
    void SetMaximumValue(double maximum);

    CFloatField* GetFieldForTesting() const { return mField; }
    CSlider* GetSliderForTesting() const { return mSlider; }

private:
    void MakeChildren(SInt16 fieldWidth, SInt16 decimalPlaces);
    // The slider's step nearest below the value, 0 for an empty range.
    SInt32 SliderValueOf(double value) const;
    void MoveSliderTo(double value);
    void FieldChanged();
    void SliderMoved(SInt32 message, SInt32 sliderValue);
    void RecomputeStep();

    CFloatField* mField = nullptr;
    CSlider* mSlider = nullptr;
    double mMinimum = 0.0;
    double mMaximum = 0.0;
    double mSliderStep = 0.0;
};

// Registers the slider and the edit slider under their class IDs.
void RegisterSliderClasses();
