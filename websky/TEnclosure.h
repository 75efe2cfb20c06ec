// An enclosure (a bookmark, to the user) attaches a piece of content, in
// practice a web address, to one sky object. It is stored as one block of
// the web sky's keyed list, filed under the object's identifier.
//
// The stored record keeps its numbers least significant byte first:
//   type (4: 'URLe', 'TXTe' or 'HFSe'), flags (2), version (2, always 1),
//   layer serial number (4), name and title (Pascal strings), then the
//   content bytes to the block's end, with no length and no terminator.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <memory>
#include <string>
#include <vector>

class LStream;

constexpr OSType kURLEnclosureType = FourCharCode("URLe");
constexpr OSType kTextEnclosureType = FourCharCode("TXTe");
constexpr OSType kFileEnclosureType = FourCharCode("HFSe");

constexpr UInt16 kEnclosureVersion = 1;
// Bit 0 of the flags: the object's declination was above 0 when the
// enclosure was made, which the direction packed into the key leaves out.
constexpr UInt16 kEnclosureNorthFlag = 0x0001;
// The record's type, flags, version, serial number and two length bytes.
constexpr SInt32 kEnclosureFixedHeaderSize = 14;
// Longer addresses are shown but cannot be edited.
constexpr SInt32 kMaxURLLengthForEditing = 240;

class TEnclosure {
public:
    TEnclosure(UInt32 key, Boolean editable);
    virtual ~TEnclosure();
    TEnclosure(const TEnclosure&) = delete;
    TEnclosure& operator=(const TEnclosure&) = delete;

    // The stored record; nothing when there is no content or the enclosure
    // was deleted, so that storing it removes its block.
    virtual std::vector<UInt8> Flatten() const = 0;
    // Whether the title or the content's first characters hold the text,
    // letter case aside.
    virtual Boolean Matches(const std::string& text) const = 0;
    virtual Boolean OpenEnclosure() const = 0;
    virtual OSType GetEnclosureType() const = 0;
    virtual void WriteExportText(LStream& stream) const = 0;
    // The content's first characters, at most 254.
    virtual std::string GetContentText() const = 0;
    virtual std::string CopyContent() const { return {}; }
    virtual Boolean IsContentEditable() const { return false; }
    virtual void SetContent(const void* bytes, SInt32 length);

    // Each setter marks the enclosure changed, so that the bookmark dialog
    // stores it back.
    void SetTitle(const std::string& title);
    void SetName(const std::string& name);
    void SetKey(UInt32 key);
    void MarkDeleted();
    // The change has been stored.
    void ClearChanged() { fChanged = false; }
    void SetFlags(UInt16 flags) { fFlags = flags; }

    SInt32 GetFlatHeaderSize() const;
    const std::string& GetEnclosureName() const { return fName; }
    const std::string& GetEnclosureTitle() const { return fTitle; }
    UInt32 GetKey() const { return fKey; }
    UInt32 GetLayerSerial() const { return fLayerSerial; }
    UInt16 GetFlags() const { return fFlags; }
    UInt16 GetVersion() const { return fVersion; }
    Boolean IsEditable() const { return fEditable; }
    Boolean IsDeleted() const { return fDeleted; }
    Boolean IsChanged() const { return fChanged; }

protected:
    // The record's header; false when it cannot be read as one this
    // program knows, with the fields read before the fault kept.
    Boolean ReadHeader(const UInt8* record, SInt32 length);
    void WriteHeader(UInt8* out) const;

    Boolean fEditable;
    Boolean fDeleted = false;
    Boolean fChanged = false;
    UInt16 fFlags = 0;
    UInt16 fVersion = kEnclosureVersion;
    std::string fName;
    UInt32 fKey;
    UInt32 fLayerSerial = 0;
    std::string fTitle;
};

// An enclosure that holds its content bytes.
class TDataEnclosure : public TEnclosure {
public:
    using TEnclosure::TEnclosure;

    std::vector<UInt8> Flatten() const override;
    Boolean Matches(const std::string& text) const override;
    std::string GetContentText() const override;
    std::string CopyContent() const override { return fContent; }
    Boolean IsContentEditable() const override;
    void SetContent(const void* bytes, SInt32 length) override;

    SInt32 GetContentLength() const { return SInt32(fContent.size()); }

protected:
    std::string fContent;
};

// A web link: its content is the address.
class TURLEnclosure : public TDataEnclosure {
public:
    TURLEnclosure(const std::string& address, const std::string& title, const std::string& name,
                  UInt32 key, Boolean editable, UInt32 layerSerial);
    // Read from a stored record. A record that cannot be read (an unknown
    // version, a type this program does not know, or one shorter than the
    // header it announces) gives an enclosure whose content is the text that
    // says so (string list 10062, item 43).
    TURLEnclosure(const UInt8* record, SInt32 length, UInt32 key, Boolean editable);

    Boolean OpenEnclosure() const override;
    OSType GetEnclosureType() const override { return kURLEnclosureType; }
    // A line of the bookmarks page: the export texts around the address and
    // the title, with the characters a page gives meaning to escaped.
    void WriteExportText(LStream& stream) const override;
};

// An enclosure made from a stored block when it is a web link; nil (and a
// report) for any other record.
std::unique_ptr<TEnclosure> MakeEnclosure(const UInt8* record, SInt32 length, UInt32 key,
                                          Boolean editable);

// A page's own characters (&, <, >, ") in a name, title or address would
// break the bookmarks page or put markup of somebody else's into it.
std::string EscapedForPage(const std::string& text);
// The text's characters, without length or terminator.
void WritePageText(LStream& stream, const std::string& text);

// The enclosures of one object, in block order; owns them.
using TEnclosureList = std::vector<std::unique_ptr<TEnclosure>>;
