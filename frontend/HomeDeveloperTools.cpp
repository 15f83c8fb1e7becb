/*
 * Holds the process's one set of tools, empty until a host fills it.
 */
#include "frontend/HomeDeveloperTools.h"

HomeDeveloperTools& home_developer_tools() {
    static HomeDeveloperTools tools;
    return tools;
}
