// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tests' network is the module as built (QUENDO_NETWORK_MODULE_DIR, its
// folder), so they go through the same boundary as the program.

#include "remote/NetworkModule.h"

// Empty once the module is loaded, else why not; call before the first link or store.
inline QString loadBuiltNetworkModule()
{
    quendo::remote::setNetworkModuleDirs({QStringLiteral(QUENDO_NETWORK_MODULE_DIR)});
    return quendo::remote::networkModule().problem;
}
