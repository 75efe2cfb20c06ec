// The class IDs of the tool windows and their panes.
#pragma once

// Registers the four tool windows ('FlPl', 'FlTo', 'FloT', 'FloD') and the
// layer toggle ('TTog') under their class IDs.
void RegisterToolWindowClasses();
