// Event dispatchers: what the event loop calls between and after messages
// (idle work, menu and toolbar refresh) and the handling of Toolbox-style
// events. Dispatchers form a stack, the newest on top; add-ons attached to
// any dispatcher of the stack see what is offered to the inner ones first.
#pragma once

#include "core/LAttachable.h"
#include "toolbox/TbDrawingTypes.h"

struct EventRecord;
struct tagMSG;

// An idle loop sleeps in units of about a sixtieth of a second.
constexpr UInt32 kMillisecondsPerSleepUnit = 16;

class LEventDispatcher : public virtual LAttachable {
public:
    LEventDispatcher();
    LEventDispatcher(const LEventDispatcher&) = delete;
    LEventDispatcher& operator=(const LEventDispatcher&) = delete;
    ~LEventDispatcher() override;

    virtual void RunIdleWork(const EventRecord& event);
    virtual void RefreshMenus();
    virtual void RefreshToolbar();
    // The outer dispatchers' add-ons first; true only when all allowed it.
    Boolean RunAddOns(SInt32 message, void* parameter) override;
    virtual void SetCursorForMouse(const EventRecord& event);
    virtual void HandleMenuClick(const EventRecord& event);
    virtual void HandleMouseUp(const EventRecord& event);
    virtual void HandleKeyDown(const EventRecord& event);
    virtual void HandleAutoKey(const EventRecord& event);
    virtual void HandleKeyUp(const EventRecord& event);
    virtual void HandleUpdate(const EventRecord& event);
    virtual void HandleActivate(const EventRecord& event);
    virtual void HandleSystemEvent(const EventRecord& event);
    virtual void HandleResume(const EventRecord& event);
    virtual void HandleSuspend(const EventRecord& event);
    virtual void HandleOtherEvent(const EventRecord& event);

    LEventDispatcher* GetNextDispatcherForTesting() const { return mNext; }

protected:
    // One turn of an event loop: the next message is delivered, or the turn
    // idles when there is none; then a failure a window procedure kept is
    // thrown, the loop queue is served and the menus are refreshed when the
    // turn changed what they show.
    void RunEventTurn();
    virtual void DeliverMessage(tagMSG& message);
    virtual void IdleTurn();
    // An idle loop's rest, which ends as soon as input or any other message
    // arrives.
    static void RestUntilInput(UInt32 milliseconds);
    virtual Boolean MayRefreshMenus() const { return true; }

private:
    void DispatchMenuCommand(SInt32 command);
    void RefreshMenuItems();
    void RefreshMenuTitles();

    LEventDispatcher* mNext;
    RgnHandle mMouseRegion;
};

extern LEventDispatcher* gEventDispatcherStack;
