// The registration of every class that window layouts and stored objects
// name by class ID, done once before any layout is built or file read.
#pragma once

void RegisterProgramClasses();
