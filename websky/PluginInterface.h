// The contract between the program and a plug-in library: the one entry a
// library exports, the operations sent through it and the blocks they carry.
// The program, its built-in plug-ins and every library are compiled against
// this header alone, so it includes nothing of the program.
//
// The blocks are laid out for x86-64: little-endian, fields in a fixed order
// and width, every pointer, handle and opaque reference 8 bytes on an 8-byte
// boundary, and a block that holds one padded to a multiple of 8. Padding is
// spelled out as fields, so the compiler adds no gap of its own; the
// assertions below pin every offset and size, because a library built
// elsewhere sees only the bytes.
#pragma once

#include <cstddef>
#include <cstdint>

static_assert(sizeof(void*) == 8, "the plug-in blocks are laid out for 64-bit code");

// extern "C" __declspec(dllexport) int32_t DoOperation(int32_t operation, void* block)
using PluginEntry = int32_t (*)(int32_t operation, void* block);
constexpr const char* kPluginEntryName = "DoOperation";

enum PluginOperation : int32_t {
    kPluginInitialize = 0,
    kPluginQuit = 1,
    kPluginWindowMade = 2,
    kPluginDrawWindow = 3,
    kPluginSettings = 4,
    kPluginSceneChanged = 5,
    kPluginViewChanged = 6,
    kPluginAbout = 7,
    kPluginIdle = 8,
    kPluginWindowClick = 9,
    kPluginDrawLayer = 10,
    kPluginSelectionChanged = 11,
    kPluginHoverChanged = 12,
    kPluginBuildContextMenu = 14,
    kPluginContextCommand = 15,
    kPluginDragOver = 16,
    kPluginDrop = 17,
    kPluginDrawTimeFunctions = 18,
    kPluginFindName = 19,
    kPluginNewSearch = 20,
};

// The API type the program offers, and the answer that makes a library the
// one that enables the web sky.
constexpr int32_t kPluginHostAPI = 2;
constexpr int32_t kPluginWebSkyAPI = -99;

// A Pascal string: a length byte and at most 255 characters.
using PluginText = unsigned char[256];

// The program's event record, as its event loop makes it.
struct PluginEventRecord {
    uint16_t kind;
    uint8_t pad2[2];
    uint32_t message;
    uint32_t when;
    int16_t whereV;
    int16_t whereH;
    uint16_t modifiers;
    uint8_t pad18[2];
};
static_assert(offsetof(PluginEventRecord, message) == 4);
static_assert(offsetof(PluginEventRecord, when) == 8);
static_assert(offsetof(PluginEventRecord, whereV) == 12);
static_assert(offsetof(PluginEventRecord, modifiers) == 16);
static_assert(sizeof(PluginEventRecord) == 20);

// Operation 0. The program sets api (to kPluginHostAPI) and layerOrder (to
// 0); the library answers every field.
struct PluginInitRecord {
    int32_t api;
    uint8_t ready;
    uint8_t hasSettings;
    uint8_t wantsIdle;
    uint8_t hasWindow;
    uint8_t windowShown;
    uint8_t pad9[3];
    int16_t windowLayout;
    uint8_t pad14[2];
    uint8_t floating;
    uint8_t pad17;
    int16_t windowTop;
    int16_t windowLeft;
    int16_t windowBottom;
    int16_t windowRight;
    uint8_t pad26[2];
    int32_t layerOrder;
};
static_assert(offsetof(PluginInitRecord, ready) == 4);
static_assert(offsetof(PluginInitRecord, hasSettings) == 5);
static_assert(offsetof(PluginInitRecord, wantsIdle) == 6);
static_assert(offsetof(PluginInitRecord, hasWindow) == 7);
static_assert(offsetof(PluginInitRecord, windowShown) == 8);
static_assert(offsetof(PluginInitRecord, windowLayout) == 12);
static_assert(offsetof(PluginInitRecord, floating) == 16);
static_assert(offsetof(PluginInitRecord, windowTop) == 18);
static_assert(offsetof(PluginInitRecord, windowLeft) == 20);
static_assert(offsetof(PluginInitRecord, windowBottom) == 22);
static_assert(offsetof(PluginInitRecord, windowRight) == 24);
static_assert(offsetof(PluginInitRecord, layerOrder) == 28);
static_assert(sizeof(PluginInitRecord) == 32);

// Operations 8 and 9: the library may answer with a reply type and its data,
// which it owns and which the program reads before the operation ends.
enum PluginReplyType : uint8_t {
    kPluginReplyNone = 0,
    kPluginReplyLocation = 1,
    kPluginReplyAimLocal = 2,
    kPluginReplyAimOfDate = 3,
    kPluginReplyFind = 4,
};

