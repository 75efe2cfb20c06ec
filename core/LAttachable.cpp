#include "core/LAttachable.h"

#include "core/LArrayCursor.h"
#include "core/LItemArray.h"
#include "core/UDebugging.h"

LAttachable* gLastAttachable = nullptr;

// ---------------------------------------------------------------------------
// LAttachable

LAttachable::LAttachable()
{
    gLastAttachable = this;
}

LAttachable::~LAttachable()
{
    RemoveOwnedAddOns();
    // A layout read later must not attach to a host that is gone.
    if (gLastAttachable == this)
        gLastAttachable = nullptr;
}

void LAttachable::AddAddOn(LAddOn* addOn, LAddOn* before, Boolean owns)
{
    if (mAddOns == nullptr)
        mAddOns = new LItemArray;
    ArrayIndexT position = kArrayIndexLast;
    if (before != nullptr) {
        position = mAddOns->IndexOfItem(&before);
        if (position == kArrayIndexBad) {
            SignalString_("Attachment not found");
            position = kArrayIndexLast;
        }
    }
    mAddOns->InsertItems(1, position, &addOn);
    if (owns)
        addOn->SetHost(this);
}

void LAttachable::RemoveAddOn(LAddOn* addOn)
{
    if (mAddOns == nullptr)
        return;
    // Every listing goes, so that none is left to a deleted add-on.
    while (mAddOns->IndexOfItem(&addOn) != kArrayIndexBad)
        mAddOns->DeleteItem(&addOn);
    if (addOn->GetHost() == this)
        addOn->SetHost(nullptr);
}

void LAttachable::RemoveOwnedAddOns()
{
    if (mAddOns == nullptr)
        return;
    LArrayCursor cursor(*mAddOns);
    LAddOn* addOn;
    while (cursor.Advance(&addOn)) {
        if (addOn->GetHost() == this)
            delete addOn;   // its destructor takes it out of the list
    }
    delete mAddOns;
    mAddOns = nullptr;
}

Boolean LAttachable::RunAddOns(SInt32 message, void* parameter)
{
    if (mAddOns == nullptr)
        return true;
    // The cursor follows removals, and stops by itself should a reaction
    // delete the list or this host; nothing of the host is touched after a
    // trigger returns.
    Boolean goOn = true;
    LArrayCursor cursor(*mAddOns);
    LAddOn* addOn;
    while (cursor.Advance(&addOn)) {
        if (!addOn->Trigger(message, parameter))
            goOn = false;
    }
    return goOn;
}

UInt32 LAttachable::CountAddOnsForTesting() const
{
    return mAddOns != nullptr ? mAddOns->GetCount() : 0;
}

// ---------------------------------------------------------------------------
// LAddOn

LAddOn::LAddOn(SInt32 message, Boolean passToHost) : mMessage(message), mPassToHost(passToHost)
{
}

LAddOn::~LAddOn()
{
    for (TriggerWatch* watch = mWatch; watch != nullptr; watch = watch->outer) {
        watch->deleted = true;
        watch->passToHost = mPassToHost;
    }
    if (mHost != nullptr)
        mHost->RemoveAddOn(this);
}

// Hangs a watch on the add-on for one reaction, and takes it off again
// however the reaction ends, unless the add-on is gone by then.
class LAddOn::WatchScope {
public:
    explicit WatchScope(LAddOn& addOn) : mAddOn(addOn), mWatch{addOn.mWatch, false, false}
    {
        addOn.mWatch = &mWatch;
    }
    ~WatchScope()
    {
        if (!mWatch.deleted)
            mAddOn.mWatch = mWatch.outer;
    }
    WatchScope(const WatchScope&) = delete;
    WatchScope& operator=(const WatchScope&) = delete;

    const TriggerWatch& Watch() const { return mWatch; }

private:
    LAddOn& mAddOn;
    TriggerWatch mWatch;
};

Boolean LAddOn::Trigger(SInt32 message, void* parameter)
{
    if (message != mMessage && mMessage != msg_AnyMessage)
        return true;
    // The answer is the pass-to-host byte after the reaction, which may
    // change it or delete this add-on; a deleted add-on leaves the value it
    // had when it went.
    WatchScope scope(*this);
    React(message, parameter);
    return scope.Watch().deleted ? scope.Watch().passToHost : mPassToHost;
}

void LAddOn::React(SInt32, void*)
{
}
