// The sky document's questions and messages run on the toolkit's dialog
// desktop.
#include "toolkit/dialog_desktop_fixture.cpp"
#include "toolkit/resource_files_fixture.cpp"
#include "toolkit/window_directory_fixture.cpp"
