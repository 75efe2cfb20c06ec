/*
 * Keeps a slider and a number field showing the same real value, converting between that value and
 * whole slider steps. A change in either child arrives in ReceiveMessage, is copied to the other
 * child while receiving is stopped, and is then announced to the view's own receivers. The field
 * holds the value that callers read; the slider holds it cut to a step.
 */
#include "toolkit/CEditSlider.h"

#include "core/LStream.h"
#include "core/UClassRegistry.h"
#include "toolkit/CNumberField.h"
#include "toolkit/CSlider.h"
#include "toolkit/UReanimator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr SInt16 kFieldTextTraitsID = 131;
constexpr SInt16 kFieldMaxChars = 20;
constexpr SInt16 kSliderGap = 5;
constexpr SInt16 kSliderBodyHeight = 17;

// Messages that carry a code rather than a pointer.
void* CodeParameter(SInt32 code)
{
    return reinterpret_cast<void*>(std::intptr_t(code));
}

} // namespace

CEditSlider::CEditSlider(LStream& stream) : LView(stream)
{
    const SInt16 fieldWidth = stream.ReadInt16();
    const SInt16 decimalPlaces = stream.ReadInt16();
    // Both ends are still 0 here, so the step is 0 until a range is set.
    RecomputeStep();
    MakeChildren(fieldWidth, decimalPlaces);
}

void* CEditSlider::CreateFromStream(LStream* stream)
{
    return static_cast<LPane*>(new CEditSlider(*stream));
}

void CEditSlider::MakeChildren(SInt16 fieldWidth, SInt16 decimalPlaces)
{
    // In a view 200 wide with a field of 50, the slider is 145 wide and the field starts at 150.
    const SPaneInfo sliderInfo{kEditSliderSliderID, SInt16(mWidth - fieldWidth - kSliderGap), mHeight, true, true,
                               {},
                               1,
                               (mHeight - kSliderBodyHeight) / 2,
                               0,
                               this};
    mSlider = new CSlider(sliderInfo, kEditSliderSliderID, 0, 0, kEditSliderSteps);
    mSlider->CompleteBuild();
    mSlider->AddReceiver(this);

    const SPaneInfo fieldInfo{kEditSliderFieldID, fieldWidth, mHeight, true, true, {}, mWidth - fieldWidth, 0, 0, this};
    mField = new CFloatField(fieldInfo, 0.0, decimalPlaces, kFieldTextTraitsID, kFieldMaxChars, true,
                             kEditSliderFieldID, gDefaultSuper);
    mField->CompleteBuild();
    mField->AddReceiver(this);
}

LPane* CEditSlider::DeepestSubpaneAt(SInt32, SInt32) const
{
    return nullptr;
}

// --- Range and value -----------------------------------------------------------------

void CEditSlider::RecomputeStep()
{
    // A range of 0 to 5 gives 0.005 a step.
    mSliderStep = (mMaximum - mMinimum) / kEditSliderSteps;
}

void CEditSlider::SetMinimumValue(double minimum)
{
    mMinimum = minimum;
    RecomputeStep();
}

void CEditSlider::SetMaximumValue(double maximum)
{
    mMaximum = maximum;
    RecomputeStep();
}

void CEditSlider::SetRangeAndValue(double value, double minimum, double maximum)
{
    SetMinimumValue(minimum);
    SetMaximumValue(maximum);
    SetEditSliderValue(value);
}

double CEditSlider::GetEditSliderValue()
{
    // Read from the field, not the slider, so digits finer than one step survive. Text that is no
    // number is replaced in the field by this call.
    return mField->GetFieldNumber();
}

// Kept to the slider's range before the truncation, so that no number
// however far out (nor an empty range) makes an integer it cannot hold.
SInt32 CEditSlider::SliderValueOf(double value) const
{
    const double span = mMaximum - mMinimum;
    // A NaN span differs from 0 and passes this test; the isnan test below catches it.
    if (!(span != 0.0))
        return 0;
    // With a range of 0 to 5, 1.234 gives 246.8 and so step 246.
    const double steps = kEditSliderSteps * (value - mMinimum) / span;
    if (std::isnan(steps))
        return 0;
    return SInt32(std::trunc(std::clamp(steps, 0.0, double(kEditSliderSteps))));
}

void CEditSlider::MoveSliderTo(double value)
{
    mSlider->SetValue(SliderValueOf(value));
}

void CEditSlider::SetEditSliderValue(double value)
{
    // Without this, messages from the two children could come back through ReceiveMessage and be
    // announced as if the user had made the change.
    StReceivingStopped quiet(*this);
    mField->SetFieldNumber(value);
    MoveSliderTo(value);
}

// --- Messages from the children ------------------------------------------------------

void CEditSlider::ReceiveMessage(SInt32 message, void* parameter)
{
    // The slider's parameter is read as a pointer to its value; the field's is not used, as
    // FieldChanged asks the field itself.
    if (message == kEditSliderFieldID)
        FieldChanged();
    else if (message == msg_SliderTracking || message == kEditSliderSliderID)
        SliderMoved(message, *static_cast<SInt32*>(parameter));
}

void CEditSlider::FieldChanged()
{
    {
        StReceivingStopped quiet(*this);
        MoveSliderTo(mField->GetFieldNumber());
    }
    NotifyReceivers(GetPaneID(), CodeParameter(kEditSliderFieldID));
    mField->FocusForDrawing();
}

void CEditSlider::SliderMoved(SInt32 message, SInt32 sliderValue)
{
    // Over 2 to 4, step 500 gives 2 + 500 * 0.002 = 3. The upper bound stops rounding in the step
    // from carrying the last one past the maximum.
    const double value = std::min(mMinimum + sliderValue * mSliderStep, mMaximum);
    {
        StReceivingStopped quiet(*this);
        mField->SetFieldNumber(value);
    }
    mField->DrawInRegion(nullptr);
    NotifyReceivers(GetPaneID(), CodeParameter(message));
    // Drawing the field and telling the receivers can move the drawing focus, and the slider's
    // next drag step draws without focusing first.
    mSlider->FocusForDrawing();
}

// --- Registration --------------------------------------------------------------------

void RegisterSliderClasses()
{
    RegisterClassCreator(CSlider::kClassID, CSlider::CreateFromStream);
    RegisterClassCreator(CEditSlider::kClassID, CEditSlider::CreateFromStream);
}
