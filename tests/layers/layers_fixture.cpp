/*
 * Supplies the doubles and hand-made data of the layer tests. The fake handler makes fake layers
 * on request and notes the menu positions it is offered. Two classes work by lifetime: ExitSeam
 * turns a program exit into a thrown TProgramExit until it is destroyed, and DataFolderResources
 * keeps a resource file open for as long as it lives, so each must be declared before the code
 * that depends on it.
 */
#include "layers_fixture.h"

#include "core/LFile.h"
#include "core/UProgramExit.h"
#include "layers/TCustomLayerHandler.h"
#include "support/chunked_file_bytes.h"
#include "support/data_folder.h"
#include "toolbox/TbResources.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

namespace LayerTests {

TFakeHandler::TFakeHandler(SInt32 serial, SInt32 order, bool makesLayer, bool addsToMenu,
                           int* deletions)
    : TLayerHandler(kNoObjectCode, kDisplayOptionsCategory, serial, order),
      fMakesLayer(makesLayer), fAddsToMenu(addsToMenu), fDeletions(deletions)
{
}

TFakeHandler::~TFakeHandler()
{
    if (fDeletions != nullptr)
        ++*fDeletions;
}

TLayer* TFakeHandler::MakeLayer(TLayerSituation* situation)
{
    return fMakesLayer ? new TFakeLayer(situation, this) : nullptr;
}

Boolean TFakeHandler::AddToDisplayMenu(SInt16 position)
{
    fMenuPositions.push_back(position);
    return fAddsToMenu;
}

std::vector<SInt32> SerialsOf(const TLayerHandlerList& list)
{
    std::vector<SInt32> serials;
    // The list counts from 1, so three handlers are read at 1, 2 and 3.
    for (ArrayIndexT index = 1; index <= ArrayIndexT(list.GetCount()); ++index)
        serials.push_back(list.HandlerAt(index)->fSerialNumber);
    return serials;
}

namespace {

void ThrowExit(int code)
{
    // Throwing unwinds out of the exit call, so the code after that call does not run, and the
    // test has to catch the exception.
    throw TProgramExit{code};
}

} // namespace

ExitSeam::ExitSeam() : fSaved(SetProgramExitFunctionForTesting(ThrowExit)) {}

ExitSeam::~ExitSeam()
{
    SetProgramExitFunctionForTesting(fSaved);
}

FolderPath::FolderPath(const PlanetDataTests::ScratchFolder& folder)
{
    const std::string path = folder.Path("");
    fText[0] = UInt8(path.size());
    std::memcpy(fText + 1, path.data(), path.size());
}

Bytes CustomCatalogueFile(SInt32 serial, SInt32 order)
{
    TestSupport::ChunkedLayout layout;
    layout.kind = dataKind_CustomCatalogue;
    layout.headerSize = kCustomHeaderSize;
    // The file is built whole first, then the serial and order are written over their places.
    Bytes bytes = TestSupport::ChunkedFileBuilder(layout).Build().bytes;
    TestSupport::ChunkedFileBuilder::Put32(bytes, kCustomSerialOffset, serial);
    TestSupport::ChunkedFileBuilder::Put32(bytes, kCustomOrderOffset, order);
    return bytes;
}

DataFolderResources::DataFolderResources()
{
    FileSpec spec;
    if (TestSupport::MakeDataFolderResourceSpec(&spec) == noErr)
        fRef = TbOpenResourceFile(&spec, 1);
    // Without a spec fRef stays -1, which fails the test here and keeps the destructor from
    // closing anything.
    EXPECT_GT(fRef, 0) << TestSupport::DataFolderResourcePath();
}

DataFolderResources::~DataFolderResources()
{
    if (fRef > 0)
        TbCloseResourceFile(fRef);
}

} // namespace LayerTests
