#pragma once

#include "config/document/ConfigFile.h"

// Sorts every section's entries by key, then the sections by name, with the document's name
// comparison, and marks the lists as in that order so that lookups may search them by halving.
void SortConfigFile(ConfigFile *document);
