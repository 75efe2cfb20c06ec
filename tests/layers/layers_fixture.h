// What the tests of the sky layers share: handlers and layers that record
// what they are asked, data files made by hand, and a handler list that
// shows no dialog and whose exit can be watched.
#pragma once

#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "planet_data_fixture.h"
#include "toolbox/TbFiles.h"

#include <string>
#include <vector>

namespace LayerTests {

using Bytes = PlanetDataTests::Bytes;

class TFakeLayer : public TLayer {
public:
    using TLayer::TLayer;
    void Draw(TLayerCanvas*, TScreenEnvironment*, const VRect&, Boolean) override {}
};

// A kind with the serial and order given; it counts its deletion in
// *deletions when given.
class TFakeHandler : public TLayerHandler {
public:
    TFakeHandler(SInt32 serial, SInt32 order, bool makesLayer = true, bool addsToMenu = false,
                 int* deletions = nullptr);
    ~TFakeHandler() override;
    TLayer* MakeLayer(TLayerSituation* situation) override;
    Boolean AddToDisplayMenu(SInt16 position) override;

    bool fMakesLayer;
    bool fAddsToMenu;
    int* fDeletions;
    std::vector<SInt16> fMenuPositions;
};

// The serials of the list's handlers in list order.
std::vector<SInt32> SerialsOf(const TLayerHandlerList& list);

// What ExitProgram was asked for, thrown by the exit function that
// ExitSeam puts in place, so the test program goes on.
struct TProgramExit {
    int fCode;
};

// Replaces the process exit for as long as it lives.
class ExitSeam {
public:
    ExitSeam();
    ~ExitSeam();
    ExitSeam(const ExitSeam&) = delete;
    ExitSeam& operator=(const ExitSeam&) = delete;

private:
    void (*fSaved)(int);
};

// A handler list that notes its start-up messages instead of showing them.
class TQuietHandlerList : public TLayerHandlerList {
public:
    using TLayerHandlerList::CollectDamagedFiles;
    using TLayerHandlerList::LoadDeepSkyFile;
    using TLayerHandlerList::FinishPlanetData;
    using TLayerHandlerList::fDamagedFiles;

    std::vector<SInt16> fMessages;

protected:
    void ShowStartupMessage(SInt16 message) override
    {
        CollectDamagedFiles();
        fMessages.push_back(message);
    }
};

// A folder's path as the folder walk takes it.
struct FolderPath {
    explicit FolderPath(const PlanetDataTests::ScratchFolder& folder);
    operator ConstStringPtr() const { return fText; }
    Str255 fText;
};

// A custom catalogue file: a whole chunked file of no objects, with the
// serial and order in their places in its header.
Bytes CustomCatalogueFile(SInt32 serial, SInt32 order);

// The data folder's resource file, open while it lives.
class DataFolderResources {
public:
    DataFolderResources();
    ~DataFolderResources();
    DataFolderResources(const DataFolderResources&) = delete;
    DataFolderResources& operator=(const DataFolderResources&) = delete;

private:
    SInt16 fRef = -1;
};

} // namespace LayerTests
