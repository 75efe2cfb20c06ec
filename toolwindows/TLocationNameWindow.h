// The small window that asks for the name under which the Add button of the
// Viewing Location dialog stores the edited location. OK gives the location
// the typed name and tells its receivers 'AddL' (the list adds it); Cancel
// adds nothing. It opens where it was last closed.
#pragma once

#include "core/LSender.h"
#include "toolkit/LDialogWindow.h"

class LEditField;
class TLocation;

class TLocationNameWindow : public LDialogWindow, public LSender {
public:
    static constexpr SInt16 kWindowID = 2016;
    static constexpr SInt32 kNameFieldID = FourCharCode("Name");
    // The longest name typed; a saved record keeps its first 25 characters.
    static constexpr SInt16 kMaxLocationNameSize = 42;

    TLocationNameWindow(TLocation* location, LCommander* super);

    // Builds the window for the location, lets receiver hear its answer,
    // puts it where it was last and shows it with the name selected.
    static TLocationNameWindow* Open(TLocation* location, LReceiver* receiver);

    void ReceiveMessage(SInt32 message, void* parameter) override;

    LEditField* GetNameField() const { return fNameField; }

private:
    void MakePanes();
    void Close();

    TLocation* fLocation;   // not owned
    LEditField* fNameField = nullptr;
};
