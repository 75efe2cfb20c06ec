// The resource file that the build compiles from tests/tools/fixture.r, and
// the bytes its resources must have, listed by hand beside it.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <string>
#include <vector>

namespace CompiledResources {

struct TExpectedResource {
    ResType type;
    SInt16 id;
    std::vector<UInt8> bytes;
};

// A Unix path of the build machine as Wine shows it (drive Z:).
std::string WindowsPath(const std::string& unixPath);

// Full Windows paths of the compiled fixture and of its listing.
std::string FixturePath();
std::string ExpectedListingPath();

// The listing's resources; an empty list when it cannot be read.
std::vector<TExpectedResource> ReadExpectedListing();

// Opens the compiled fixture read-only; its reference, or -1.
SInt16 OpenFixture();

} // namespace CompiledResources
