// Every drawing service of our Toolbox layer.
#pragma once

#include "toolbox/TbDrawingTypes.h"
#include "toolbox/TbColourIcons.h"
#include "toolbox/TbColourTables.h"
#include "toolbox/TbDrawingStart.h"
#include "toolbox/TbFonts.h"
#include "toolbox/TbGeometry.h"
#include "toolbox/TbOffscreen.h"
#include "toolbox/TbPictures.h"
#include "toolbox/TbPolygons.h"
#include "toolbox/TbPorts.h"
#include "toolbox/TbRegions.h"
