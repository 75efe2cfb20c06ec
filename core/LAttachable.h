// Attachable hosts and their add-ons. A host (every pane, commander and
// event dispatcher) offers numbered messages to the add-ons attached to it
// before, or instead of, its own default action; an add-on reacts to one
// message number or to all of them, and says whether the host's own action
// may still run.
#pragma once

#include "toolbox/ToolboxTypes.h"

class LAddOn;
class LItemArray;

// Message numbers that hosts offer to their add-ons besides commands.
enum : SInt32 {
    msg_AnyMessage = -2,        // an add-on's number that matches every message
    msg_DrawOrPrint = 811,      // parameter: the pane's frame (QDRect*, local coordinates)
    msg_Click = 812,            // parameter: the click record
    msg_AdjustCursor = 813,     // parameter: the cursor request
    msg_KeyPress = 814,         // parameter: the key's EventRecord*
    msg_CommandStatus = 815,    // parameter: the SCommandStatus* of LCommander.h
    msg_PostAction = 816,       // parameter: the submitted LUndoableAction*
};

// A virtual base, so that an object with several framework bases has one
// add-on list.
class LAttachable {
public:
    LAttachable();
    LAttachable(const LAttachable&) = delete;
    LAttachable& operator=(const LAttachable&) = delete;
    virtual ~LAttachable();

    // Puts the add-on in front of before, or at the end when before is nil
    // or not attached here. Owning sets the add-on's host to this host, which
    // then deletes it when it goes.
    virtual void AddAddOn(LAddOn* addOn, LAddOn* before = nullptr, Boolean owns = true);
    // Takes the add-on out of the list; one that is not attached changes
    // nothing.
    virtual void RemoveAddOn(LAddOn* addOn);
    // Deletes the add-ons this host owns and the list; the others live on.
    virtual void RemoveOwnedAddOns();
    // Triggers every add-on in order, even after one has said no; true when
    // all of them let the host's own action go on. Add-ons may remove
    // themselves or others while being triggered.
    virtual Boolean RunAddOns(SInt32 message, void* parameter);

    UInt32 CountAddOnsForTesting() const;

private:
    LItemArray* mAddOns = nullptr;
};

// The most recently built host, to which a layout's add-ons are attached.
extern LAttachable* gLastAttachable;

class LAddOn {
public:
    LAddOn(SInt32 message, Boolean passToHost);
    LAddOn(const LAddOn&) = delete;
    LAddOn& operator=(const LAddOn&) = delete;
    virtual ~LAddOn();

    virtual void SetMessageNumber(SInt32 message) { mMessage = message; }
    virtual void SetPassToHost(Boolean passToHost) { mPassToHost = passToHost; }
    virtual void SetHost(LAttachable* host) { mHost = host; }
    // Reacts when the message is this add-on's (or it takes every message)
    // and answers whether the host's own action may go on.
    virtual Boolean Trigger(SInt32 message, void* parameter);
    virtual void React(SInt32 message, void* parameter);

    LAttachable* GetHost() const { return mHost; }

protected:
    LAttachable* mHost = nullptr;
    SInt32 mMessage;
    Boolean mPassToHost;

private:
    // A Trigger in progress, told when its add-on is deleted by its own
    // reaction, so that it never reads the add-on afterwards.
    struct TriggerWatch {
        TriggerWatch* outer;
        Boolean deleted;
        Boolean passToHost;
    };
    class WatchScope;
    TriggerWatch* mWatch = nullptr;
};
