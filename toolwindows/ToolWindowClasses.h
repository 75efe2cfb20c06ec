// The class IDs of the tool windows and their panes.
#pragma once

// Registers the four tool windows ('FlPl', 'FlTo', 'FloT', 'FloD') and the
// layer toggle ('TTog') under their class IDs, and the controls of the tools
// floater ('Full', 'FOV ', 'EleS', 'EleI', 'ZooI').
void RegisterToolWindowClasses();
