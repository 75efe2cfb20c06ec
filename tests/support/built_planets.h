// The solar system of the data file the build writes, as the planet layer
// reads it, for tests that need real bodies in their situations.
#pragma once

#include "core/LFileStream.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TPlanetDataInterface.h"
#include "layers/TPlanetLayerHandler.h"
#include "support/data_folder.h"
#include "support/own_bodies.h"
#include "toolbox/TbFiles.h"

#include <gtest/gtest.h>

#include <memory>

namespace TestSupport {

// Adds a planet layer kind holding the built bodies to the list, makes its
// data the list's planet data, and its Sun the bodies' host's. Fails the
// test when the file cannot be read.
inline void AddBuiltPlanets(TLayerHandlerList& handlers, TOwnBodies& bodies)
{
    auto planets = std::make_unique<TPlanetLayerHandler>();
    FileSpec spec;
    ASSERT_EQ(MakeFileSpecFromPath(BuiltPlanetFilePath(), spec), noErr) << BuiltPlanetFilePath();
    auto file = std::make_unique<LFileStream>(spec);
    file->OpenDataFile(kFileReadPermission);
    ASSERT_TRUE(planets->GetPlanetDI()->AddFileStream(file.release()));
    ASSERT_TRUE(planets->GetPlanetDI()->LoadPlanets());
    bodies.fSun = planets->GetPlanetDI()->GetSun();
    handlers.fPlanetDI = planets->GetPlanetDI();
    handlers.AddHandler(planets.release(), false);
}

} // namespace TestSupport
