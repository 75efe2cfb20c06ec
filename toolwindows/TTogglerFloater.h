// The display-toggles window: one row per display layer, a toggle that shows
// or hides the layer in the active sky view and, for layers with options, a
// button that opens the Options dialog at that layer's panel. The layer
// handlers add their rows while the handler list is built.
//
// Rows are told apart by the numbers their panes keep: a layer toggle has
// its display command as pane ID and user constant; an options button has
// the command + 10000 as pane ID (negated when its option key is a handler's
// serial number) and the option key as user constant.
#pragma once

#include "toolwindows/TToolFloater.h"

class TTogglerFloater : public TToolFloater {
public:
    static constexpr OSType kClassID = FourCharCode("FloD");
    static constexpr SInt16 kLayoutID = 1503;
    // Each row makes the window this much taller.
    static constexpr SInt16 kRowHeight = 15;

    explicit TTogglerFloater(LStream& stream);
    ~TTogglerFloater() override;

    void BuildDone() override;
    // A toggle's click gives its command to the active sky view's situation;
    // an options button opens the Options dialog at its layer's panel. Other
    // messages do nothing.
    void ReceiveMessage(SInt32 message, void* parameter) override;

    // Adds a row: title a Pascal string; optionKey an option record's class
    // ID, a layer handler's serial number (serialKey set) or 0 for none.
    void AddLayerToggle(ConstStringPtr title, CommandT command, SInt32 optionKey,
                        Boolean serialKey);
    // Sets every toggle from the command status of the active sky view's
    // situation (of the running application without one); a toggle whose
    // command is disabled is hidden. Nothing while a modal window is in front.
    void UpdateToggles();
    // Sets every toggle from the command status that commander answers.
    void UpdateTogglesFrom(LCommander& commander);

    // The update flag: whether the window hears its own buttons. Rebuilding
    // the toggles clears it and sets it again around the work; the
    // application clears it at shut-down, so that nothing the window hears
    // then reaches a program being taken down.
    Boolean IsUpdatingForTesting() const { return IsReceiving(); }
    void SetUpdating(Boolean updating) { updating ? StartReceiving() : StopReceiving(); }

protected:
    WindowState* GetWindowState() const override;
    void ActiveSceneChanged() override { UpdateToggles(); }

private:
    // The frame of a placeholder pane; empty (and reported) when missing.
    void PlaceholderFrame(SInt32 paneID, SPaneInfo& ioInfo);
    void AddToggleButton(ConstStringPtr title, CommandT command, Boolean hasOptions);
    void AddOptionsButton(CommandT command, SInt32 optionKey, Boolean serialKey);
    // The toggle or options button whose click the message is; none for
    // any other message.
    LPane* FindRow(SInt32 message) const;
    void CarryOutRow(LPane& row);
};
