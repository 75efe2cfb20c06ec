// The application tests share the toolbox tests' scratch folders.
#include "toolbox/scratch_folder_fixture.cpp"
