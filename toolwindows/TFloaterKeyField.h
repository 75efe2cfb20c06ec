// A field of a floater view, edited from the keyboard rather than through an
// edit control: while it is the target it is highlighted, arrow keys, '+'
// and '-' step its value, and typed characters build a new value, a pause
// of two seconds starting a new one. The field keeps no value of its own:
// it changes the record its owner view holds and tells the view when the
// record must be written into the situation.
#pragma once

#include "core/LCommander.h"
#include "toolkit/LPane.h"

class TFloaterView;

// The commands the arrow keys arrive as once the accelerators mapped them.
enum : CommandT {
    cmd_FloaterFieldUp = 6107,
    cmd_FloaterFieldDown = 6108,
};

class TFloaterKeyField : public LPane, public LCommander {
public:
    // The ticks after which a typed character starts a new value.
    static constexpr UInt32 kTypingTimeout = 120;
    // The cursor shown over a field.
    static constexpr SInt16 kFieldCursorID = 309;

    // The superview in info is the owner view; the super commander is
    // normally the view's tab chain.
    TFloaterKeyField(const SPaneInfo& info, LCommander* super);
    ~TFloaterKeyField() override;

    // LPane operations.
    void HandleClick(const SClickRecord& click) override;
    void ChooseCursor(QDPoint point, const EventRecord& event) override;

    // LCommander operations.
    Boolean HandleCommand(CommandT command, void* parameter) override;
    Boolean HandleKey(const EventRecord& event) override;
    void TargetGained() override;
    void TargetLost() override;

    // Operations added by key fields: each changes the owner's record and
    // answers true when the owner must then write the record.
    virtual Boolean IncrementValue() = 0;
    virtual Boolean DecrementValue() = 0;
    // startNew: the character begins a new value rather than extending the
    // one being typed. False when the character is not taken.
    virtual Boolean TypeCharacter(char character, Boolean startNew) = 0;

    TFloaterView* GetOwnerView() const { return fOwnerView; }

protected:
    // Called first by every field's DrawContent: highlights the target
    // field and puts the pen on the text's baseline.
    void PrepareFieldDrawing();

private:
    void Step(Boolean up);
    // The owner writes the record when asked to, then shows it again.
    void RefreshOwner(Boolean apply);
    void EndEditing();

    TFloaterView* fOwnerView = nullptr;
    UInt32 fLastKeyTick = 0;
};