struct PluginReplyBlock {
    const PluginEventRecord* event;
    uint8_t replyType;
    uint8_t pad9[7];
    const void* replyData;
};
static_assert(offsetof(PluginReplyBlock, event) == 0);
static_assert(offsetof(PluginReplyBlock, replyType) == 8);
static_assert(offsetof(PluginReplyBlock, replyData) == 16);
static_assert(sizeof(PluginReplyBlock) == 24);

// Reply type 1: a new viewing location on the Earth.
struct PluginLocationReply {
    PluginText name;
    double latitude;
    double longitude;
    double elevation;       // metres
    int32_t zoneSeconds;
    uint8_t pad284[4];
};
static_assert(offsetof(PluginLocationReply, latitude) == 256);
static_assert(offsetof(PluginLocationReply, longitude) == 264);
static_assert(offsetof(PluginLocationReply, elevation) == 272);
static_assert(offsetof(PluginLocationReply, zoneSeconds) == 280);
static_assert(sizeof(PluginLocationReply) == 288);

// Reply types 2 (local horizon frame, longitude = 2π − azimuth) and 3
// (equatorial of date): aim the view.
struct PluginAimReply {
    double longitude;
    double latitude;
    uint8_t panGiven;
    uint8_t pan;
    uint8_t fieldGiven;
    uint8_t pad19[5];
    double field;           // horizontal, radians
};
static_assert(offsetof(PluginAimReply, latitude) == 8);
static_assert(offsetof(PluginAimReply, panGiven) == 16);
static_assert(offsetof(PluginAimReply, pan) == 17);
static_assert(offsetof(PluginAimReply, fieldGiven) == 18);
static_assert(offsetof(PluginAimReply, field) == 24);
static_assert(sizeof(PluginAimReply) == 32);

// Reply type 4: find a name.
struct PluginFindReply {
    PluginText name;
    uint8_t findNext;
    uint8_t optionsGiven;
    uint8_t pan;
    uint8_t zoom;
};
static_assert(offsetof(PluginFindReply, findNext) == 256);
static_assert(offsetof(PluginFindReply, optionsGiven) == 257);
static_assert(offsetof(PluginFindReply, pan) == 258);
static_assert(offsetof(PluginFindReply, zoom) == 259);
static_assert(sizeof(PluginFindReply) == 260);

// Operations 5 and 6, and part of the layer record.
struct PluginViewRecord {
    double azimuth;         // 2π − the view centre's local longitude
    double altitude;
    double scale;           // pixels per radian
};
static_assert(offsetof(PluginViewRecord, altitude) == 8);
static_assert(offsetof(PluginViewRecord, scale) == 16);
static_assert(sizeof(PluginViewRecord) == 24);

// Operation 10.
struct PluginLayerRecord {
    int16_t frameTop;
    int16_t frameLeft;
    int16_t frameBottom;
    int16_t frameRight;
    uint8_t moving;
    uint8_t pad9[7];
    PluginViewRecord view;
    void* offscreenWorld;   // none when the view draws on the screen
    void* skyView;
};
static_assert(offsetof(PluginLayerRecord, moving) == 8);
static_assert(offsetof(PluginLayerRecord, view) == 16);
static_assert(offsetof(PluginLayerRecord, offscreenWorld) == 40);
static_assert(offsetof(PluginLayerRecord, skyView) == 48);
static_assert(sizeof(PluginLayerRecord) == 56);

// Operations 11, 12, 14, 15 and 17: what the program knows of an object.
struct PluginObjectInfo {
    PluginText name;
    int16_t code;
    PluginText constellation;
    uint8_t pad514[6];
    double azimuth;
    double altitude;
    double rightAscension;  // of date
    double declination;     // of date
    PluginText kindName;
    double magnitude;
    double angularSize;     // apparent diameter, radians
    PluginText label;
    int32_t identifier;
    int32_t layerSerial;
    void* selection;
    void* situation;
    uint8_t isLayerObject;
    uint8_t pad1105[7];
};
static_assert(offsetof(PluginObjectInfo, code) == 256);
static_assert(offsetof(PluginObjectInfo, constellation) == 258);
static_assert(offsetof(PluginObjectInfo, azimuth) == 520);
static_assert(offsetof(PluginObjectInfo, altitude) == 528);
static_assert(offsetof(PluginObjectInfo, rightAscension) == 536);
static_assert(offsetof(PluginObjectInfo, declination) == 544);
static_assert(offsetof(PluginObjectInfo, kindName) == 552);
static_assert(offsetof(PluginObjectInfo, magnitude) == 808);
static_assert(offsetof(PluginObjectInfo, angularSize) == 816);
static_assert(offsetof(PluginObjectInfo, label) == 824);
static_assert(offsetof(PluginObjectInfo, identifier) == 1080);
static_assert(offsetof(PluginObjectInfo, layerSerial) == 1084);
static_assert(offsetof(PluginObjectInfo, selection) == 1088);
static_assert(offsetof(PluginObjectInfo, situation) == 1096);
static_assert(offsetof(PluginObjectInfo, isLayerObject) == 1104);
static_assert(sizeof(PluginObjectInfo) == 1112);

