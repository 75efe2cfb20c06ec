// The class IDs of the Find, Go To and preferences windows.
#pragma once

// Registers 'Find', 'Goto' and 'Pref'.
void RegisterFindWindowClasses();
