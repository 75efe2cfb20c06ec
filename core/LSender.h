// Senders and receivers of numbered messages. A sender gives each message to
// every receiver it lists; each side lists the other, so that either may be
// destroyed first without leaving the other a dangling pointer. Both are
// mix-in bases, and many classes are both.
#pragma once

#include "core/LItemArray.h"
#include "toolbox/ToolboxTypes.h"

#include <cstddef>

class LReceiver;

// Sent by a sender that is being destroyed; the parameter is the sender.
constexpr SInt32 msg_SenderDestroyed = 202;

class LSender {
public:
    LSender() = default;
    // A copy sends as the original does but has no receivers of its own.
    LSender(const LSender& other) : mSending(other.mSending) {}
    LSender& operator=(const LSender&) { return *this; }
    virtual ~LSender();

    // Lists the receiver once, on both sides.
    void AddReceiver(LReceiver* receiver);
    void RemoveReceiver(LReceiver* receiver);
    bool HasReceiver(const LReceiver* receiver) const;
    std::size_t CountReceiversForTesting() const { return mReceivers.GetCount(); }

    // Calls each listed receiver that is receiving, in the order they were
    // added; receivers may add or remove receivers, themselves included,
    // while the message is passed on.
    void NotifyReceivers(SInt32 message, void* parameter);

    void StartSending() { mSending = true; }
    void StopSending() { mSending = false; }
    bool IsSendingForTesting() const { return mSending; }

private:
    // LReceiver pointers in the order added, walked with a cursor so that
    // the list may change under a message being passed on.
    LItemArray mReceivers;
    bool mSending = true;
};

class LReceiver {
public:
    LReceiver() = default;
    // A copy receives as the original does but is attached to no sender.
    LReceiver(const LReceiver& other) : mReceiving(other.mReceiving) {}
    LReceiver& operator=(const LReceiver&) { return *this; }
    virtual ~LReceiver();

    virtual void ReceiveMessage(SInt32 message, void* parameter) = 0;

    bool HasSender(const LSender* sender) const;
    std::size_t CountSenders() const { return mSenders.GetCount(); }

    // While stopped, senders skip this receiver but keep it listed.
    void StartReceiving() { mReceiving = true; }
    void StopReceiving() { mReceiving = false; }
    bool IsReceiving() const { return mReceiving; }

private:
    // Only a sender keeps the two lists matched.
    friend class LSender;
    void AddSender(LSender* sender);
    void RemoveSender(LSender* sender);

    LItemArray mSenders;   // LSender pointers
    bool mReceiving = true;
};

// Stops the receiver for as long as it lives, so that what a control sends
// back while the program sets it is not taken for the user's doing.
class StReceivingStopped {
public:
    explicit StReceivingStopped(LReceiver& receiver) : mReceiver(receiver) { mReceiver.StopReceiving(); }
    ~StReceivingStopped() { mReceiver.StartReceiving(); }
    StReceivingStopped(const StReceivingStopped&) = delete;
    StReceivingStopped& operator=(const StReceivingStopped&) = delete;

private:
    LReceiver& mReceiver;
};