// Operation 14.
struct PluginContextMenuRecord {
    PluginObjectInfo object;
    uint8_t selected;
    uint8_t pad1113[7];
    void* menuHandle;       // the Win32 menu
    void* menuObject;
};
static_assert(offsetof(PluginContextMenuRecord, selected) == 1112);
static_assert(offsetof(PluginContextMenuRecord, menuHandle) == 1120);
static_assert(offsetof(PluginContextMenuRecord, menuObject) == 1128);
static_assert(sizeof(PluginContextMenuRecord) == 1136);

// Operation 15.
struct PluginContextCommandRecord {
    uint8_t handled;
    uint8_t pad1[7];
    PluginObjectInfo object;
    uint8_t selected;
    uint8_t pad1121;
    int16_t itemPosition;   // from 1
    int32_t command;
};
static_assert(offsetof(PluginContextCommandRecord, object) == 8);
static_assert(offsetof(PluginContextCommandRecord, selected) == 1120);
static_assert(offsetof(PluginContextCommandRecord, itemPosition) == 1122);
static_assert(offsetof(PluginContextCommandRecord, command) == 1124);
static_assert(sizeof(PluginContextCommandRecord) == 1128);

// Operation 16.
struct PluginDragRecord {
    void* drag;
    void* item;
    uint8_t accept;
    uint8_t take;
    uint8_t pad18[6];
};
static_assert(offsetof(PluginDragRecord, item) == 8);
static_assert(offsetof(PluginDragRecord, accept) == 16);
static_assert(offsetof(PluginDragRecord, take) == 17);
static_assert(sizeof(PluginDragRecord) == 24);

// Operation 17.
struct PluginDropRecord {
    void* drag;
    void* item;
    uint8_t hasObject;
    uint8_t pad17[7];
    PluginObjectInfo object;
};
static_assert(offsetof(PluginDropRecord, item) == 8);
static_assert(offsetof(PluginDropRecord, hasObject) == 16);
static_assert(offsetof(PluginDropRecord, object) == 24);
static_assert(sizeof(PluginDropRecord) == 1136);

// What a layer knows of an object it draws, handed to each draw-time
// function; the function sets mark to have the object marked.
struct PluginDrawRecord {
    int32_t direction[3];   // equatorial J2000, 1.0 = 2147483647
    int32_t identifier;
    int32_t layerSerial;
    int32_t mark;
    int32_t number;
    int32_t code;
    int32_t value;
    int32_t magnitude;      // kPluginNoMagnitude when not given
    int32_t further[3];
    int16_t v;
    int16_t h;
    uint8_t pad56[8];
};
static_assert(offsetof(PluginDrawRecord, identifier) == 12);
static_assert(offsetof(PluginDrawRecord, layerSerial) == 16);
static_assert(offsetof(PluginDrawRecord, mark) == 20);
static_assert(offsetof(PluginDrawRecord, number) == 24);
static_assert(offsetof(PluginDrawRecord, code) == 28);
static_assert(offsetof(PluginDrawRecord, value) == 32);
static_assert(offsetof(PluginDrawRecord, magnitude) == 36);
static_assert(offsetof(PluginDrawRecord, further) == 40);
static_assert(offsetof(PluginDrawRecord, v) == 52);
static_assert(offsetof(PluginDrawRecord, h) == 54);
static_assert(sizeof(PluginDrawRecord) == 64);

constexpr int32_t kPluginNoMagnitude = 999;

// The setup function answers, once per drawing pass, whether its draw-time
// function takes part; its Boolean is the low byte of the result.
using PluginDrawTimeFunction = void (*)(PluginDrawRecord* record);
using PluginSetupFunction = int32_t (*)();

// Operation 18.
struct PluginFunctionRecord {
    int32_t first;
    uint8_t pad4[4];
    PluginDrawTimeFunction drawTimeFunction;
    int32_t second;
    uint8_t pad20[4];
    PluginSetupFunction setupFunction;
};
static_assert(offsetof(PluginFunctionRecord, drawTimeFunction) == 8);
static_assert(offsetof(PluginFunctionRecord, second) == 16);
static_assert(offsetof(PluginFunctionRecord, setupFunction) == 24);
static_assert(sizeof(PluginFunctionRecord) == 32);

// Operation 19.
struct PluginFindRecord {
    PluginText searchText;  // upper-cased
    uint8_t found;
    PluginText answer;
    uint8_t flag513;
    uint8_t flag514;
};
static_assert(offsetof(PluginFindRecord, found) == 256);
static_assert(offsetof(PluginFindRecord, answer) == 257);
static_assert(offsetof(PluginFindRecord, flag513) == 513);
static_assert(offsetof(PluginFindRecord, flag514) == 514);
static_assert(sizeof(PluginFindRecord) == 515);
